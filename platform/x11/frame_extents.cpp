#include "platform/x11/frame_extents.h"

#include <QCoreApplication>
#include <QWidget>

#include <thread>
#include <vector>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_error_trap.h"

#include <xcb/xcb.h>

// Xlib last: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pathedit {
namespace {

// A manager answers within a millisecond or two; a finer poll shows the
// window that much sooner, at one property read per poll.
constexpr auto kPollInterval = std::chrono::microseconds(200);

/// The 32-bit items of a property (Xlib hands them back as longs); empty
/// when it is missing, of another type, or on a window that is gone.
std::vector<long> ReadLongs(Display* display, Window window, Atom property, Atom type, long maxItems)
{
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    const int status = XGetWindowProperty(display, window, property, 0, maxItems, False, type, &actualType,
                                          &actualFormat, &count, &remaining, &data);
    if (status == Success && actualType == type && actualFormat == 32 && data) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

std::optional<FrameExtents> ReadFrameExtents(Display* display, Window window)
{
    const std::vector<long> values =
        ReadLongs(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 4);
    if (values.size() != 4)
        return std::nullopt;
    return FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[1]),
                        static_cast<int>(values[2]), static_cast<int>(values[3])};
}

/// A window manager runs when the root names a check window that names
/// itself (EWMH); a manager that died leaves the root's entry pointing at a
/// window that is gone.
bool WindowManagerRuns(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const std::vector<long> named = ReadLongs(display, DefaultRootWindow(display), check, XA_WINDOW, 1);
    if (named.size() != 1)
        return false;
    const auto wm = static_cast<Window>(named[0]);
    X11ErrorTrap trap(display);  // BadWindow when the manager is gone
    const std::vector<long> self = ReadLongs(display, wm, check, XA_WINDOW, 1);
    return trap.sync() == 0 && self.size() == 1 && static_cast<Window>(self[0]) == wm;
}

bool Supports(Display* display, const char* name)
{
    const Atom wanted = XInternAtom(display, name, False);
    const std::vector<long> supported = ReadLongs(
        display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    for (const long atom : supported)
        if (static_cast<Atom>(atom) == wanted)
            return true;
    return false;
}

}  // namespace

std::optional<FrameExtents> RequestFrameExtents(QWidget& window, std::chrono::milliseconds timeout,
                                                const std::function<void()>& meanwhile)
{
    const auto idle = [&meanwhile] {
        if (meanwhile) meanwhile();
    };
    Display* display = QtX11Display();
    if (!display || !WindowManagerRuns(display)) {
        idle();
        return FrameExtents{};
    }
    const auto target = static_cast<Window>(window.window()->winId());
    if (auto extents = ReadFrameExtents(display, target)) {
        idle();
        return extents;
    }
    // KWin, for one, frames windows without announcing the frame first.
    if (!Supports(display, "_NET_REQUEST_FRAME_EXTENTS")) {
        idle();
        return std::nullopt;
    }

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = target;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(display);
    idle();

    // A manager that answers does so within a few milliseconds; one that
    // lists the request but ignores it (fluxbox) costs the whole timeout.
    // Qt's event loop is not running yet, so poll rather than wait for the
    // PropertyNotify.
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

FrameExtentsWatch::FrameExtentsWatch(QWidget& window, std::function<void(const FrameExtents&)> arrived)
    : QObject(&window), window_(window), arrived_(std::move(arrived))
{
    Display* display = QtX11Display();
    if (!display || !window.internalWinId())
        return;
    windowId_ = window.internalWinId();
    atom_ = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameExtentsWatch::~FrameExtentsWatch()
{
    if (windowId_ != 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (heard_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->window != windowId_ || notify->atom != atom_ || notify->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    heard_ = true;
    // After Qt has seen the event too, so that its own idea of the frame is
    // fresh when the callback moves the window.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (const auto extents = CurrentFrameExtents(window_))
                arrived_(*extents);
            deleteLater();
        },
        Qt::QueuedConnection);
    return false;
}

}  // namespace pathedit
