// Holds the pointer inside a screen rectangle while a drag runs, so that a
// drag cannot lose its window; on X11 only, elsewhere every call does nothing.
#pragma once

#include "platform/types.h"

class QWidget;

namespace pathedit {

/// Keeps the pointer inside a screen rectangle while a drag runs in `window`,
/// where the windowing system allows it (X11); elsewhere the calls do nothing.
class PointerConfinement {
public:
    explicit PointerConfinement(QWidget& window);
    ~PointerConfinement();
    PointerConfinement(const PointerConfinement&) = delete;
    PointerConfinement& operator=(const PointerConfinement&) = delete;

    /// Holds the pointer inside `screenRect` (root coordinates, Right/Bottom
    /// exclusive), replacing any earlier confinement; true when it is now held.
    bool confine(const TRect& screenRect);
    /// Lets the pointer go; harmless when nothing is held.
    void free();
    /// True between a successful confine() and the next free().
    bool active() const { return helper_ != 0; }

private:
    QWidget& window_;
    unsigned long helper_ = 0;  ///< the X window the pointer is held in, 0 when free
};

}  // namespace pathedit
