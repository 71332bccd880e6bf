// The X11 back end of pointer confinement: a core pointer grab confined to a
// helper window that covers the rectangle; does nothing off X11.
#pragma once

#include "platform/pointer_confinement.h"
#include "platform/types.h"

class QWidget;
struct _XDisplay;

namespace pathedit {

/// Keeps the pointer inside a screen rectangle while a drag runs in `window`,
/// on X11; elsewhere the calls do nothing.
class X11PointerConfinement final : public PointerConfinement {
public:
    explicit X11PointerConfinement(QWidget& window);
    ~X11PointerConfinement() override;
    X11PointerConfinement(const X11PointerConfinement&) = delete;
    X11PointerConfinement& operator=(const X11PointerConfinement&) = delete;

    /// Holds the pointer inside `screenRect` (root coordinates, Right/Bottom
    /// exclusive), replacing any earlier confinement; true when it is now held.
    bool confine(const TRect& screenRect) override;
    /// Moves the held rectangle to `screenRect`; the server keeps the pointer
    /// inside it. One that lies off the screen now lets the pointer go.
    void follow(const TRect& screenRect) override;
    /// Lets the pointer go; harmless when nothing is held.
    void free() override;
    /// True between a successful confine() and the next free().
    bool active() const override { return helper_ != 0; }

private:
    /// `screenRect` cut to the screen as it is now; false when nothing of it is left.
    bool onScreen(_XDisplay* display, const TRect& screenRect, TRect& clipped) const;

    QWidget& window_;
    unsigned long helper_ = 0;  ///< the X window the pointer is held in, 0 when free
};

}  // namespace pathedit
