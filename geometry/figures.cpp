/*
 * Converts figures between the store's whole-pixel arrays and the same layout in doubles, and
 * tests the rules that both rely on. FromStore refuses bad data as a whole and writes out the
 * move-to that the store leaves implied after a closed figure. ToStore takes only what
 * IsWellFormed accepts, then works figure by figure: it appends rounded segments to the output and
 * cuts the output back to the figure's start when nothing worth keeping is left.
 */
#include "geometry/figures.h"

#include <cmath>
#include <cstdint>

#include "core/curve_geometry.h"
#include "platform/replayable_kinds.h"

namespace pathedit::geometry {
namespace {

// __extension__ keeps GCC's pedantic mode from complaining about a type that standard C++ lacks.
__extension__ typedef __int128 Wide;

constexpr std::uint8_t base(std::uint8_t k) { return k & ~PT_CLOSEFIGURE; }

TPoint rounded(Vec v) { return {RoundedCoordinate(v.x), RoundedCoordinate(v.y)}; }

/// Whether every point from `from` on lies on the line through the first two
/// distinct ones (or there are fewer than two distinct points).
bool allOnOneLine(const std::vector<TPoint>& p, std::size_t from)
{
    std::size_t second = from + 1;
    while (second < p.size() && p[second] == p[from]) ++second;
    if (second >= p.size()) return true;
    const std::int64_t dx = std::int64_t{p[second].X} - p[from].X, dy = std::int64_t{p[second].Y} - p[from].Y;
    // A zero cross product means on the line: with offsets (2,4) and (3,6), 2*6 equals 4*3.
    for (std::size_t i = second + 1; i < p.size(); ++i) {
        const std::int64_t ex = std::int64_t{p[i].X} - p[from].X, ey = std::int64_t{p[i].Y} - p[from].Y;
        // The products reach 2^64, past any 64-bit type.
        if (static_cast<Wide>(dx) * ey != static_cast<Wide>(dy) * ex) return false;
    }
    return true;
}

}  // namespace

bool IsWellFormed(const Figures& f)
{
    if (f.points.size() != f.kinds.size()) return false;
    // The count is handed on as a signed 32-bit number below, so a larger one must stop here.
    if (f.points.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    for (const Vec& v : f.points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    }
    return f.points.empty() || IsReplayable(f.kinds.data(), static_cast<std::int32_t>(f.kinds.size()));
}

Figures FromStore(const TPoint* points, const std::uint8_t* kinds, std::int32_t count)
{
    Figures f;
    if (count < 1 || !points || !kinds || !IsReplayable(kinds, count)) return f;
    f.points.reserve(static_cast<std::size_t>(count));
    f.kinds.reserve(static_cast<std::size_t>(count));
    // Index of the last move-to in the input. A move-to added below does not change it, so several
    // closed figures in a row all go on from the same point.
    std::int32_t start = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (kinds[i] == PT_MOVETO) {
            start = i;
        } else if (i > 0 && (kinds[i - 1] & PT_CLOSEFIGURE)) {
            // Painting goes on from the closed figure's start, in a new figure.
            f.points.push_back({static_cast<double>(points[start].X), static_cast<double>(points[start].Y)});
            f.kinds.push_back(PT_MOVETO);
        }
        f.points.push_back({static_cast<double>(points[i].X), static_cast<double>(points[i].Y)});
        f.kinds.push_back(kinds[i]);
    }
    return f;
}

void ToStore(const Figures& f, std::vector<TPoint>& points, std::vector<std::uint8_t>& kinds)
{
    points.clear();
    kinds.clear();
    if (!IsWellFormed(f)) return;
    const std::size_t n = f.points.size();
    std::size_t i = 0;
    while (i < n) {
        // One figure: [i, end).
        std::size_t end = i + 1;
        while (end < n && f.kinds[end] != PT_MOVETO) ++end;
        const std::size_t figureStart = points.size();
        const TPoint start = rounded(f.points[i]);
        points.push_back(start);
        kinds.push_back(PT_MOVETO);
        // Read from the input before any segment is dropped, because the segment that carries the
        // flag may itself round away; the flag is then put on whichever point ends up last.
        const bool closed = (f.kinds[end - 1] & PT_CLOSEFIGURE) != 0;
        for (std::size_t j = i + 1; j < end; ++j) {
            // The last point kept, not the last one read, so short steps add up: x 0, 0.4, 0.8
            // drops the middle point and keeps a line from 0 to 1.
            const TPoint from = points.back();
            if (base(f.kinds[j]) == PT_LINETO) {
                const TPoint to = rounded(f.points[j]);
                if (to == from) continue;
                points.push_back(to);
                kinds.push_back(PT_LINETO);
            } else {
                const TPoint c1 = rounded(f.points[j]), c2 = rounded(f.points[j + 1]), to = rounded(f.points[j + 2]);
                j += 2;
                if (c1 == from && c2 == from && to == from) continue;
                points.insert(points.end(), {c1, c2, to});
                kinds.insert(kinds.end(), {PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO});
            }
        }
        // The close flag draws a last line back to the start by itself.
        if (closed && points.size() - figureStart > 1 && kinds.back() == PT_LINETO && points.back() == start) {
            points.pop_back();
            kinds.pop_back();
        }
        const bool empty = points.size() - figureStart < 2;
        // An open figure on one line stays. A closed one such as (0,0), (5,0), (5,0.3) rounds to a
        // single line and goes.
        if (empty || (closed && allOnOneLine(points, figureStart))) {
            points.resize(figureStart);
            kinds.resize(figureStart);
        } else if (closed) {
            kinds.back() |= PT_CLOSEFIGURE;
        }
        i = end;
    }
}

}  // namespace pathedit::geometry
