// Small hand-made figures for the geometry tests, and how closely a result
// fills what it should, sampled on a grid.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "geometry/boolean.h"
#include "geometry/figures.h"
#include "geometry/segments.h"

namespace pathedit::geometry::test {

inline constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, B = PT_BEZIERTO, C = PT_CLOSEFIGURE;

/// A closed figure of lines through `points`, in their order.
inline Figures Polygon(std::initializer_list<Vec> points)
{
    Figures f;
    for (const Vec& p : points) {
        f.points.push_back(p);
        f.kinds.push_back(f.kinds.empty() ? M : L);
    }
    f.kinds.back() |= C;
    return f;
}

/// The rectangle from (x0, y0) to (x1, y1), clockwise on the screen (y down)
/// from its top-left corner, or the other way round.
inline Figures Rect(double x0, double y0, double x1, double y1, bool clockwise = true)
{
    return clockwise ? Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
                     : Polygon({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

/// A circle of four cubics from its rightmost point, clockwise on the screen or not.
inline Figures Circle(double cx, double cy, double r, bool clockwise = true)
{
    const double k = 0.5522847498307936 * r, s = clockwise ? 1 : -1;
    Figures f;
    f.points = {{cx + r, cy},         {cx + r, cy + s * k}, {cx + k, cy + s * r}, {cx, cy + s * r},
                {cx - k, cy + s * r}, {cx - r, cy + s * k}, {cx - r, cy},         {cx - r, cy - s * k},
                {cx - k, cy - s * r}, {cx, cy - s * r},     {cx + k, cy - s * r}, {cx + r, cy - s * k},
                {cx + r, cy}};
    f.kinds = {M, B, B, B, B, B, B, B, B, B, B, B, B | C};
    return f;
}

/// The figures of all, one after another.
inline Figures Join(std::initializer_list<Figures> all)
{
    Figures f;
    for (const Figures& g : all) {
        f.points.insert(f.points.end(), g.points.begin(), g.points.end());
        f.kinds.insert(f.kinds.end(), g.kinds.begin(), g.kinds.end());
    }
    return f;
}

/// Each figure's start, segments and close flag, in store layout.
struct Segment {
    bool cubic;
    Vec p[4];
};
inline std::vector<std::vector<Segment>> SegmentsOf(const Figures& f, bool closeAll)
{
    std::vector<std::vector<Segment>> figures;
    Vec start, at;
    bool closed = false;
    auto finish = [&] {
        if (!figures.empty() && (closed || closeAll) && !(at == start)) figures.back().push_back({false, {at, start}});
    };
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        const std::uint8_t k = f.kinds[i] & ~C;
        if (k == M) {
            finish();
            figures.emplace_back();
            start = at = f.points[i];
            closed = false;
            continue;
        }
        if (k == L) {
            figures.back().push_back({false, {at, f.points[i]}});
            at = f.points[i];
        } else {
            figures.back().push_back({true, {at, f.points[i], f.points[i + 1], f.points[i + 2]}});
            at = f.points[i + 2];
            i += 2;
        }
        closed = (f.kinds[i] & C) != 0;
    }
    finish();
    return figures;
}

/// Whether every figure of `f` ends with the close flag.
inline bool AllClosed(const Figures& f)
{
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        const bool last = i + 1 == f.points.size() || f.kinds[i + 1] == M;
        if (last && !(f.kinds[i] & C)) return false;
    }
    return true;
}

inline double DistanceToSegment(const Segment& s, Vec p)
{
    Vec q;
    if (s.cubic) {
        const Cubic c{s.p[0], s.p[1], s.p[2], s.p[3]};
        q = PointOnCubic(c, NearestTimeOnCubic(c, p));
    } else {
        const double t = NearestTimeOnLine(s.p[0], s.p[1], p);
        q = {s.p[0].x + (s.p[1].x - s.p[0].x) * t, s.p[0].y + (s.p[1].y - s.p[0].y) * t};
    }
    return std::hypot(p.x - q.x, p.y - q.y);
}

/// The largest distance from a point of a segment of `result` (its quarters
/// and middle) to the nearest segment of the inputs: zero when every result
/// segment is part of an input line or curve, as a union's must be.
inline double FarthestFromInputs(const Figures& result, const std::vector<Region>& inputs)
{
    std::vector<Segment> all;
    for (const Region& r : inputs) {
        for (const auto& figure : SegmentsOf(r.figures, true)) all.insert(all.end(), figure.begin(), figure.end());
    }
    double farthest = 0;
    for (const auto& figure : SegmentsOf(result, true)) {
        for (const Segment& s : figure) {
            for (const double t : {0.25, 0.5, 0.75}) {
                const Vec p = s.cubic ? PointOnCubic({s.p[0], s.p[1], s.p[2], s.p[3]}, t)
                                      : Vec{s.p[0].x + (s.p[1].x - s.p[0].x) * t, s.p[0].y + (s.p[1].y - s.p[0].y) * t};
                double nearest = INFINITY;
                for (const Segment& in : all) nearest = std::min(nearest, DistanceToSegment(in, p));
                farthest = std::max(farthest, nearest);
            }
        }
    }
    return farthest;
}

/// Intersection over union, on a grid of `steps` x `steps` points over `box`
/// (left, top, right, bottom) set off from round numbers, of what `want` says
/// is filled and what `result` fills by `rule`.
inline double IoU(const std::function<bool(Vec)>& want, const Figures& result, FillRule rule, const std::array<double, 4>& box,
                  int steps = 120)
{
    const Region r{result, rule};
    long both = 0, either = 0;
    const double dx = (box[2] - box[0]) / steps, dy = (box[3] - box[1]) / steps;
    for (int j = 0; j < steps; ++j) {
        for (int i = 0; i < steps; ++i) {
            const Vec p{box[0] + (i + 0.4137) * dx, box[1] + (j + 0.5713) * dy};
            const bool a = want(p), b = Fills(r, p);
            both += a && b;
            either += a || b;
        }
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

/// The box of all the points of `regions`, a little larger.
inline std::array<double, 4> BoxOf(const std::vector<Region>& regions)
{
    double b[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Region& r : regions) {
        for (const Vec& v : r.figures.points) {
            b[0] = std::min(b[0], v.x);
            b[1] = std::min(b[1], v.y);
            b[2] = std::max(b[2], v.x);
            b[3] = std::max(b[3], v.y);
        }
    }
    const double m = std::max(b[2] - b[0], b[3] - b[1]) * 0.05 + 1;
    return {b[0] - m, b[1] - m, b[2] + m, b[3] + m};
}

}  // namespace pathedit::geometry::test
