// Holds the pointer inside the window while a drag runs, so that a drag cannot
// lose its window; one request for the editor, a back end per windowing system.
#pragma once

#include <memory>

#include "platform/types.h"

class QWidget;

namespace pathedit {

/// Keeps the pointer inside a window while a drag runs, where the windowing
/// system allows it; where it does not, every call does nothing and says so.
class PointerConfinement {
public:
    virtual ~PointerConfinement() = default;

    /// Holds the pointer inside the window's outer rectangle, given in screen
    /// coordinates (Right/Bottom exclusive) for back ends that place by them,
    /// replacing any earlier confinement; true when it is now held.
    virtual bool confine(const TRect& screenRect) = 0;
    /// The window moved or changed size while the pointer is held: the hold
    /// takes the new outer rectangle (as confine() takes it). Back ends whose
    /// hold is on the window itself, not on a rectangle, have nothing to do.
    virtual void follow(const TRect& screenRect) { static_cast<void>(screenRect); }
    /// Lets the pointer go; harmless when nothing is held.
    virtual void free() = 0;
    /// True between a successful confine() and the next free().
    virtual bool active() const = 0;
};

/// The back end for the platform Qt runs on (X11 or Wayland), or one that
/// holds nothing. Call once the application object exists.
std::unique_ptr<PointerConfinement> MakePointerConfinement(QWidget& window);

}  // namespace pathedit
