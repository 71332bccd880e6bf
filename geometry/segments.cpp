#include "geometry/segments.h"

#include <2geom/bezier-curve.h>
#include <2geom/bezier-utils.h>

#include <algorithm>
#include <cmath>

#include "geometry/geom_conversion.h"

namespace pathedit::geometry {
namespace {

Vec lerp(Vec a, Vec b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Geom::CubicBezier toGeom(const Cubic& c)
{
    return Geom::CubicBezier(ToPoint(c.p0), ToPoint(c.p1), ToPoint(c.p2), ToPoint(c.p3));
}

bool allAt(const Cubic& c, Vec p) { return c.p0 == p && c.p1 == p && c.p2 == p && c.p3 == p; }

}  // namespace

Vec PointOnCubic(const Cubic& c, double t)
{
    const Vec a = lerp(c.p0, c.p1, t), b = lerp(c.p1, c.p2, t), d = lerp(c.p2, c.p3, t);
    return lerp(lerp(a, b, t), lerp(b, d, t), t);
}

double NearestTimeOnCubic(const Cubic& c, Vec p)
{
    if (allAt(c, c.p0)) return 0;
    // 2Geom finds the roots of the distance's derivative; the ends are candidates too.
    const double t = std::clamp(toGeom(c).nearestTime(ToPoint(p)), 0.0, 1.0);
    return std::isfinite(t) ? t : 0.0;
}

double NearestTimeOnLine(Vec a, Vec b, Vec p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (!(length2 > 0) || !std::isfinite(length2)) return 0;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
}

std::pair<Cubic, Cubic> SplitCubic(const Cubic& c, double t)
{
    t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    const Vec a = lerp(c.p0, c.p1, t), b = lerp(c.p1, c.p2, t), d = lerp(c.p2, c.p3, t);
    const Vec ab = lerp(a, b, t), bd = lerp(b, d, t);
    const Vec mid = lerp(ab, bd, t);
    return {Cubic{c.p0, a, ab, mid}, Cubic{mid, bd, d, c.p3}};
}

Cubic FitCubic(const std::vector<Vec>& samples, Vec startTangent, Vec endTangent)
{
    if (samples.empty()) return {};
    const Vec first = samples.front(), last = samples.back();
    if (samples.size() < 2) return {first, first, first, first};
    std::vector<Geom::Point> data;
    data.reserve(samples.size());
    for (const Vec& s : samples) {
        // Repeated samples add nothing and would give zero steps in the fit's parameters.
        if (data.empty() || ToPoint(s) != data.back()) data.push_back(ToPoint(s));
    }
    if (data.size() < 2) return {first, first, first, first};
    if (data.size() == 2) {
        // A line: control points at a third and two thirds, along the tangents where given.
        return {first, lerp(first, last, 1.0 / 3), lerp(first, last, 2.0 / 3), last};
    }
    Geom::Point t1 = ToPoint(startTangent), t2 = -ToPoint(endTangent);  // 2Geom's end tangent points back
    t1 = t1.isZero() ? Geom::darray_left_tangent(data.data(), data.size())
                     : Geom::unit_vector(t1);
    t2 = t2.isZero() ? Geom::darray_right_tangent(data.data(), data.size(), 0.0)
                     : Geom::unit_vector(t2);
    // 2Geom refines the samples' times (and so the fit) only when the first
    // fit misses its error bound by a little; with one curve allowed it gives
    // up when the bound is out of reach. So: bounds from loose to tight, and
    // the fit that strays least.
    Cubic best{first, lerp(first, last, 1.0 / 3), lerp(first, last, 2.0 / 3), last};
    double bestDistance = INFINITY;
    for (const double bound : {1e300, 1.0, 0.25, 0.1, 0.03, 0.01, 0.003, 0.001}) {
        Geom::Point bezier[4];
        const int n = Geom::bezier_fit_cubic_full(bezier, nullptr, data.data(), static_cast<int>(data.size()), t1, t2,
                                                  bound, 1);
        if (n != 1) continue;
        const Cubic fit{first, ToVec(bezier[1]), ToVec(bezier[2]), last};
        const double d = FarthestDistance(fit, samples);
        if (d < bestDistance) {
            bestDistance = d;
            best = fit;
        }
    }
    return best;
}

double FarthestDistance(const Cubic& c, const std::vector<Vec>& samples)
{
    double farthest = 0;
    for (const Vec& s : samples) {
        const Vec q = PointOnCubic(c, NearestTimeOnCubic(c, s));
        farthest = std::max(farthest, std::hypot(s.x - q.x, s.y - q.y));
    }
    return farthest;
}

}  // namespace pathedit::geometry
