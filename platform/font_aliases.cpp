/*
 * Sets up font aliases in two steps: LoadFontAliases merges XML into fontconfig's current
 * configuration, and AliasMissingFamily later runs a family through that configuration and
 * registers the installed face it finds with Qt.
 */
#include "platform/font_aliases.h"

#include <QFontDatabase>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

#include <fontconfig/fontconfig.h>

namespace pathedit {

bool LoadFontAliases(const QByteArray& fontconfigXml)
{
    // Brings in the default configuration first, so that the XML adds to it.
    if (!FcInit()) return false;
    return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                          reinterpret_cast<const FcChar8*>(fontconfigXml.constData()),
                                          FcTrue) == FcTrue;
}

QString AliasMissingFamily(const QString& family)
{
    // Not hasFamily: that one follows fontconfig's aliases itself.
    const QStringList installed = QFontDatabase::families();
    if (family.isEmpty() || installed.contains(family, Qt::CaseInsensitive)) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    // Only the configured substitutions: the families that aliases prepend
    // come before the one asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    QString face;
    FcChar8* candidate = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &candidate) == FcResultMatch; ++i) {
        const QString found = QString::fromUtf8(reinterpret_cast<const char*>(candidate));
        // For a list of A, B, C with B asked for, only A is considered; if B comes first, the
        // result is empty.
        if (found == family) break;  // what follows is generic fallback
        if (installed.contains(found, Qt::CaseInsensitive)) {
            face = found;
            break;
        }
    }
    // The pattern owns the candidate strings, so the face was copied into a QString before this.
    FcPatternDestroy(pattern);
    if (!face.isEmpty()) QPlatformFontDatabase::registerAliasToFontFamily(face, family);
    return face;
}

}  // namespace pathedit
