// SVG (a document, a file, or bare path data) read through Qt SVG into store
// form: the outline of what the document shows. Reads may run on any thread,
// several at once.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

#include "core/editor_state.h"
#include "svg/svg_prepass.h"

namespace pathedit {

/// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxSvgFileBytes = qint64{32} << 20;

struct SvgOutline {
    std::vector<TPoint> points;       ///< whole figures only, at most kPointCapacity
    std::vector<std::uint8_t> kinds;  ///< PT_MOVETO / PT_LINETO / PT_BEZIERTO, | PT_CLOSEFIGURE
    std::int32_t found = 0;           ///< points the document made before the store's limit
    bool leftOut = false;             ///< text or images were in it and are not taken
    bool text = false;                ///< text (or foreign content) left out
    bool images = false;              ///< images left out
    bool paint = false;               ///< gradients, patterns or filters: their shapes taken, the paint left out
    bool decorations = false;         ///< markers (arrowheads) left out
    int united = 0;                   ///< shapes united with others into their common outline
    int stroked = 0;                  ///< strokes turned into the outlines they cover
    bool cancelled = false;           ///< the progress callback stopped it; `error` says so
    QString error;                    ///< empty when read; else one sentence for the user, translated
    bool ok() const { return error.isEmpty(); }
};

/// A document's bytes. `client` is the window's client size, for placing a
/// foreign document, and the viewport of one that gives no size. Before Qt SVG
/// sees it, it must be well-formed XML with an <svg> root, declare no
/// entities, nest at most 256 levels (counting what <use> draws), draw at
/// most a million elements, and hold no number that is not finite or beyond
/// ±2^31 in its coordinates and transforms; it is then written again for Qt
/// SVG (PrepareSvg). A warning of Qt SVG's about paint only is said in
/// `paint`; any other is an error. The document's user space maps to its
/// pixels as browsers show it (width, height, view box); this program's own
/// documents map 1:1 and come back as they were written, fills only, figure
/// for figure. A foreign one comes as its silhouette (MakeSilhouette):
/// strokes as outlines, overlapping shapes united, points rounded to pixels;
/// a figure whose last point is its first is closed. One whose figures kept
/// (up to the store's capacity) lie wholly outside the client area is moved
/// so that their top-left corner is at (40, 40).
/// `progress` hears how far the read has come, and may cancel it.
SvgOutline ReadSvgDocument(const QByteArray& data, QSize client, const SvgProgress& progress = {});
/// Clipboard or command-line text: an SVG document, or bare path data ("M 10 10 L 50 10 ...").
SvgOutline ReadSvgText(const QString& text, QSize client, const SvgProgress& progress = {});
/// A file by path: missing, unreadable, a directory, over kMaxSvgFileBytes each get their error
/// (naming the path and the system's reason), else ReadSvgDocument.
SvgOutline ReadSvgFile(const QString& path, QSize client, const SvgProgress& progress = {});
/// Puts a read outline into the store as generation does (StoreOutline).
void StoreSvgOutline(EditorState& s, const SvgOutline& outline);

}  // namespace pathedit
