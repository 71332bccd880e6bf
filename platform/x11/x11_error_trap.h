// Catches the X errors of a few requests instead of letting Xlib's handler
// decide, so that a failed request is a return value and never an exit.
#pragma once

struct _XDisplay;

namespace pathedit {

/// While alive, X errors on the display are recorded rather than handled;
/// `sync()` waits for the server's answers and returns the first error code.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    /// Round trip to the server; the first error code since construction, 0 when none.
    int sync();

private:
    _XDisplay* display_;
};

}  // namespace pathedit
