#include "svg/svg_reader.h"

#include "core/path_store.h"

namespace pathedit {

SvgOutline ReadSvgDocument(const QByteArray&, QSize)
{
    SvgOutline out;
    out.error = QStringLiteral("Not read yet.");
    return out;
}

SvgOutline ReadSvgText(const QString& text, QSize client) { return ReadSvgDocument(text.toUtf8(), client); }

SvgOutline ReadSvgFile(const QString&, QSize client) { return ReadSvgDocument({}, client); }

void StoreSvgOutline(EditorState& s, const SvgOutline& outline)
{
    StoreOutline(s, static_cast<std::int32_t>(outline.points.size()), outline.points.data(), outline.kinds.data());
}

}  // namespace pathedit
