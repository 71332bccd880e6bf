#include "platform/x11/frame_extents.h"

#include <QWidget>

#include <thread>

#include "platform/x11/x11_display.h"

// Xlib last: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pathedit {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

std::optional<FrameExtents> ReadFrameExtents(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL,
                                          &type, &format, &count, &remaining, &data);
    std::optional<FrameExtents> extents;
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 4 && data) {
        // Xlib hands 32-bit items back as longs, whatever the size of long.
        const auto* values = reinterpret_cast<const long*>(data);
        extents = FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[1]),
                               static_cast<int>(values[2]), static_cast<int>(values[3])};
    }
    if (data)
        XFree(data);
    return extents;
}

}  // namespace

std::optional<FrameExtents> RequestFrameExtents(QWidget& window, std::chrono::milliseconds timeout)
{
    Display* display = QtX11Display();
    if (!display)
        return std::nullopt;
    const auto target = static_cast<Window>(window.window()->winId());

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = target;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(display);

    // The answer is a property on the window; Qt's event loop is not running
    // yet, so poll for it rather than wait for the PropertyNotify.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto extents = ReadFrameExtents(display, target))
            return extents;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::optional<FrameExtents> CurrentFrameExtents(QWidget& window)
{
    Display* display = QtX11Display();
    if (!display)
        return std::nullopt;
    QWidget* top = window.window();
    if (!top->internalWinId())
        return std::nullopt;
    return ReadFrameExtents(display, static_cast<Window>(top->internalWinId()));
}

}  // namespace pathedit
