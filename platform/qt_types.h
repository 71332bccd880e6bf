// The one place where our value types meet Qt's: colours (system colours
// resolved from the desktop palette), points and rectangles.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

#include "platform/types.h"

namespace pathedit {

/// The colour as drawn now; a system colour comes from the application palette.
QColor ToQColor(TColor c);

/// The part of `r` inside `bounds`, empty when they do not meet. Exact for any
/// 32-bit coordinates, including rectangles wider than 32 bits can hold.
QRect ClippedRect(const TRect& r, const QRect& bounds);

inline QPoint ToQPoint(TPoint p) { return {p.X, p.Y}; }

}  // namespace pathedit
