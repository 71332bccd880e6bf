#include "platform/path_data.h"

#include <algorithm>
#include <cstdint>

namespace pathedit {
namespace {

constexpr std::uint8_t base(std::uint8_t kind) { return kind & ~PT_CLOSEFIGURE; }

QPointF toQt(TPoint p) { return {static_cast<qreal>(p.X), static_cast<qreal>(p.Y)}; }

}  // namespace

bool IsReplayable(const std::uint8_t* kinds, std::int32_t count)
{
    if (count < 1 || kinds[0] != PT_MOVETO) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        switch (kinds[i]) {
        case PT_MOVETO:
        case PT_LINETO:
        case PT_LINETO | PT_CLOSEFIGURE:
            break;
        case PT_BEZIERTO:
            // Two control points carry no close flag; the end point may.
            if (count - i < 3 || kinds[i + 1] != PT_BEZIERTO || base(kinds[i + 2]) != PT_BEZIERTO)
                return false;
            i += 2;
            break;
        default:  // unknown kinds, a closed move-to, a close flag inside a run
            return false;
        }
    }
    return true;
}

void AppendToPainterPath(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                         std::int32_t count, bool closeAll)
{
    path.reserve(path.elementCount() + count + 1);
    bool open = false;
    for (std::int32_t i = 0; i < count; ++i) {
        switch (base(kinds[i])) {
        case PT_MOVETO:
            if (closeAll && open) path.closeSubpath();
            path.moveTo(toQt(points[i]));
            break;
        case PT_LINETO:
            path.lineTo(toQt(points[i]));
            break;
        case PT_BEZIERTO:
            path.cubicTo(toQt(points[i]), toQt(points[i + 1]), toQt(points[i + 2]));
            i += 2;
            break;
        }
        open = true;
        if (kinds[i] & PT_CLOSEFIGURE) {
            path.closeSubpath();
            open = false;
        }
    }
    if (closeAll && open) path.closeSubpath();
}

void AppendFiguresNear(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                       std::int32_t count, const QRect& view, std::int64_t margin)
{
    const std::int64_t left = view.left() - margin;
    const std::int64_t top = view.top() - margin;
    const std::int64_t right = view.right() + margin;
    const std::int64_t bottom = view.bottom() + margin;
    std::int32_t start = 0;
    while (start < count) {
        std::int32_t end = start + 1;
        while (end < count && kinds[end] != PT_MOVETO) ++end;
        // Curves stay inside their control points, so the points bound the figure.
        std::int32_t minX = points[start].X, maxX = minX, minY = points[start].Y, maxY = minY;
        for (std::int32_t i = start + 1; i < end; ++i) {
            minX = std::min(minX, points[i].X);
            maxX = std::max(maxX, points[i].X);
            minY = std::min(minY, points[i].Y);
            maxY = std::max(maxY, points[i].Y);
        }
        if (maxX >= left && minX <= right && maxY >= top && minY <= bottom)
            AppendToPainterPath(path, points + start, kinds + start, end - start, true);
        start = end;
    }
}

}  // namespace pathedit
