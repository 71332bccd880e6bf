#include "platform/font_styles.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <tuple>

namespace pathedit {
namespace {

/// usWidthClass of the face's OS/2 table; 5 where it has none (Type 1 fonts).
int widthClass(const QRawFont& face)
{
    const QByteArray os2 = face.fontTable("OS/2");
    if (os2.size() < 8) return 5;
    const int width = qFromBigEndian<quint16>(os2.constData() + 6);
    return width >= 1 && width <= 9 ? width : 5;
}

}  // namespace

QList<FontStyle> FamilyStyles(const QString& family)
{
    QList<FontStyle> styles;
    for (const QString& name : QFontDatabase::styles(family)) {
        QFont font(family);
        font.setStyleName(name);
        const QRawFont face = QRawFont::fromFont(font);
        FontStyle s{name, QFontDatabase::weight(family, name), QFontDatabase::italic(family, name), 5};
        if (face.isValid() && face.styleName() == name) {
            s.weight = face.weight();
            // Qt counts an oblique face as not italic; for choosing, both slant.
            s.italic = face.style() != QFont::StyleNormal;
            s.width = widthClass(face);
        }
        styles.append(s);
    }
    const auto key = [](const FontStyle& s) { return std::tuple(s.width != 5, s.width, s.weight, s.italic); };
    std::stable_sort(styles.begin(), styles.end(),
                     [&key](const FontStyle& a, const FontStyle& b) { return key(a) < key(b); });
    return styles;
}

}  // namespace pathedit
