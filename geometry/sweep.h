// A sweep down the page over pieces that cross nothing: each piece as it
// comes in, with its neighbours on either side, and each flat piece with the
// pieces just left of its middle above it and below it. Internal to geometry/.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "geometry/arrangement.h"
#include "geometry/cubic_roots.h"

namespace pathedit::geometry {

inline constexpr std::int64_t kNoPiece = -1;

/// x of piece `p` where it is at height y, within its own heights.
inline double XAt(const Piece& p, double y)
{
    const double y0 = p.top[Geom::Y], y1 = p.bottom[Geom::Y];
    if (y <= y0) return p.top[Geom::X];
    if (y >= y1) return p.bottom[Geom::X];
    if (!p.geom.cubic) return p.top[Geom::X] + (y - y0) / (y1 - y0) * (p.bottom[Geom::X] - p.top[Geom::X]);
    // The piece runs down all along: one time has height y.
    const Geom::Point* q = p.geom.p;
    const double cy[4] = {q[0][Geom::Y], q[1][Geom::Y], q[2][Geom::Y], q[3][Geom::Y]};
    const double cx[4] = {q[0][Geom::X], q[1][Geom::X], q[2][Geom::X], q[3][Geom::X]};
    return BernsteinAt(cx, SolveMonotone(cy, 0, 1, y));
}

/// Runs the sweep over `subset` of `pieces`. The visitor gets
///   inserted(piece, left, right, rightIsNew): piece has begun; left and right
///     are its neighbours just below where it begins (kNoPiece for none); the
///     pieces of one row come from left to right, once all of them are in, so
///     left has been reported already, and right too unless rightIsNew;
///   flat(piece, leftAbove, leftBelow): the pieces just left of the flat
///     piece's middle, just above it and just below it.
/// Returns false when `work` says to stop.
template <class Visitor>
bool SweepPieces(const std::vector<Piece>& pieces, const std::vector<std::uint32_t>& subset, double tol,
                 Visitor& visitor, WorkProgress& work, double done, double share)
{
    using Geom::X;
    using Geom::Y;
    const std::size_t m = subset.size();
    if (m == 0) return true;
    constexpr std::uint32_t kProbe = UINT32_MAX;
    struct Context {
        const std::vector<Piece>& pieces;
        const std::vector<std::uint32_t>& subset;
        double row = 0, slab = 0, probe = 0, tol = 0;
        std::vector<double> cached;
        std::vector<std::uint32_t> stamp;
        std::uint32_t rowIndex = 0;

        const Piece& piece(std::uint32_t local) const { return pieces[subset[local]]; }
        double xAtRow(std::uint32_t local)
        {
            if (local == kProbe) return probe;
            const Piece& p = piece(local);
            if (p.top[Y] == row) return p.top[X];
            if (p.bottom[Y] == row) return p.bottom[X];
            if (stamp[local] != rowIndex) {
                stamp[local] = rowIndex;
                cached[local] = XAt(p, row);
            }
            return cached[local];
        }
        /// The way a piece leaves its top, from 0 (right) to pi (left). A piece
        /// that begins where its curve turns leaves level, though rounding may
        /// put its first control point a hair above: that is level too.
        static double angle(const Piece& p)
        {
            const Geom::Point d = StartDirection(p.geom);
            return std::atan2(std::max(d[Y], 0.0), d[X]);
        }
        bool less(std::uint32_t a, std::uint32_t b)
        {
            if (a == b) return false;
            // Boxes first: most pieces are far apart.
            if (a != kProbe && b != kProbe) {
                const Piece& pa = piece(a);
                const Piece& pb = piece(b);
                if (pa.xmax < pb.xmin - tol) return true;
                if (pb.xmax < pa.xmin - tol) return false;
            }
            const double xa = xAtRow(a), xb = xAtRow(b);
            if (xa < xb - tol) return true;
            if (xa > xb + tol) return false;
            if (a == kProbe || b == kProbe) return xa < xb;
            const Piece& pa = piece(a);
            const Piece& pb = piece(b);
            if (pa.top == pb.top && pa.top[Y] == row) {
                // Both begin here: the one that leaves further left is left.
                const double aa = angle(pa), ab = angle(pb);
                if (std::abs(aa - ab) > 1e-12) return aa > ab;
            }
            const double sa = XAt(pa, slab), sb = XAt(pb, slab);
            if (sa != sb) return sa < sb;
            return a < b;
        }
    };
    struct Less {
        Context* c;
        bool operator()(std::uint32_t a, std::uint32_t b) const { return c->less(a, b); }
    };
    Context ctx{pieces, subset, 0, 0, 0, 0, {}, {}, 0};
    ctx.tol = tol;
    ctx.cached.assign(m, 0);
    ctx.stamp.assign(m, UINT32_MAX);

    std::vector<std::uint32_t> starts, ends, flats;
    for (std::uint32_t i = 0; i < m; ++i) {
        if (ctx.piece(i).flat) {
            flats.push_back(i);
        } else {
            starts.push_back(i);
            ends.push_back(i);
        }
    }
    std::sort(starts.begin(), starts.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Piece& pa = ctx.piece(a);
        const Piece& pb = ctx.piece(b);
        if (pa.top[Y] != pb.top[Y]) return pa.top[Y] < pb.top[Y];
        if (pa.top[X] != pb.top[X]) return pa.top[X] < pb.top[X];
        return Context::angle(pa) > Context::angle(pb);
    });
    std::sort(ends.begin(), ends.end(), [&](std::uint32_t a, std::uint32_t b) { return ctx.piece(a).bottom[Y] < ctx.piece(b).bottom[Y]; });
    std::sort(flats.begin(), flats.end(), [&](std::uint32_t a, std::uint32_t b) { return ctx.piece(a).top[Y] < ctx.piece(b).top[Y]; });

    std::set<std::uint32_t, Less> active(Less{&ctx});
    std::vector<typename std::set<std::uint32_t, Less>::iterator> where(m, active.end());
    std::vector<std::int64_t> leftAbove;
    std::vector<std::uint32_t> inRow;
    std::vector<std::uint32_t> fresh(m, UINT32_MAX);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::size_t is = 0, ie = 0, ifl = 0;
    auto leftOfProbe = [&](double x) -> std::int64_t {
        ctx.probe = x;
        auto it = active.lower_bound(kProbe);
        if (it == active.begin()) return kNoPiece;
        return subset[*std::prev(it)];
    };
    while (is < starts.size() || ie < ends.size() || ifl < flats.size()) {
        const double y0 = std::min({is < starts.size() ? ctx.piece(starts[is]).top[Y] : kInf,
                                    ie < ends.size() ? ctx.piece(ends[ie]).bottom[Y] : kInf,
                                    ifl < flats.size() ? ctx.piece(flats[ifl]).top[Y] : kInf});
        ctx.row = y0;
        ++ctx.rowIndex;
        // Flat pieces of this row: what lies just above them, before the row changes anything.
        std::size_t flatEnd = ifl;
        while (flatEnd < flats.size() && ctx.piece(flats[flatEnd]).top[Y] == y0) ++flatEnd;
        leftAbove.clear();
        for (std::size_t f = ifl; f < flatEnd; ++f) {
            const Piece& p = ctx.piece(flats[f]);
            leftAbove.push_back(leftOfProbe((p.top[X] + p.bottom[X]) / 2));
        }
        while (ie < ends.size() && ctx.piece(ends[ie]).bottom[Y] == y0) {
            active.erase(where[ends[ie]]);
            where[ends[ie]] = active.end();
            ++ie;
        }
        std::size_t startEnd = is;
        while (startEnd < starts.size() && ctx.piece(starts[startEnd]).top[Y] == y0) ++startEnd;
        const double next = std::min({startEnd < starts.size() ? ctx.piece(starts[startEnd]).top[Y] : kInf,
                                      ie < ends.size() ? ctx.piece(ends[ie]).bottom[Y] : kInf,
                                      flatEnd < flats.size() ? ctx.piece(flats[flatEnd]).top[Y] : kInf});
        ctx.slab = std::isfinite(next) ? y0 + (next - y0) / 2 : y0;
        // All of the row's pieces go in before any is reported, so that each
        // has its final neighbours; they are reported from left to right.
        const std::size_t rowStart = is;
        for (; is < startEnd; ++is) {
            const std::uint32_t local = starts[is];
            where[local] = active.insert(local).first;
            fresh[local] = ctx.rowIndex;
        }
        inRow.assign(starts.begin() + static_cast<std::ptrdiff_t>(rowStart), starts.begin() + static_cast<std::ptrdiff_t>(startEnd));
        std::sort(inRow.begin(), inRow.end(), [&](std::uint32_t a, std::uint32_t b) { return ctx.less(a, b); });
        for (const std::uint32_t local : inRow) {
            const auto it = where[local];
            const std::int64_t left = it == active.begin() ? kNoPiece : subset[*std::prev(it)];
            const auto after = std::next(it);
            // One that came in on this row takes its left side from this one instead.
            const bool rightIsNew = after != active.end() && fresh[*after] == ctx.rowIndex;
            const std::int64_t right = after == active.end() ? kNoPiece : subset[*after];
            visitor.inserted(subset[local], left, right, rightIsNew);
        }
        for (std::size_t f = ifl; f < flatEnd; ++f) {
            const Piece& p = ctx.piece(flats[f]);
            visitor.flat(subset[flats[f]], leftAbove[f - ifl], leftOfProbe((p.top[X] + p.bottom[X]) / 2));
        }
        ifl = flatEnd;
        if (!work.poll(done + share * static_cast<double>(ie) / static_cast<double>(m + 1))) return false;
    }
    return true;
}

}  // namespace pathedit::geometry
