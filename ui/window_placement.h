// Where the main window first appears: centred on the primary screen by its
// outer size, frame included, and never above or left of the work area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

namespace pathedit {

/// Top-left of the outer rectangle: (screen - outer) / 2 on each axis,
/// truncated toward zero, at least the work area's left and top edges.
QPoint CenteredFramePosition(const QRect& screen, const QRect& workArea, const QSize& outer);

/// Moves the not-yet-shown top-level `window` there, using the frame size the
/// window manager announces before mapping (none off X11 or without a
/// manager); where the manager tells it only after mapping, the window is
/// placed as if frameless first and moved once when the frame is known.
/// `meanwhile` runs once, while the manager works out its answer.
void PlaceCentered(QWidget& window, const std::function<void()>& meanwhile = {});

}  // namespace pathedit
