// Path data longer than Qt SVG reads of one path, cut into pieces it reads
// whole: at move-tos where it can be, inside a figure only when one figure is
// that long. Only command letters and the count of numbers are looked at; the
// points where a piece starts come from Qt SVG itself, through `where`.
#pragma once

#include <QPointF>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace pathedit {

/// One piece: path data Qt SVG reads alone as the same figures.
struct PathPiece {
    QString d;
    bool goesOn = false;  ///< starts with "M f L c": its first figure continues the last one of the piece before
};

/// Where path data leaves off, as Qt SVG reads it: the start of its last figure, and the current point.
struct PathEnd {
    QPointF figureStart, current;
};
using PathEndOf = std::function<std::optional<PathEnd>(const QString& d)>;

/// How many elements Qt SVG's path for `d` has at most: a move-to, a line or
/// a close one each, a curve three, an arc up to twelve.
qsizetype PathElementsAtMost(QStringView d);

/// `d` in pieces of at most `maxElements` elements each, in order; `d` itself
/// when it fits. Nothing (and `why` set to the command) when a run of smooth
/// curves or arcs is too long to be cut, or `where` cannot tell a piece's end.
std::optional<std::vector<PathPiece>> SplitPathData(QStringView d, qsizetype maxElements, const PathEndOf& where,
                                                    QString& why);

}  // namespace pathedit
