/*
 * Maps points between document and client pixels and works out the views for zooming, panning and
 * fitting. A client position is the document position times the scale plus an offset; the way back
 * subtracts the offset and then divides. No function changes the view it is given. Values are
 * clamped while still in double or 64 bits, because converting a double outside the integer's
 * range is undefined in C++.
 */
#include "core/view_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pathedit {
namespace {

// Offsets stay well inside what a double holds exactly and what the client
// coordinates of any document point at any scale need.
constexpr std::int64_t kOffsetLimit = std::int64_t{1} << 40;

std::int64_t limitOffset(double v)
{
    // NaN would pass through the clamp and has no integer value. Halves round up: 2.5 gives 3, and
    // -2.5 gives -2.
    if (std::isnan(v)) return 0;
    return static_cast<std::int64_t>(
        std::clamp(std::floor(v + 0.5), -static_cast<double>(kOffsetLimit), static_cast<double>(kOffsetLimit)));
}

std::int32_t saturate(double v)
{
    return static_cast<std::int32_t>(std::clamp(v, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t clampStep(std::int32_t step) { return std::clamp(step, kMinZoomStep, kMaxZoomStep); }

std::int64_t floorToInt(double v) { return static_cast<std::int64_t>(std::floor(v)); }
std::int64_t ceilToInt(double v) { return static_cast<std::int64_t>(std::ceil(v)); }

/// The document position, in document pixels, under the middle of client pixel c.
double documentAt(std::int64_t c, std::int64_t offset, double scale)
{
    return (static_cast<double>(c - offset)) / scale;
}

}  // namespace

ScreenPoint ToScreen(const TView& v, TPoint p)
{
    const double s = Scale(v);
    return {ScreenPixel(p.X, s, v.OffsetX), ScreenPixel(p.Y, s, v.OffsetY)};
}

TPoint ClientPixel(const TView& v, TPoint p)
{
    if (v == TView{}) return p;
    const ScreenPoint s = ToScreen(v, p);
    return {saturate(s.X), saturate(s.Y)};
}

TPoint ToDocument(const TView& v, std::int32_t x, std::int32_t y)
{
    const double s = Scale(v);
    // Rounds to the nearest pixel: at scale 2 and offset 10, client 15 is position 2.5, which
    // becomes 3.
    return {saturate(std::floor(documentAt(x, v.OffsetX, s) + 0.5)),
            saturate(std::floor(documentAt(y, v.OffsetY, s) + 0.5))};
}

TView ZoomedAbout(const TView& v, std::int32_t step, std::int32_t x, std::int32_t y)
{
    TView z = v;
    z.ZoomStep = clampStep(step);
    const double from = Scale(v), to = Scale(z);
    // Solves x = position * to + offset for the new offset. Going from scale 1 to 2 about x = 100
    // with offset 0 gives 100 - 200 = -100, and 100 * 2 - 100 is 100 again. Rounding the offset
    // can shift this by a fraction of a pixel.
    z.OffsetX = limitOffset(x - documentAt(x, v.OffsetX, from) * to);
    z.OffsetY = limitOffset(y - documentAt(y, v.OffsetY, from) * to);
    return z;
}

TView PannedBy(const TView& v, std::int64_t dx, std::int64_t dy)
{
    TView p = v;
    // The step is clamped before the addition, so that an extreme dx cannot overflow the sum.
    p.OffsetX = std::clamp(v.OffsetX + std::clamp(dx, -kOffsetLimit, kOffsetLimit), -kOffsetLimit, kOffsetLimit);
    p.OffsetY = std::clamp(v.OffsetY + std::clamp(dy, -kOffsetLimit, kOffsetLimit), -kOffsetLimit, kOffsetLimit);
    return p;
}

TRect ScreenRect(const TView& v, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 std::int64_t grow)
{
    const double s = Scale(v);
    auto lo = [s](std::int64_t d, std::int64_t offset, std::int64_t by) {
        const double scaled = static_cast<double>(d) * s;
        return floorToInt(scaled) + offset - by;
    };
    auto hi = [s](std::int64_t d, std::int64_t offset, std::int64_t by) {
        const double scaled = static_cast<double>(d) * s;
        return ceilToInt(scaled) + offset + by + 1;
    };
    // Scaling to the 1/64 grid moves a point by at most 1/128 pixel: the
    // floor and ceiling of the exact product hold it, and a handle square
    // rounds its centre within half a pixel of it.
    const std::int64_t extra = v.ZoomStep == 0 ? 0 : 1;
    // At scale 1 with no extra and grow 3, document pixel 10 gives 7 to 14: pixels 7 to 13 are
    // covered.
    return {saturate(lo(left, v.OffsetX, grow + extra)), saturate(lo(top, v.OffsetY, grow + extra)),
            saturate(hi(right, v.OffsetX, grow + extra)), saturate(hi(bottom, v.OffsetY, grow + extra))};
}

bool ShowsWhole(const TView& v, const TRect& bounds, const TRect& area)
{
    // The comparison stays in 64 bits; saturated corners could seem to lie inside an area they are
    // far from.
    const ScreenPoint a = ToScreen(v, {bounds.Left, bounds.Top});
    const ScreenPoint b = ToScreen(v, {bounds.Right, bounds.Bottom});
    return a.X >= area.Left && a.Y >= area.Top && b.X < area.Right && b.Y < area.Bottom;
}

TView FitView(const TRect& bounds, const TRect& area, std::int32_t margin)
{
    const double width = static_cast<double>(area.Right) - area.Left - 2.0 * margin;
    const double height = static_cast<double>(area.Bottom) - area.Top - 2.0 * margin;
    if (area.Right <= area.Left || area.Bottom <= area.Top) return {};
    // Every pixel of the bounds, its right and bottom ones included.
    const double spanX = static_cast<double>(bounds.Right) - bounds.Left + 1;
    const double spanY = static_cast<double>(bounds.Bottom) - bounds.Top + 1;
    // The first step that fits both ways is the largest. Bounds 0 to 99 span 100 pixels, and an
    // exact fit passes; margins that use up the area lead to the smallest step.
    std::int32_t step = kMaxZoomStep;
    while (step > kMinZoomStep && (spanX * ViewScale(step) > width || spanY * ViewScale(step) > height)) --step;
    const double s = ViewScale(step);
    const double centreX = (static_cast<double>(bounds.Left) + bounds.Right) / 2;
    const double centreY = (static_cast<double>(bounds.Top) + bounds.Bottom) / 2;
    TView v;
    v.ZoomStep = step;
    // Right is outside the area, hence the - 1: an area from 0 to 101 has its middle at pixel 50.
    v.OffsetX = limitOffset((static_cast<double>(area.Left) + area.Right - 1) / 2 - centreX * s);
    v.OffsetY = limitOffset((static_cast<double>(area.Top) + area.Bottom - 1) / 2 - centreY * s);
    return v;
}

}  // namespace pathedit
