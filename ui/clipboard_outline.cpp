#include "ui/clipboard_outline.h"

#include <QCoreApplication>

namespace pathedit {

ClipboardOutline ReadClipboardOutline(const QMimeData* data, QSize client)
{
    ClipboardOutline c;
    const QString svgType = QStringLiteral("image/svg+xml");
    if (data && data->hasFormat(svgType)) {
        c.outline = ReadSvgDocument(data->data(svgType), client);
        return c;
    }
    const QString text = data && data->hasText() ? data->text() : QString();
    if (!text.trimmed().isEmpty()) {
        c.outline = ReadSvgText(text, client);
        // Text beside a picture is mostly its name or address: the picture is what was copied.
        if (!c.outline.ok() && data->hasImage())
            c.nothing = QCoreApplication::translate("Clipboard", "The clipboard holds a picture, not an outline.");
        return c;
    }
    if (data && data->hasImage())
        c.nothing = QCoreApplication::translate("Clipboard", "The clipboard holds a picture, not an outline.");
    else if (!data || data->formats().isEmpty())
        c.nothing = QCoreApplication::translate("Clipboard", "The clipboard is empty.");
    else if (data->hasText())
        c.nothing = QCoreApplication::translate("Clipboard", "The clipboard holds only blank text.");
    else
        c.nothing = QCoreApplication::translate("Clipboard", "The clipboard holds neither an SVG document nor text.");
    c.outline.error = c.nothing;
    return c;
}

}  // namespace pathedit
