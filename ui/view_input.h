// Wheel and touchpad input as the view takes it: zoom steps from Ctrl with
// the wheel or from a pinch, pans from the wheel and two-finger scrolls,
// each keeping what is left of a step for the next event; and the rest of
// what the window keeps for its view.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QTimer>
#include <QWheelEvent>

#include <cstdint>
#include <optional>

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

/// What the window keeps for zooming, panning and structure view.
struct ViewInput {
    WheelInput wheel;
    PinchInput pinch;
    std::optional<QPoint> panFrom;  ///< a middle-button pan is under way from here
    struct ZoomSeries {
        TView base;     ///< the view before the first zoom of the series
        QPoint anchor;  ///< the client pixel they zoom about
        TView reached;  ///< the view the last of them gave
    };
    std::optional<ZoomSeries> zoomFrom;  ///< zooms in a row about one place
    QPoint pointer;                   ///< where the pointer was last seen, client pixels
    QTimer* autoScroll = nullptr;     ///< a child of the window; runs while a drag holds the pointer at an edge
    bool structureShown = false;
    std::int32_t highlighted = -1;    ///< structure view: the point a press would take now
    QLabel* readout = nullptr;        ///< structure view's readout, a child of the window
};

/// The outline's bounds in document pixels (Right and Bottom inside); false
/// for an empty store.
bool OutlineBounds(const TPoint* points, std::int32_t count, TRect& bounds);

}  // namespace pathedit
