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

#include <cstdint>
#include <vector>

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

/// Whether `count` points of these kinds can be replayed: at least one point,
/// a move-to first, only known kinds, Bézier points in whole runs of three with
/// the close flag allowed only on a run's last point, no close flag on a move-to.
/// Reads kinds[0 .. count-1] only.
bool IsReplayable(const std::uint8_t* kinds, std::int32_t count);

/// Walks replayable data, calling `out.moveTo(p)`, `out.lineTo(p)`,
/// `out.cubicTo(c1, c2, end)` and `out.close()` in order. With `closeAll`,
/// figures left open are closed too, before the next move-to and at the end.
template <class Figures>
void WalkPath(const TPoint* points, const std::uint8_t* kinds, std::int32_t count, bool closeAll,
              Figures& out)
{
    auto at = [points](std::int32_t i) {
        return QPointF(static_cast<qreal>(points[i].X), static_cast<qreal>(points[i].Y));
    };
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

/// Appends replayable data to `path`. With `closeAll`, figures left open are
/// closed too, as filling and stroking a recorded path does.
void AppendToPainterPath(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                         std::int32_t count, bool closeAll);

}  // namespace pathedit
