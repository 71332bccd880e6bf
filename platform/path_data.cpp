#include "platform/path_data.h"

namespace pathedit {
namespace {

struct Leg {
    double x, y;
};
double cross(Leg a, Leg b) { return a.x * b.y - a.y * b.x; }
double dot(Leg a, Leg b) { return a.x * b.x + a.y * b.y; }
/// The angle between a and b is at most 120 degrees.
bool withinAThirdTurn(Leg a, Leg b)
{
    const double d = dot(a, b);
    return d >= 0 || 4 * d * d <= dot(a, a) * dot(b, b);
}

}  // namespace

bool StrokesNearby(QPointF p0, QPointF c1, QPointF c2, QPointF end)
{
    const Leg all[3] = {{c1.x() - p0.x(), c1.y() - p0.y()}, {c2.x() - c1.x(), c2.y() - c1.y()},
                        {end.x() - c2.x(), end.y() - c2.y()}};
    // Most curves, glyphs' all: no two legs more than a right angle apart.
    if (dot(all[0], all[1]) >= 0 && dot(all[1], all[2]) >= 0 && dot(all[0], all[2]) >= 0) return true;
    Leg legs[3];
    int n = 0;
    for (const Leg& d : all) {
        if (d.x != 0 || d.y != 0) legs[n++] = d;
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

namespace {

template <class Place>
void appendPlaced(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds, std::int32_t count,
                  bool closeAll, Place&& place)
{
    struct Writer {
        QPainterPath& path;
        QPointF start = {}, current = {};
        void moveTo(QPointF p)
        {
            path.moveTo(p);
            start = current = p;
        }
        void lineTo(QPointF p)
        {
            path.lineTo(p);
            current = p;
        }
        void cubicTo(QPointF c1, QPointF c2, QPointF end)
        {
            AppendCurve(path, current, c1, c2, end);
            current = end;
        }
        void close()
        {
            path.closeSubpath();
            current = start;
        }
    } writer{path};
    path.reserve(path.elementCount() + count + 1);
    WalkPath(points, kinds, count, closeAll, writer, place);
}

}  // namespace

void AppendToPainterPath(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                         std::int32_t count, bool closeAll)
{
    appendPlaced(path, points, kinds, count, closeAll,
                 [](TPoint p) { return QPointF(static_cast<qreal>(p.X), static_cast<qreal>(p.Y)); });
}

void AppendScaledToPainterPath(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                               std::int32_t count, bool closeAll, double scale)
{
    appendPlaced(path, points, kinds, count, closeAll, ScaledPlace{scale});
}

}  // namespace pathedit
