#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <chrono>

#include "platform/x11/frame_extents.h"

namespace pathedit {

QPoint CenteredFramePosition(const QRect& screen, const QRect& workArea, const QSize& outer)
{
    const int left = screen.left() + (screen.width() - outer.width()) / 2;
    const int top = screen.top() + (screen.height() - outer.height()) / 2;
    return {std::max(left, workArea.left()), std::max(top, workArea.top())};
}

namespace {

// Long enough for a manager that answers to do so on a loaded machine, short
// enough that one that never answers costs little of the start-up.
constexpr auto kFrameAnswerWait = std::chrono::milliseconds(25);

void placeWithFrame(QWidget& window, const QScreen& screen, const FrameExtents& frame)
{
    const QSize outer = window.size() + QSize(frame.left + frame.right, frame.top + frame.bottom);
    // Positioned by its client area (static gravity), so the frame lands on
    // the computed spot whatever the window manager's gravity handling.
    const QPoint frameTopLeft = CenteredFramePosition(screen.geometry(), screen.availableGeometry(), outer);
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left, frame.top), window.size()));
}

}  // namespace

void PlaceCentered(QWidget& window, const std::function<void()>& meanwhile)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        if (meanwhile) meanwhile();
        return;
    }
    window.winId();  // the frame can only be asked for a native window
    if (const auto frame = RequestFrameExtents(window, kFrameAnswerWait, meanwhile)) {
        placeWithFrame(window, *screen, *frame);
        return;
    }
    // The manager tells the frame only once it has framed the window: show
    // it centred as if it had none, and move it once when the frame is known.
    placeWithFrame(window, *screen, FrameExtents{});
    new FrameExtentsWatch(window, [&window](const FrameExtents& frame) {
        if (const QScreen* now = QGuiApplication::primaryScreen()) placeWithFrame(window, *now, frame);
    });
}

}  // namespace pathedit
