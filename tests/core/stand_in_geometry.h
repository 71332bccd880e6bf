// Curve geometry worked out plainly for the core's tests: exact splits by de
// Casteljau, nearest places by dense sampling, and a fit that answers the
// control points it is given and keeps the chains it was asked to join.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "core/curve_geometry.h"

namespace pathedit::test {

class StandInGeometry final : public CurveGeometry {
public:
    std::array<TPoint, 2> fitAnswer{{{1000, 1000}, {2000, 2000}}};
    // One entry for each fitJoined call, in call order; nothing here empties it.
    std::vector<std::vector<SegmentShape>> fitsAsked;

    NearestPlace nearest(const SegmentShape& s, double x, double y) override
    {
        NearestPlace best{0, INFINITY};
        constexpr int kSteps = 4000;
        // Samples 4001 places, both ends included. As only a strictly smaller distance replaces
        // the best, a tie keeps the lowest t.
        for (int i = 0; i <= kSteps; ++i) {
            const double t = double(i) / kSteps;
            const auto [px, py] = at(s, t);
            const double d = std::hypot(px - x, py - y);
            if (d < best.distance) best = {t, d};
        }
        return best;
    }
    std::array<TPoint, 5> splitCurve(const SegmentShape& c, double t) override
    {
        auto lerp = [t](std::array<double, 2> a, std::array<double, 2> b) {
            return std::array<double, 2>{a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t};
        };
        auto d = [](TPoint p) { return std::array<double, 2>{double(p.X), double(p.Y)}; };
        // Three rounds of interpolation, all in doubles. For (0,0), (0,100), (100,100), (100,0) at
        // t 0.5 the first gives (0,50), (50,100), (100,50), the second (25,75), (75,75), and the
        // third the split point (50,75).
        const auto a = lerp(d(c.p[0]), d(c.p[1])), b = lerp(d(c.p[1]), d(c.p[2])), e = lerp(d(c.p[2]), d(c.p[3]));
        const auto ab = lerp(a, b), be = lerp(b, e), mid = lerp(ab, be);
        auto r = [](std::array<double, 2> p) {
            return TPoint{static_cast<std::int32_t>(std::lround(p[0])), static_cast<std::int32_t>(std::lround(p[1]))};
        };
        // Rounds only here, so errors don't build up between rounds. The order is the first half's
        // two controls, the split point, then the second half's two controls; the outer ends stay
        // as they were and are left out.
        return {r(a), r(ab), r(mid), r(be), r(e)};
    }
    std::array<TPoint, 2> fitJoined(const std::vector<SegmentShape>& chain) override
    {
        // The chain is copied unchecked, so an empty one is recorded too.
        fitsAsked.push_back(chain);
        return fitAnswer;
    }

private:
    static std::array<double, 2> at(const SegmentShape& s, double t)
    {
        // A line uses only p[0] and p[3]; its two middle entries are ignored.
        if (!s.curve) return {s.p[0].X + (s.p[3].X - s.p[0].X) * t, s.p[0].Y + (s.p[3].Y - s.p[0].Y) * t};
        const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        return {a * s.p[0].X + b * s.p[1].X + c * s.p[2].X + d * s.p[3].X,
                a * s.p[0].Y + b * s.p[1].Y + c * s.p[2].Y + d * s.p[3].Y};
    }
};

}  // namespace pathedit::test
