// The curve geometry that shape-keeping edits need and the core leaves to a
// layer made for it: the nearest place on a segment, exact splits, and one
// curve fitted where several segments were. The window passes one built on
// the geometry layer; tests may pass their own.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/types.h"

namespace pathedit {

/// `v` rounded to whole pixels, held to the range a coordinate has (NaN to its lowest).
inline std::int32_t RoundedCoordinate(double v)
{
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    if (!(v > kLow)) return std::numeric_limits<std::int32_t>::min();
    if (v >= kHigh) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::llround(v));
}

/// A line (p[0] to p[3]; p[1] and p[2] unused) or a cubic curve (p[0], the
/// control points p[1] and p[2], p[3]) in document pixels.
struct SegmentShape {
    bool curve = false;
    TPoint p[4];
};

/// The place on a segment nearest a point.
struct NearestPlace {
    double t = 0;         ///< 0 at the segment's start to 1 at its end
    double distance = 0;  ///< in pixels
};

class CurveGeometry {
public:
    /// The place on `segment` nearest (x, y).
    virtual NearestPlace nearest(const SegmentShape& segment, double x, double y) = 0;
    /// The curve split exactly at time t: the first part's control points,
    /// the point where the parts meet, the second part's control points, each
    /// rounded to whole pixels.
    virtual std::array<TPoint, 5> splitCurve(const SegmentShape& curve, double t) = 0;
    /// The control points, in whole pixels, of the one curve from the first
    /// segment's start to the last one's end that follows `chain` (segments
    /// joined end to end) best, leaving and arriving along its end tangents.
    virtual std::array<TPoint, 2> fitJoined(const std::vector<SegmentShape>& chain) = 0;

protected:
    ~CurveGeometry() = default;
};

}  // namespace pathedit
