// Marks the reader's pass over the XML writes into the document for Qt SVG,
// which reach our paint engine in drawing order as paths of a form no
// document can guess: where a clip path begins and ends, and which paths are
// the pieces of one long path.
#pragma once

#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <optional>

namespace pathedit {

enum class Mark : std::uint8_t {
    ClipBegin = 1,    ///< what follows is clipped; payload 1: the clip's units are the object's bounding box
    ClipContent = 2,  ///< what follows until ClipEnd is the clip's geometry
    ClipEnd = 3,      ///< the clip applies
    ShapeBegin = 4,   ///< the paths until ShapeEnd are pieces of one shape
    ShapeEnd = 5,
    FigureGoesOn = 6, ///< the next piece's first figure continues the last one
};

/// Drawn by the reader's own paths: a move-to at a point chosen at random for
/// each read, then a line to (mark, payload).
struct MarkKey {
    std::int32_t x = 0, y = 0;

    /// A key of the read: coordinates Qt SVG reads exactly, as no document has them.
    static MarkKey random();
    /// Path data of a mark.
    QString pathData(Mark mark, int payload = 0) const;
    /// The mark `path` (as Qt SVG hands it to the paint engine, untransformed) is, if it is one.
    std::optional<std::pair<Mark, int>> read(const QPainterPath& path) const;
};

/// The style of a mark's path: drawn whatever the document's style sheets say.
QString MarkStyle();

}  // namespace pathedit
