// A pretend window manager for tests on an X server that has none: it
// announces itself on the root the ways real managers do, and frames windows
// on request, late, or not at all. Include it last: it brings Xlib's macros.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "platform/x11/frame_extents.h"

// Xlib last: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pathedit::testing {

using namespace std::chrono_literals;

/// The frame the pretend manager gives.
inline constexpr FrameExtents kFrame{4, 6, 24, 8};

// What the pretend manager puts on the root before the program asks.
enum class Manager { Absent, Gone, WithoutRequest, Silent, Answering };

/// The pretend window manager: its own connection, its check window and the
/// root properties that announce it; it takes them all down again.
class PretendManager {
public:
    explicit PretendManager(Manager kind) : display_(XOpenDisplay(nullptr))
    {
        root_ = DefaultRootWindow(display_);
        if (kind == Manager::Absent) return;
        check_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
        const long id = static_cast<long>(check_);
        XChangeProperty(display_, root_, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&id), 1);
        XChangeProperty(display_, check_, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&id), 1);
        std::vector<long> supported = {static_cast<long>(atom("_NET_FRAME_EXTENTS"))};
        if (kind != Manager::WithoutRequest)
            supported.push_back(static_cast<long>(atom("_NET_REQUEST_FRAME_EXTENTS")));
        XChangeProperty(display_, root_, atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(supported.data()),
                        static_cast<int>(supported.size()));
        if (kind == Manager::Gone) {
            XDestroyWindow(display_, check_);  // died without cleaning up the root
            check_ = 0;
        }
        if (kind == Manager::Answering) {
            XSelectInput(display_, root_, SubstructureRedirectMask);
            answerer_ = std::thread([this] { answer(); });
        }
        XSync(display_, False);
    }
    ~PretendManager()
    {
        stop_ = true;
        if (answerer_.joinable()) answerer_.join();
        XDeleteProperty(display_, root_, atom("_NET_SUPPORTING_WM_CHECK"));
        XDeleteProperty(display_, root_, atom("_NET_SUPPORTED"));
        if (check_) XDestroyWindow(display_, check_);
        XCloseDisplay(display_);
    }

    /// Sets the frame on `window` as a manager does once it has framed it.
    void frame(WId window, const FrameExtents& e)
    {
        const long values[] = {e.left, e.right, e.top, e.bottom};
        XChangeProperty(display_, static_cast<Window>(window), atom("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(values), 4);
        XSync(display_, False);
    }

private:
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }

    // Answers the first _NET_REQUEST_FRAME_EXTENTS with kFrame. The display is
    // this thread's alone until it ends.
    void answer()
    {
        const Atom request = atom("_NET_REQUEST_FRAME_EXTENTS");
        while (!stop_) {
            if (!XPending(display_)) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == request) {
                frame(event.xclient.window, kFrame);
                return;
            }
        }
    }

    Display* display_;
    Window root_ = 0;
    Window check_ = 0;
    std::thread answerer_;
    std::atomic<bool> stop_ = false;
};

/// Runs the event loop until `done` holds; false when it does not within 5 s.
template <class Done>
bool processUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace pathedit::testing
