// Path data as the device context records and replays it: parallel arrays of
// points and PT_* kinds. A figure is a move-to, then line-tos and Bézier
// triples (two control points, then the end point); the close flag on a
// figure's last point closes it. Walking it:
//   for (i = 0; i < n; ++i)
//       switch (kinds[i] & ~PT_CLOSEFIGURE) { case PT_MOVETO: start(p[i]); break;
//           case PT_LINETO: line(p[i]); break; case PT_BEZIERTO: curve(p[i], p[i+1], p[i+2]); i += 2; }
//       if (kinds[i] & PT_CLOSEFIGURE) close();
#pragma once

#include <QPainterPath>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/replayable_kinds.h"
#include "platform/types.h"

namespace pathedit {

/// A recorded path, owned by a device context.
struct PathData {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;

    void clear()
    {
        points.clear();
        kinds.clear();
    }
    void add(TPoint p, std::uint8_t kind)
    {
        points.push_back(p);
        kinds.push_back(kind);
    }
    std::int32_t size() const { return static_cast<std::int32_t>(points.size()); }
};


/// Whether Qt strokes this cubic within its pen's width of the control points.
/// Qt offsets a curve's control polygon: where two legs meet with a turn t
/// between them, the offset point moves by the pen's half width over
/// cos(t/2), without bound near a half turn, and the stroke shows a spike
/// far from the curve. When all legs of length above zero (Qt drops the
/// others) lie within 120 degrees of each other, so do those of every piece
/// Qt splits the curve into, and each offset point stays within the pen's
/// width of its control point.
bool StrokesNearby(QPointF p0, QPointF c1, QPointF c2, QPointF end);

/// Appends the cubic from `out`'s current point p0 as Qt strokes it near the
/// curve: whole when StrokesNearby, else halved (the same curve) until the
/// pieces are, or are a pixel across and go as lines. Glyph outlines' curves
/// go whole; a curve dragged into a hairpin is what gets halved.
template <class Out>
void AppendCurve(Out& out, QPointF p0, QPointF c1, QPointF c2, QPointF end, int depth = 0)
{
    constexpr double kLineSized = 1;  // pixels, either way
    constexpr int kMaxDepth = 32;     // bounds the halving whatever the input
    // No two legs more than a right angle apart, as in every glyph: decided
    // here, since this runs for every curve of every repaint.
    const double ax = c1.x() - p0.x(), ay = c1.y() - p0.y(), bx = c2.x() - c1.x(), by = c2.y() - c1.y();
    const double cx = end.x() - c2.x(), cy = end.y() - c2.y();
    if ((ax * bx + ay * by >= 0 && bx * cx + by * cy >= 0 && ax * cx + ay * cy >= 0) || StrokesNearby(p0, c1, c2, end)) {
        out.cubicTo(c1, c2, end);
        return;
    }
    const double width = std::max({p0.x(), c1.x(), c2.x(), end.x()}) - std::min({p0.x(), c1.x(), c2.x(), end.x()});
    const double height = std::max({p0.y(), c1.y(), c2.y(), end.y()}) - std::min({p0.y(), c1.y(), c2.y(), end.y()});
    if (depth >= kMaxDepth || std::max(width, height) <= kLineSized) {
        out.lineTo(end);
        return;
    }
    // Halves at t = 1/2 (de Casteljau).
    const QPointF a = (p0 + c1) / 2, b = (c1 + c2) / 2, c = (c2 + end) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
    AppendCurve(out, p0, a, ab, mid, depth + 1);
    AppendCurve(out, mid, bc, c, end, depth + 1);
}

/// Walks replayable data, calling `out.moveTo(p)`, `out.lineTo(p)`,
/// `out.cubicTo(c1, c2, end)` and `out.close()` in order. With `closeAll`,
/// figures left open are closed too, before the next move-to and at the end.
/// `place(p)` gives the position each point is written at (by default the point itself).
template <class Figures, class Place>
void WalkPath(const TPoint* points, const std::uint8_t* kinds, std::int32_t count, bool closeAll,
              Figures& out, Place&& place)
{
    auto at = [points, &place](std::int32_t i) { return place(points[i]); };
    bool open = false;
    for (std::int32_t i = 0; i < count; ++i) {
        switch (kinds[i] & ~PT_CLOSEFIGURE) {
        case PT_MOVETO:
            if (closeAll && open) out.close();
            out.moveTo(at(i));
            break;
        case PT_LINETO:
            out.lineTo(at(i));
            break;
        case PT_BEZIERTO:
            out.cubicTo(at(i), at(i + 1), at(i + 2));
            i += 2;
            break;
        }
        open = true;
        if (kinds[i] & PT_CLOSEFIGURE) {
            out.close();
            open = false;
        }
    }
    if (closeAll && open) out.close();
}

template <class Figures>
void WalkPath(const TPoint* points, const std::uint8_t* kinds, std::int32_t count, bool closeAll,
              Figures& out)
{
    WalkPath(points, kinds, count, closeAll, out,
             [](TPoint p) { return QPointF(static_cast<qreal>(p.X), static_cast<qreal>(p.Y)); });
}

/// Points at ScaledCoordinate: where a view at `scale` writes them, before its offset.
struct ScaledPlace {
    double scale;
    QPointF operator()(TPoint p) const { return {ScaledCoordinate(p.X, scale), ScaledCoordinate(p.Y, scale)}; }
};

/// Appends replayable data to `path`, curves as AppendCurve does. With
/// `closeAll`, figures left open are closed too, as filling and stroking a
/// recorded path does.
void AppendToPainterPath(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                         std::int32_t count, bool closeAll);
/// The same with every point at its ScaledCoordinate for a view at `scale`.
void AppendScaledToPainterPath(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                               std::int32_t count, bool closeAll, double scale);

}  // namespace pathedit
