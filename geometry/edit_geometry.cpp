#include "geometry/edit_geometry.h"

#include <cmath>
#include <limits>

#include "geometry/segments.h"

namespace pathedit::geometry {
namespace {

// Samples per segment of a chain: a curve of the page's or TOLVAN's sizes
// bends less than a pixel between them.
constexpr int kSamplesPerSegment = 32;

Vec at(TPoint p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

std::int32_t roundedCoordinate(double v)
{
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    if (!(v > kLow)) return std::numeric_limits<std::int32_t>::min();
    if (v >= kHigh) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::llround(v));
}

TPoint rounded(Vec v) { return {roundedCoordinate(v.x), roundedCoordinate(v.y)}; }

Cubic cubicOf(const SegmentShape& s) { return {at(s.p[0]), at(s.p[1]), at(s.p[2]), at(s.p[3])}; }

Vec pointOn(const SegmentShape& s, double t)
{
    if (s.curve) return PointOnCubic(cubicOf(s), t);
    const Vec a = at(s.p[0]), b = at(s.p[3]);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec difference(TPoint from, TPoint to) { return {double{0} + to.X - from.X, double{0} + to.Y - from.Y}; }

bool isZero(Vec v) { return v.x == 0 && v.y == 0; }

/// The way a segment leaves its start: towards its first control point that
/// is not on the start, else its end.
Vec startTangent(const SegmentShape& s)
{
    if (s.curve) {
        for (const int i : {1, 2}) {
            const Vec d = difference(s.p[0], s.p[i]);
            if (!isZero(d)) return d;
        }
    }
    return difference(s.p[0], s.p[3]);
}

/// The way a segment arrives at its end.
Vec endTangent(const SegmentShape& s)
{
    if (s.curve) {
        for (const int i : {2, 1}) {
            const Vec d = difference(s.p[i], s.p[3]);
            if (!isZero(d)) return d;
        }
    }
    return difference(s.p[0], s.p[3]);
}

}  // namespace

NearestPlace EditGeometry::nearest(const SegmentShape& segment, double x, double y)
{
    const Vec p{x, y};
    const double t = segment.curve ? NearestTimeOnCubic(cubicOf(segment), p)
                                   : NearestTimeOnLine(at(segment.p[0]), at(segment.p[3]), p);
    const Vec q = pointOn(segment, t);
    return {t, std::hypot(q.x - x, q.y - y)};
}

std::array<TPoint, 5> EditGeometry::splitCurve(const SegmentShape& curve, double t)
{
    const auto [first, second] = SplitCubic(cubicOf(curve), t);
    return {rounded(first.p1), rounded(first.p2), rounded(first.p3), rounded(second.p1), rounded(second.p2)};
}

std::vector<Vec> JoinSamples(const std::vector<SegmentShape>& chain)
{
    std::vector<Vec> samples;
    samples.reserve(chain.size() * kSamplesPerSegment + 1);
    for (const SegmentShape& s : chain) {
        if (samples.empty()) samples.push_back(at(s.p[0]));
        for (int i = 1; i <= kSamplesPerSegment; ++i) samples.push_back(pointOn(s, double(i) / kSamplesPerSegment));
    }
    return samples;
}

std::array<TPoint, 2> EditGeometry::fitJoined(const std::vector<SegmentShape>& chain)
{
    if (chain.empty()) return {};
    const Cubic fit = FitCubic(JoinSamples(chain), startTangent(chain.front()), endTangent(chain.back()));
    return {rounded(fit.p1), rounded(fit.p2)};
}

}  // namespace pathedit::geometry
