// Shapes drawn pixel by pixel from whole device pixels: lines, small rings and
// square frames whose pixels depend only on their ends, never on where the
// drawing is cut, so that a part, a band or a panned picture shows exactly
// what a whole repaint shows.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

#include <cstdint>

namespace pathedit {

/// A device pixel in 64 bits: the ends of a line may lie far outside the device.
struct DevicePixel {
    std::int64_t x = 0, y = 0;
};

/// The 1-pixel line from a to b, both ends included: along its longer axis
/// one pixel per row or column, the other coordinate rounded from the exact
/// line. Only its pixels inside `clip` are drawn.
void DrawPixelLine(QPainter& painter, const QRect& clip, DevicePixel a, DevicePixel b, const QColor& colour);

/// A ring 6 pixels across on the square c-3 .. c+2, as a handle square
/// covers; its inside filled with `inside` when given, else left as it is.
void DrawRing(QPainter& painter, const QRect& clip, DevicePixel c, const QColor& colour,
              const QColor* inside = nullptr);

/// The frame of `width` pixels just inside the square from c - half to c + half - 1.
void DrawSquareFrame(QPainter& painter, const QRect& clip, DevicePixel c, int half, int width, const QColor& colour);

}  // namespace pathedit
