#include "platform/path_data.h"

namespace pathedit {
namespace {

constexpr std::uint8_t base(std::uint8_t kind) { return kind & ~PT_CLOSEFIGURE; }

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
    struct Writer {
        QPainterPath& path;
        void moveTo(QPointF p) { path.moveTo(p); }
        void lineTo(QPointF p) { path.lineTo(p); }
        void cubicTo(QPointF c1, QPointF c2, QPointF end) { path.cubicTo(c1, c2, end); }
        void close() { path.closeSubpath(); }
    } writer{path};
    path.reserve(path.elementCount() + count + 1);
    WalkPath(points, kinds, count, closeAll, writer);
}

}  // namespace pathedit
