/*
 * Translates Qt's mouse buttons, modifiers and positions into the platform types, one stateless
 * function for each.
 */
#include "ui/mouse_input.h"

#include <algorithm>
#include <cmath>

namespace pathedit {

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick)
{
    TShiftState s;
    if (modifiers & Qt::ShiftModifier) s = s | ssShift;
    if (modifiers & Qt::AltModifier) s = s | ssAlt;
    if (modifiers & Qt::ControlModifier) s = s | ssCtrl;
    if (buttons & Qt::LeftButton) s = s | ssLeft;
    if (buttons & Qt::RightButton) s = s | ssRight;
    if (buttons & Qt::MiddleButton) s = s | ssMiddle;
    if (doubleClick) s = s | ssDouble;
    return s;
}

std::int32_t ToClientCoordinate(qreal v)
{
    // Clamping would let NaN through, and converting it to an integer is undefined. Floor, unlike
    // truncation, keeps -0.5 out of pixel 0: it gives -1. 12.7 gives 12, and 40000 gives 32767.
    if (std::isnan(v)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::floor(v), qreal{-32768}, qreal{32767}));
}

}  // namespace pathedit
