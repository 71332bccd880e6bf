/*
 * Turns clipboard data into an outline in two steps: a snapshot that pulls out the formats, then a
 * reading that works from the snapshot alone. An SVG document is tried first and non-blank text
 * after it; when there is neither, the result carries a message telling what was there instead.
 */
#include "ui/clipboard_outline.h"

#include <QCoreApplication>

namespace pathedit {

ClipboardContents TakeClipboard(const QMimeData* data)
{
    ClipboardContents c;
    // Without data the defaults stand, and their `empty` is true, so the reading reports an empty
    // clipboard.
    if (!data) return c;
    const QString svgType = QStringLiteral("image/svg+xml");
    c.svg = data->hasFormat(svgType);
    if (c.svg) c.document = data->data(svgType);
    c.hasText = data->hasText();
    if (!c.svg && c.hasText) c.text = data->text();
    c.image = data->hasImage();
    c.empty = data->formats().isEmpty();
    return c;
}

ClipboardOutline ReadClipboardOutline(const ClipboardContents& data, QSize client, const SvgProgress& progress)
{
    ClipboardOutline c;
    if (data.svg) {
        c.outline = ReadSvgDocument(data.document, client, progress);
        return c;
    }
    // Blank text falls through, so a picture with only spaces beside it is still reported as a
    // picture.
    if (!data.text.trimmed().isEmpty()) {
        c.outline = ReadSvgText(data.text, client, progress);
        // Text beside a picture is mostly its name or address: the picture is what was copied.
        if (!c.outline.ok() && !c.outline.cancelled && data.image)
            c.nothing = QCoreApplication::translate("Clipboard", "The clipboard holds a picture, not an outline.");
        return c;
    }
    if (data.image)
        c.nothing = QCoreApplication::translate("Clipboard", "The clipboard holds a picture, not an outline.");
    else if (data.empty)
        c.nothing = QCoreApplication::translate("Clipboard", "The clipboard is empty.");
    else if (data.hasText)
        c.nothing = QCoreApplication::translate("Clipboard", "The clipboard holds only blank text.");
    else
        c.nothing = QCoreApplication::translate("Clipboard", "The clipboard holds neither an SVG document nor text.");
    // No reader ran to fill in the error, so it takes the same message.
    c.outline.error = c.nothing;
    return c;
}

ClipboardOutline ReadClipboardOutline(const QMimeData* data, QSize client)
{
    return ReadClipboardOutline(TakeClipboard(data), client);
}

}  // namespace pathedit
