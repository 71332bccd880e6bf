#include "platform/path_data.h"

namespace pathedit {
namespace {

constexpr std::uint8_t base(std::uint8_t kind) { return kind & ~PT_CLOSEFIGURE; }

double cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }
double dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }
/// The angle between a and b is at most 120 degrees.
bool withinAThirdTurn(QPointF a, QPointF b)
{
    const double d = dot(a, b);
    return d >= 0 || 4 * d * d <= dot(a, a) * dot(b, b);
}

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

bool StrokesNearby(QPointF p0, QPointF c1, QPointF c2, QPointF end)
{
    QPointF legs[3];
    int n = 0;
    for (const QPointF d : {c1 - p0, c2 - c1, end - c2}) {
        if (!d.isNull()) legs[n++] = d;
    }
    if (n < 2) return true;
    if (!withinAThirdTurn(legs[0], legs[1])) return false;
    if (n == 2) return true;
    if (!withinAThirdTurn(legs[1], legs[2])) return false;
    const double first = cross(legs[0], legs[1]), second = cross(legs[1], legs[2]);
    // An S: the middle leg is the outermost, and each turn is within a third.
    if ((first > 0 && second < 0) || (first < 0 && second > 0)) return true;
    // Both turns one way: the outer legs are the first and the last, and the
    // turn between them is the sum, which must not come round past a half turn.
    const double sum = first + second, whole = cross(legs[0], legs[2]);
    if ((sum > 0 && whole < 0) || (sum < 0 && whole > 0)) return false;
    return withinAThirdTurn(legs[0], legs[2]);
}

void AppendToPainterPath(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                         std::int32_t count, bool closeAll)
{
    struct Writer {
        QPainterPath& path;
        void moveTo(QPointF p) { path.moveTo(p); }
        void lineTo(QPointF p) { path.lineTo(p); }
        void cubicTo(QPointF c1, QPointF c2, QPointF end) { AppendCurve(path, path.currentPosition(), c1, c2, end); }
        void close() { path.closeSubpath(); }
    } writer{path};
    path.reserve(path.elementCount() + count + 1);
    WalkPath(points, kinds, count, closeAll, writer);
}

}  // namespace pathedit
