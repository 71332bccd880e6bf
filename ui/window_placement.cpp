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

void PlaceCentered(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window.winId();  // the frame can only be asked for a native window
    const FrameExtents frame =
        RequestFrameExtents(window, std::chrono::milliseconds(500)).value_or(FrameExtents{});
    const QSize outer = window.size() + QSize(frame.left + frame.right, frame.top + frame.bottom);
    // Positioned by its client area (static gravity), so the frame lands on
    // the computed spot whatever the window manager's gravity handling.
    const QPoint frameTopLeft = CenteredFramePosition(screen->geometry(), screen->availableGeometry(), outer);
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left, frame.top), window.size()));
}

}  // namespace pathedit
