// SVG (a document, a file, or bare path data) read through Qt SVG into store
// form. Call from the GUI thread only: a read installs a message handler of
// its own for Qt SVG's warnings while it loads and renders.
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
SvgOutline ReadSvgDocument(const QByteArray& data, QSize client);
/// Clipboard or command-line text: an SVG document, or bare path data ("M 10 10 L 50 10 ...").
SvgOutline ReadSvgText(const QString& text, QSize client);
/// A file by path: missing, unreadable, a directory, over kMaxSvgFileBytes each get their error
/// (naming the path and the system's reason), else ReadSvgDocument.
SvgOutline ReadSvgFile(const QString& path, QSize client);
/// Puts a read outline into the store as generation does (StoreOutline).
void StoreSvgOutline(EditorState& s, const SvgOutline& outline);

}  // namespace pathedit
