// The curve geometry that the core's structural edits ask for (nearest
// places, exact splits, fitted joins), done here on 2Geom's algorithms.
#pragma once

#include <vector>

#include "core/curve_geometry.h"
#include "geometry/figures.h"

namespace pathedit::geometry {

class EditGeometry final : public CurveGeometry {
public:
    /// Times and distances on the exact line or curve.
    NearestPlace nearest(const SegmentShape& segment, double x, double y) override;
    /// De Casteljau's split at t, rounded.
    std::array<TPoint, 5> splitCurve(const SegmentShape& curve, double t) override;
    /// A least-squares fit through samples of every segment of the chain,
    /// leaving along the first segment's start tangent and arriving along the
    /// last one's end tangent; where it strays from the chain by more than
    /// half a pixel, its handles' lengths are searched for the curve that
    /// strays least, and so is its rounding to whole pixels.
    std::array<TPoint, 2> fitJoined(const std::vector<SegmentShape>& chain) override;
};

/// The samples fitJoined fits to: points along each segment of `chain`, in order, its two ends included.
std::vector<Vec> JoinSamples(const std::vector<SegmentShape>& chain);

}  // namespace pathedit::geometry
