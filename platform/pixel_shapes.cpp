/*
 * Turns lines, rings and square frames into one-pixel-thick filled rectangles on a QPainter. The
 * three public shapes work out their pixels in 64-bit device coordinates and hand them as
 * inclusive runs to fillSpan or fillColumn, which cut each run to the clip before painting. Lines
 * get their rounded coordinate from integer arithmetic measured from an end of the whole line, so
 * a different clip leaves the chosen pixels unchanged. Nothing is kept between calls.
 */
#include "platform/pixel_shapes.h"

#include <algorithm>
#include <cstdlib>

namespace pathedit {
namespace {

void fillSpan(QPainter& painter, const QRect& clip, std::int64_t x0, std::int64_t x1, std::int64_t y, const QColor& colour)
{
    // x0 .. x1 inclusive on row y.
    if (y < clip.top() || y > clip.bottom()) return;
    // Clamping comes before the casts: once both ends lie within the clip, they fit the int that
    // QRect takes.
    x0 = std::max<std::int64_t>(x0, clip.left());
    x1 = std::min<std::int64_t>(x1, clip.right());
    if (x0 > x1) return;
    painter.fillRect(QRect(static_cast<int>(x0), static_cast<int>(y), static_cast<int>(x1 - x0 + 1), 1), colour);
}

void fillColumn(QPainter& painter, const QRect& clip, std::int64_t x, std::int64_t y0, std::int64_t y1, const QColor& colour)
{
    if (x < clip.left() || x > clip.right()) return;
    y0 = std::max<std::int64_t>(y0, clip.top());
    y1 = std::min<std::int64_t>(y1, clip.bottom());
    if (y0 > y1) return;
    painter.fillRect(QRect(static_cast<int>(x), static_cast<int>(y0), 1, static_cast<int>(y1 - y0 + 1)), colour);
}

/// floor(n / d) for d > 0.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

/// The minor coordinate at major step t of a line with major length len and
/// minor length delta, rounded half up: exact in integers.
std::int64_t along(std::int64_t start, std::int64_t delta, std::int64_t t, std::int64_t len)
{
    // Adding len before dividing by 2 * len is the half that rounds. With len 2 and t 1, delta 1
    // gives floor(4 / 4) = 1 and delta -1 gives floor(0 / 4) = 0, so ties go towards larger
    // coordinates on either slope.
    return start + floorDiv(2 * delta * t + len, 2 * len);
}

}  // namespace

void DrawPixelLine(QPainter& painter, const QRect& clip, DevicePixel a, DevicePixel b, const QColor& colour)
{
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    // A single point has length zero, which along would divide by.
    if (dx == 0 && dy == 0) {
        fillSpan(painter, clip, a.x, a.x, a.y, colour);
        return;
    }
    // Ends far beyond any device are left out: the lines drawn join points of
    // one curve, a few hundred thousand pixels long at the largest zoom.
    constexpr std::int64_t kLongest = std::int64_t{1} << 30;
    // With both extents at most 2^30, 2 * delta * t in along stays within 2^61 and cannot
    // overflow.
    if (std::llabs(dx) > kLongest || std::llabs(dy) > kLongest) return;
    if (std::llabs(dx) >= std::llabs(dy)) {
        // Swapping makes t count upwards and gives the same pixels, ties included, whichever end
        // comes first. delta must be taken after it.
        if (dx < 0) std::swap(a, b);
        const std::int64_t len = std::llabs(dx), delta = b.y - a.y;
        // Only the columns inside the clip, then runs of one row each.
        const std::int64_t t0 = std::max<std::int64_t>(0, clip.left() - a.x);
        const std::int64_t t1 = std::min<std::int64_t>(len, clip.right() - a.x);
        std::int64_t t = t0;
        while (t <= t1) {
            // From (0,0) to (4,1), y is 0 for t 0 and 1, then 1 for t 2 to 4: two fills instead of
            // five.
            const std::int64_t y = along(a.y, delta, t, len);
            std::int64_t end = t;
            while (end + 1 <= t1 && along(a.y, delta, end + 1, len) == y) ++end;
            fillSpan(painter, clip, a.x + t, a.x + end, y, colour);
            t = end + 1;
        }
    } else {
        if (dy < 0) std::swap(a, b);
        const std::int64_t len = std::llabs(dy), delta = b.x - a.x;
        const std::int64_t t0 = std::max<std::int64_t>(0, clip.top() - a.y);
        const std::int64_t t1 = std::min<std::int64_t>(len, clip.bottom() - a.y);
        std::int64_t t = t0;
        while (t <= t1) {
            const std::int64_t x = along(a.x, delta, t, len);
            std::int64_t end = t;
            while (end + 1 <= t1 && along(a.x, delta, end + 1, len) == x) ++end;
            fillColumn(painter, clip, x, a.y + t, a.y + end, colour);
            t = end + 1;
        }
    }
}

void DrawRing(QPainter& painter, const QRect& clip, DevicePixel c, const QColor& colour, const QColor* inside)
{
    //   ..XX..
    //   .X..X.
    //   X....X
    //   X....X
    //   .X..X.
    //   ..XX..
    const std::int64_t l = c.x - 3, t = c.y - 3;
    // The 12 inside pixels and the outline do not overlap, so neither paints over the other.
    if (inside) {
        fillSpan(painter, clip, l + 2, l + 3, t + 1, *inside);
        fillSpan(painter, clip, l + 1, l + 4, t + 2, *inside);
        fillSpan(painter, clip, l + 1, l + 4, t + 3, *inside);
        fillSpan(painter, clip, l + 2, l + 3, t + 4, *inside);
    }
    fillSpan(painter, clip, l + 2, l + 3, t, colour);
    fillSpan(painter, clip, l + 1, l + 1, t + 1, colour);
    fillSpan(painter, clip, l + 4, l + 4, t + 1, colour);
    fillColumn(painter, clip, l, t + 2, t + 3, colour);
    fillColumn(painter, clip, l + 5, t + 2, t + 3, colour);
    fillSpan(painter, clip, l + 1, l + 1, t + 4, colour);
    fillSpan(painter, clip, l + 4, l + 4, t + 4, colour);
    fillSpan(painter, clip, l + 2, l + 3, t + 5, colour);
}

void DrawSquareFrame(QPainter& painter, const QRect& clip, DevicePixel c, int half, int width, const QColor& colour)
{
    // The square is 2 * half pixels wide: c.x 10 and half 3 give columns 7 to 12.
    const std::int64_t l = c.x - half, r = c.x + half - 1, t = c.y - half, b = c.y + half - 1;
    // Each pass moves one pixel inwards. From i = half on the runs are empty, so a larger width
    // just fills the square.
    for (int i = 0; i < width; ++i) {
        fillSpan(painter, clip, l + i, r - i, t + i, colour);
        fillSpan(painter, clip, l + i, r - i, b - i, colour);
        fillColumn(painter, clip, l + i, t + i, b - i, colour);
        fillColumn(painter, clip, r - i, t + i, b - i, colour);
    }
}

}  // namespace pathedit
