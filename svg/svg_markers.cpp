/*
 * Makes and recognises marks: pathData writes key, mark and payload as a two-point path, and read
 * takes mark and payload back from a path whose start matches the key.
 */
#include "svg/svg_markers.h"

#include <QRandomGenerator>

namespace pathedit {

MarkKey MarkKey::random()
{
    // Nine digits: Qt SVG reads them exactly, and ±2^31 is the documents' own bound.
    MarkKey k;
    k.x = 100000000 + static_cast<std::int32_t>(QRandomGenerator::global()->bounded(800000000));
    k.y = 100000000 + static_cast<std::int32_t>(QRandomGenerator::global()->bounded(800000000));
    return k;
}

QString MarkKey::pathData(Mark mark, int payload) const
{
    return QStringLiteral("M %1 %2 L %3 %4").arg(x).arg(y).arg(static_cast<int>(mark)).arg(payload);
}

std::optional<std::pair<Mark, int>> MarkKey::read(const QPainterPath& path) const
{
    if (path.elementCount() != 2) return std::nullopt;
    const QPainterPath::Element a = path.elementAt(0), b = path.elementAt(1);
    // Exact comparison works because a double holds every int32 value.
    if (!a.isMoveTo() || !b.isLineTo() || a.x != x || a.y != y) return std::nullopt;
    const int mark = static_cast<int>(b.x);
    // Refuses fractions such as 1.5; the bounds must follow the values of Mark.
    if (b.x != mark || mark < 1 || mark > 6) return std::nullopt;
    return std::pair{static_cast<Mark>(mark), static_cast<int>(b.y)};
}

QString MarkStyle()
{
    // Fill and visibility are inherited, so they are set here against what a surrounding group
    // says.
    return QStringLiteral("fill:#000;fill-opacity:1;fill-rule:nonzero;stroke:none;opacity:1;visibility:visible;display:inline");
}

}  // namespace pathedit
