// Geometry of single segments for structural edits: the nearest place on a
// line or curve, exact splits, and one curve fitted where two segments were.
#pragma once

#include <utility>
#include <vector>

#include "geometry/figures.h"

namespace pathedit::geometry {

/// A cubic Bézier segment: start, two control points, end.
struct Cubic {
    Vec p0, p1, p2, p3;
    friend constexpr bool operator==(const Cubic&, const Cubic&) = default;
};

/// The point of `c` at time `t` (0 at p0, 1 at p3).
Vec PointOnCubic(const Cubic& c, double t);

/// The time in [0, 1] of the point of `c` nearest `p` (any p; the first of
/// equally near ones). A curve whose points all coincide gives 0.
double NearestTimeOnCubic(const Cubic& c, Vec p);

/// The time in [0, 1] of the point of the line from `a` to `b` nearest `p`;
/// 0 when a and b coincide.
double NearestTimeOnLine(Vec a, Vec b, Vec p);

/// The parts of `c` before and after time `t` (clamped to [0, 1]), by de
/// Casteljau: together exactly the curve, meeting at PointOnCubic(c, t).
std::pair<Cubic, Cubic> SplitCubic(const Cubic& c, double t);

/// The cubic from the first sample to the last that follows `samples` (in
/// order along the shape, at least the two ends) best in least squares, its
/// ends kept and leaving them along `startTangent` and arriving along
/// `endTangent` (directions of travel; a zero one is estimated from the
/// samples). Fewer than two samples give a cubic on the first (or the origin).
Cubic FitCubic(const std::vector<Vec>& samples, Vec startTangent, Vec endTangent);

/// The largest distance from a sample to the nearest point of `c`: how far a
/// fitted curve strays from the shape the samples follow.
double FarthestDistance(const Cubic& c, const std::vector<Vec>& samples);

}  // namespace pathedit::geometry
