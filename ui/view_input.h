// Wheel and touchpad input as the view takes it: zoom steps from Ctrl with
// the wheel or from a pinch, pans from the wheel and two-finger scrolls,
// each keeping what is left of a step for the next event.
#pragma once

#include <QPoint>
#include <QWheelEvent>

#include <cstdint>

#include "platform/types.h"

namespace pathedit {

/// Client pixels a wheel notch pans by.
inline constexpr int kPanPerNotch = 48;

/// What a wheel event asks of the view.
struct WheelAsk {
    int zoomSteps = 0;  ///< > 0 in, < 0 out, about the pointer
    QPoint pan;         ///< client pixels the picture moves by
};

class WheelInput {
public:
    /// Ctrl with the wheel zooms, one step a notch; the wheel pans up and
    /// down, Shift with it left and right; a touchpad's pixel deltas pan
    /// both ways as the fingers go.
    WheelAsk take(const QWheelEvent& e);

private:
    int zoomEighths_ = 0;  // of a degree, not yet a step
    QPoint panFifths_;  // of a pixel, not yet a whole one
};

class PinchInput {
public:
    /// Zoom steps for a pinch's scale change (`value` as Qt gives it: the
    /// new scale over the old, less one); a step is a factor of √2.
    int take(double value);
    void reset() { log2_ = 0; }

private:
    double log2_ = 0;
};

/// The outline's bounds in document pixels (Right and Bottom inside); false
/// for an empty store.
bool OutlineBounds(const TPoint* points, std::int32_t count, TRect& bounds);

}  // namespace pathedit
