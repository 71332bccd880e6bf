// What the clipboard holds, read as an outline for Paste, and a reason in the
// user's words when it holds none: a picture, nothing at all, or other data.
#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QSize>
#include <QString>

#include "svg/svg_reader.h"

namespace pathedit {

struct ClipboardOutline {
    SvgOutline outline;  ///< read when ok(); else its error is the reader's reason
    /// Empty when the clipboard held an SVG document or text (outline.error then
    /// says what was wrong with it); else the whole message: no outline to read.
    QString nothing;
    bool ok() const { return nothing.isEmpty() && outline.ok(); }
};

/// What the clipboard holds, taken on the GUI thread, so that it can be read on another.
struct ClipboardContents {
    bool svg = false;       ///< an image/svg+xml document, in `document`
    QByteArray document;
    QString text;           ///< its text, when it has no document
    bool image = false;     ///< it holds a picture
    bool empty = true;      ///< it holds no format at all
    bool hasText = false;   ///< it holds text, blank or not
};
ClipboardContents TakeClipboard(const QMimeData* data);

/// An image/svg+xml document first, else the text (an SVG document or bare
/// path data), read for a window of client size `client`.
ClipboardOutline ReadClipboardOutline(const ClipboardContents& contents, QSize client, const SvgProgress& progress = {});
ClipboardOutline ReadClipboardOutline(const QMimeData* data, QSize client);

}  // namespace pathedit
