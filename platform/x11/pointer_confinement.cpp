#include "platform/x11/pointer_confinement.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_error_trap.h"

// Xlib last: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace pathedit {

X11PointerConfinement::X11PointerConfinement(QWidget& window) : window_(window) {}

X11PointerConfinement::~X11PointerConfinement() { free(); }

bool X11PointerConfinement::onScreen(Display* display, const TRect& screenRect, TRect& clipped) const
{
    // The pointer cannot leave the screen anyway, and X coordinates are 16-bit:
    // clip to the screen so that no rectangle can wrap around on the wire.
    // The root's size is asked each time: Xlib's DisplayWidth keeps the one
    // from when it connected, and RandR changes it when a monitor comes or goes.
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth))
        return false;
    clipped.Left = std::max(screenRect.Left, 0);
    clipped.Top = std::max(screenRect.Top, 0);
    clipped.Right = static_cast<std::int32_t>(std::min<long long>(screenRect.Right, width));
    clipped.Bottom = static_cast<std::int32_t>(std::min<long long>(screenRect.Bottom, height));
    return clipped.Left < clipped.Right && clipped.Top < clipped.Bottom;
}

bool X11PointerConfinement::confine(const TRect& screenRect)
{
    free();
    Display* display = QtX11Display();
    if (!display)
        return false;
    TRect clipped;
    if (!onScreen(display, screenRect, clipped))
        return false;
    const int left = clipped.Left, top = clipped.Top, right = clipped.Right, bottom = clipped.Bottom;
    // Only a window that is on screen can hold a grab; asking winId() of one
    // that is not would create a native window behind the caller's back.
    QWidget* topLevel = window_.window();
    if (!topLevel->isVisible() || !topLevel->internalWinId())
        return false;
    const auto grabWindow = static_cast<Window>(topLevel->internalWinId());

    X11ErrorTrap trap(display);
    // confine_to must be viewable. InputOnly draws nothing, override-redirect
    // keeps the window manager away, and at the bottom it never takes an event.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window helper = XCreateWindow(
        display, DefaultRootWindow(display), left, top, static_cast<unsigned>(right - left),
        static_cast<unsigned>(bottom - top), 0, 0, InputOnly, CopyFromParent,
        CWOverrideRedirect, &attributes);
    // Lowered before it is mapped: for a moment on top, it would send Qt a
    // leave and an enter under the pointer.
    XLowerWindow(display, helper);
    XMapWindow(display, helper);
    if (trap.sync() != 0) {
        XDestroyWindow(display, helper);
        return false;
    }

    // The press that starts a drag leaves Qt an implicit XI2 grab on the
    // master pointer, and a core grab fails with AlreadyGrabbed beside it.
    int pointer = 0;
    if (XIGetClientPointer(display, None, &pointer))
        XIUngrabDevice(display, pointer, CurrentTime);

    // owner_events keeps events going to Qt's own windows as usual; the
    // masks bring Qt the moves over the frame and the release.
    const unsigned eventMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                               EnterWindowMask | LeaveWindowMask;
    const int status = XGrabPointer(display, grabWindow, True, eventMask, GrabModeAsync,
                                    GrabModeAsync, helper, None, CurrentTime);
    if (status != GrabSuccess) {  // AlreadyGrabbed, GrabNotViewable, GrabFrozen...
        XDestroyWindow(display, helper);
        return false;
    }
    helper_ = helper;
    return true;
}

void X11PointerConfinement::follow(const TRect& screenRect)
{
    Display* display = QtX11Display();
    if (helper_ == 0 || !display)
        return;
    TRect clipped;
    if (!onScreen(display, screenRect, clipped)) {
        free();
        return;
    }
    // The grab stays; a confine_to window that moves or changes size takes
    // the pointer along (the server warps it inside), so nothing slips out.
    X11ErrorTrap trap(display);
    XMoveResizeWindow(display, static_cast<Window>(helper_), clipped.Left, clipped.Top,
                      static_cast<unsigned>(clipped.Right - clipped.Left),
                      static_cast<unsigned>(clipped.Bottom - clipped.Top));
    if (trap.sync() != 0)
        free();
}

void X11PointerConfinement::free()
{
    if (helper_ == 0)
        return;
    // With the application gone, its connection took the grab and window along.
    if (Display* display = QtX11Display()) {
        // A core active grab outlives the button release, so it must be lifted here.
        XUngrabPointer(display, CurrentTime);
        XDestroyWindow(display, static_cast<Window>(helper_));
        // A round trip, not a flush: another client (a test driving the
        // pointer) may act next and must find the pointer already free.
        XSync(display, False);
    }
    helper_ = 0;
}

}  // namespace pathedit
