#include "geometry/geom_conversion.h"

#include <2geom/bezier-curve.h>
#include <2geom/path.h>

namespace pathedit::geometry {

Geom::PathVector ToPathVector(const Figures& f)
{
    Geom::PathVector pv;
    Geom::Path* path = nullptr;
    ForEachSegment(
        f,
        [&](const FigureSegment& s) {
            if (!path) {
                pv.push_back(Geom::Path(s.p[0]));
                path = &pv.back();
            }
            if (s.cubic) {
                path->appendNew<Geom::CubicBezier>(s.p[1], s.p[2], s.p[3]);
            } else if (!s.closing) {
                path->appendNew<Geom::LineSegment>(s.p[1]);
            }
        },
        [&](std::size_t, std::size_t) {
            if (path) path->close(true);  // the closing line, if any, is the path's own
            path = nullptr;
        });
    return pv;
}

void FigureWriter::moveTo(Geom::Point p)
{
    out_.points.push_back(ToVec(p));
    out_.kinds.push_back(PT_MOVETO);
}

void FigureWriter::lineTo(Geom::Point p)
{
    out_.points.push_back(ToVec(p));
    out_.kinds.push_back(PT_LINETO);
}

void FigureWriter::cubicTo(Geom::Point c1, Geom::Point c2, Geom::Point p)
{
    out_.points.insert(out_.points.end(), {ToVec(c1), ToVec(c2), ToVec(p)});
    out_.kinds.insert(out_.kinds.end(), {PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO});
}

void FigureWriter::close()
{
    if (!out_.kinds.empty() && out_.kinds.back() != PT_MOVETO) out_.kinds.back() |= PT_CLOSEFIGURE;
}

}  // namespace pathedit::geometry
