/*
 * Appends each drawing call to the caller's figures, one kind for every point, so the two arrays
 * grow in step.
 */
#include "geometry/geom_conversion.h"

namespace pathedit::geometry {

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
    // Or-ing keeps the line or curve kind; an empty output or a lone move-to gets no flag.
    if (!out_.kinds.empty() && out_.kinds.back() != PT_MOVETO) out_.kinds.back() |= PT_CLOSEFIGURE;
}

}  // namespace pathedit::geometry
