/*
 * Adds up signed crossings of a ray over the lines and cubics that ForEachSegment hands out. A
 * line's crossing is interpolated; a cubic is first split where its height turns, so that a
 * stretch meets p's height at most once. Both then go through crossing(), which picks the sign.
 */
#include "geometry/winding.h"

#include "geometry/cubic_roots.h"
#include "geometry/geom_conversion.h"

namespace pathedit::geometry {
namespace {

/// A stretch from height ya to yb counts half-open, [ya, yb) going down and
/// [yb, ya) going up, so that two stretches meeting at p's height count once.
int crossing(double ya, double yb, double py, double x, double px)
{
    // Heights 0 to 10 to 20 with py = 10: the first stretch gives 0, the second 1. A turn 0 to 10
    // to 0 gives 0 both times.
    if (ya < yb && ya <= py && py < yb && x > px) return 1;
    if (yb < ya && yb <= py && py < ya && x > px) return -1;
    return 0;
}

}  // namespace

int WindingNumber(const Figures& f, Vec p)
{
    int w = 0;
    ForEachSegment(
        f,
        [&](const FigureSegment& s) {
            const double px = p.x, py = p.y;
            if (!s.cubic) {
                const double ya = s.p[0][Geom::Y], yb = s.p[1][Geom::Y];
                if (ya == yb || py < std::min(ya, yb) || py >= std::max(ya, yb)) return;
                const double t = (py - ya) / (yb - ya);
                const double x = s.p[0][Geom::X] + (s.p[1][Geom::X] - s.p[0][Geom::X]) * t;
                w += crossing(ya, yb, py, x, px);
                return;
            }
            const double cy[4] = {s.p[0][Geom::Y], s.p[1][Geom::Y], s.p[2][Geom::Y], s.p[3][Geom::Y]};
            // A cubic stays within its control points' heights, so this rejects it before the
            // costlier split.
            if (py < std::min({cy[0], cy[1], cy[2], cy[3]}) || py > std::max({cy[0], cy[1], cy[2], cy[3]})) return;
            const double cx[4] = {s.p[0][Geom::X], s.p[1][Geom::X], s.p[2][Geom::X], s.p[3][Geom::X]};
            double ends[4];
            const int m = MonotoneStretches(cy, ends);
            for (int i = 0; i + 1 < m; ++i) {
                // Neighbouring stretches evaluate the same ends[i], so their shared height is
                // identical and the half-open rule holds exactly.
                const double ya = BernsteinAt(cy, ends[i]), yb = BernsteinAt(cy, ends[i + 1]);
                if (ya == yb || py < std::min(ya, yb) || py >= std::max(ya, yb)) continue;
                const double t = SolveMonotone(cy, ends[i], ends[i + 1], py);
                w += crossing(ya, yb, py, BernsteinAt(cx, t), px);
            }
        },
        [](std::size_t, std::size_t) {});
    return w;
}

}  // namespace pathedit::geometry
