#include "platform/path_data.h"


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

}  // namespace pathedit
