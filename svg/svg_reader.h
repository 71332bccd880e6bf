// SVG (a document, a file, or bare path data) read through Qt SVG into store form.
// GUI thread only: a read installs its own message handler for Qt SVG's warnings.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

#include "core/editor_state.h"

namespace pathedit {

/// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxSvgFileBytes = qint64{32} << 20;

struct SvgOutline {
    std::vector<TPoint> points;       ///< whole figures only, at most kPointCapacity
    std::vector<std::uint8_t> kinds;  ///< PT_MOVETO / PT_LINETO / PT_BEZIERTO, | PT_CLOSEFIGURE
    std::int32_t found = 0;           ///< points the document made before the store's limit
    bool leftOut = false;             ///< text or images were in it and are not taken
    QString error;                    ///< empty when read; else one sentence for the user, translated
    bool ok() const { return error.isEmpty(); }
};

/// A document's bytes. `client` is the window's client size, for placing a foreign document.
/// The document's view box maps 1:1 to pixels. Before Qt SVG sees it, it must be
/// well-formed XML with an <svg> root, declare no entities, nest at most 256 levels
/// (counting what <use> draws), draw at most a million elements, and hold no number
/// that is not finite or beyond ±2^31 in its coordinates and transforms; any warning
/// of Qt SVG's while it reads and draws is an error. Shapes arrive as move-to, line
/// and Bézier points, rounded to pixels; a figure whose last point is its first is
/// closed. A document of another program wholly outside the client area is moved
/// so that its top-left corner is at (40, 40); one this program wrote keeps its place.
SvgOutline ReadSvgDocument(const QByteArray& data, QSize client);
/// Clipboard or command-line text: an SVG document, or bare path data ("M 10 10 L 50 10 ...").
SvgOutline ReadSvgText(const QString& text, QSize client);
/// A file by path: missing, unreadable, a directory, over kMaxSvgFileBytes each get their error
/// (naming the path and the system's reason), else ReadSvgDocument.
SvgOutline ReadSvgFile(const QString& path, QSize client);
/// Puts a read outline into the store as generation does (StoreOutline).
void StoreSvgOutline(EditorState& s, const SvgOutline& outline);

}  // namespace pathedit
