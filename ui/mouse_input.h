// Qt mouse events as the window's handlers take them: the button, the shift
// state, and client coordinates in the signed 16-bit range the platform
// reports, widened to 32 bits.
#pragma once

#include <QMouseEvent>

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace pathedit {

/// Left, right or middle; other buttons have no handler.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);

/// Modifiers and buttons held, with ssDouble on a double-click's second press.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick);

/// A client coordinate: the pixel holding the position, limited to -32768 .. 32767.
std::int32_t ToClientCoordinate(qreal v);

}  // namespace pathedit
