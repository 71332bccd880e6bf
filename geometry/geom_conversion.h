// The one place where our figures and points meet 2Geom's: figures into
// segments of 2Geom points and back into figures, and points each way.
// Internal to geometry/.
#pragma once

#include <2geom/point.h>

#include <cstddef>

#include "geometry/figures.h"
#include "geometry/segments.h"

namespace pathedit::geometry {

inline Geom::Point ToPoint(Vec v) { return {v.x, v.y}; }
inline Vec ToVec(Geom::Point p) { return {p[Geom::X], p[Geom::Y]}; }

/// One segment of a figure as the fill sees it: a line (two points) or a
/// cubic (four), or the line that closes the figure back to its start.
struct FigureSegment {
    Geom::Point p[4];
    bool cubic = false;
    bool closing = false;     ///< the fill's closing line, no point of the figures
    std::size_t figure = 0;   ///< index of the figure's move-to in the figures
    std::size_t end = 0;      ///< index of the segment's last point (the move-to for a closing line)
};

/// Calls `segment(s)` for every line and curve of well-formed `f`, figure by
/// figure in order, each figure closed back to its start as the fill closes
/// it (closing lines of no length left out), then `figureEnd(start, end)`
/// with the figure's points [start, end).
template <class Segment, class FigureEnd>
void ForEachSegment(const Figures& f, Segment&& segment, FigureEnd&& figureEnd)
{
    const std::size_t n = f.points.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t end = i + 1;
        while (end < n && f.kinds[end] != PT_MOVETO) ++end;
        FigureSegment s;
        s.figure = i;
        Geom::Point at = ToPoint(f.points[i]);
        for (std::size_t j = i + 1; j < end; ++j) {
            s.p[0] = at;
            if ((f.kinds[j] & ~PT_CLOSEFIGURE) == PT_LINETO) {
                s.cubic = false;
                s.p[1] = ToPoint(f.points[j]);
            } else {
                s.cubic = true;
                s.p[1] = ToPoint(f.points[j]);
                s.p[2] = ToPoint(f.points[j + 1]);
                s.p[3] = ToPoint(f.points[j + 2]);
                j += 2;
            }
            s.end = j;
            at = s.cubic ? s.p[3] : s.p[1];
            segment(static_cast<const FigureSegment&>(s));
        }
        const Geom::Point start = ToPoint(f.points[i]);
        if (at != start) {
            s.cubic = false;
            s.closing = true;
            s.p[0] = at;
            s.p[1] = start;
            s.end = i;
            segment(static_cast<const FigureSegment&>(s));
        }
        figureEnd(i, end);
        i = end;
    }
}

/// Writes closed figures in store layout.
class FigureWriter {
public:
    explicit FigureWriter(Figures& out) : out_(out) {}
    void moveTo(Geom::Point p);
    void lineTo(Geom::Point p);
    void cubicTo(Geom::Point c1, Geom::Point c2, Geom::Point p);
    /// Ends the figure with the close flag on its last point.
    void close();

private:
    Figures& out_;
};

}  // namespace pathedit::geometry
