#include "ui/view_input.h"

#include <algorithm>
#include <cmath>

namespace pathedit {
namespace {

constexpr int kNotch = 120;  // eighths of a degree, as Qt counts a wheel's notch

}  // namespace

WheelAsk WheelInput::take(const QWheelEvent& e)
{
    WheelAsk ask;
    if (e.modifiers() & Qt::ControlModifier) {
        // Some wheels send less than a notch at a time: the steps come as they add up.
        zoomEighths_ += e.angleDelta().y() != 0 ? e.angleDelta().y() : e.angleDelta().x();
        ask.zoomSteps = zoomEighths_ / kNotch;
        zoomEighths_ -= ask.zoomSteps * kNotch;
        return ask;
    }
    if (!e.pixelDelta().isNull()) {
        ask.pan = e.pixelDelta();
        return ask;
    }
    QPoint angle = e.angleDelta();
    // Shift turns an up and down wheel into a left and right one, where the
    // platform has not done so already.
    if ((e.modifiers() & Qt::ShiftModifier) && angle.x() == 0) angle = QPoint(angle.y(), 0);
    // In fifths of a pixel: kPanPerNotch pixels a notch is two fifths an eighth of a degree.
    static_assert(kPanPerNotch * 5 == kNotch * 2);
    panFifths_ += angle * 2;
    const QPoint whole(panFifths_.x() / 5, panFifths_.y() / 5);
    panFifths_ -= whole * 5;
    ask.pan = whole;
    return ask;
}

int PinchInput::take(double value)
{
    if (!std::isfinite(value) || value <= -1) return 0;
    log2_ += std::log2(1 + value);
    const int steps = static_cast<int>(std::trunc(log2_ * 2));
    log2_ -= steps / 2.0;
    return steps;
}

bool OutlineBounds(const TPoint* points, std::int32_t count, TRect& bounds)
{
    if (count < 1) return false;
    bounds = {points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (std::int32_t i = 1; i < count; ++i) {
        bounds.Left = std::min(bounds.Left, points[i].X);
        bounds.Top = std::min(bounds.Top, points[i].Y);
        bounds.Right = std::max(bounds.Right, points[i].X);
        bounds.Bottom = std::max(bounds.Bottom, points[i].Y);
    }
    return true;
}

}  // namespace pathedit
