// The one place where our value types meet Qt's: colours (system colours
// resolved from the desktop palette), points and rectangles.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

namespace pathedit {

/// The colour as drawn now; a system colour comes from the application palette.
QColor ToQColor(TColor c);

/// The part of `r` inside `bounds`, empty when they do not meet. Exact for any
/// 32-bit coordinates, including rectangles wider than 32 bits can hold.
/// Inline: it runs once for every handle square.
inline QRect ClippedRect(const TRect& r, const QRect& bounds)
{
    const std::int64_t left = std::max<std::int64_t>(r.Left, bounds.left());
    const std::int64_t top = std::max<std::int64_t>(r.Top, bounds.top());
    const std::int64_t right = std::min<std::int64_t>(r.Right, std::int64_t{bounds.right()} + 1);
    const std::int64_t bottom = std::min<std::int64_t>(r.Bottom, std::int64_t{bounds.bottom()} + 1);
    if (left >= right || top >= bottom) return {};
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

inline QPoint ToQPoint(TPoint p) { return {p.X, p.Y}; }

/// The same pixels as a TRect; a QRect's right edge is its last column inside.
inline TRect ToTRect(const QRect& r)
{
    const std::int64_t right = std::int64_t{r.right()} + 1, bottom = std::int64_t{r.bottom()} + 1;
    return {r.left(), r.top(), static_cast<std::int32_t>(std::min<std::int64_t>(right, INT32_MAX)),
            static_cast<std::int32_t>(std::min<std::int64_t>(bottom, INT32_MAX))};
}

}  // namespace pathedit
