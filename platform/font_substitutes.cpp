#include "platform/font_substitutes.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>

#include <algorithm>

namespace pathedit {
namespace {

struct Fallback {
    const char* family;
    int weight;
};

struct Substitute {
    const char* requested;
    const char* file;          ///< shipped with the program
    const char* fileFamily;    ///< the family that file provides
    Fallback fallbacks[2];     ///< installed faces to try when the file is missing
};

// Archivo Black (SIL OFL) is a very heavy, wide grotesque of the same kind as
// Arial Black. Without it, a black weight of a common sans keeps the letters heavy.
constexpr Substitute kSubstitutes[] = {
    {"Arial Black", "ArchivoBlack-Regular.ttf", "Archivo Black",
     {{"Inter", 900}, {"Noto Sans", 900}}},
};

/// A face of `family` is installed: Qt lists a family that two foundries
/// provide once for each, as "Nimbus Roman [UKWN]" and "Nimbus Roman [urw]".
bool installed(const QString& family)
{
    const QString withFoundry = family + QLatin1String(" [");
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&](const QString& f) {
        return f.compare(family, Qt::CaseInsensitive) == 0 ||
               (f.startsWith(withFoundry, Qt::CaseInsensitive) && f.endsWith(QLatin1Char(']')));
    });
}

}  // namespace

QStringList LoadBundledFonts(const QStringList& dirs)
{
    QStringList loaded;
    for (const Substitute& s : kSubstitutes) {
        for (const QString& dir : dirs) {
            const QString path = QDir(dir).filePath(QString::fromLatin1(s.file));
            if (!QFileInfo::exists(path)) continue;
            const int id = QFontDatabase::addApplicationFont(path);
            if (id >= 0) {
                loaded += QFontDatabase::applicationFontFamilies(id);
                break;
            }
        }
    }
    return loaded;
}

FaceChoice ChooseFace(const QString& family, int weight)
{
    if (installed(family)) return {family, weight, false};
    for (const Substitute& s : kSubstitutes) {
        if (family.compare(QLatin1String(s.requested), Qt::CaseInsensitive) != 0) continue;
        if (installed(QString::fromLatin1(s.fileFamily)))
            return {QString::fromLatin1(s.fileFamily), weight, true};
        for (const Fallback& f : s.fallbacks) {
            if (installed(QString::fromLatin1(f.family)))
                return {QString::fromLatin1(f.family), f.weight, true};
        }
    }
    return {family, weight, false};
}

QFont FontForFace(const QString& family, int weight, bool italic, int pixelSize, const QString& style)
{
    const FaceChoice face = ChooseFace(family, weight);
    QFont q(face.family);
    q.setPixelSize(std::max(pixelSize, 1));
    q.setWeight(static_cast<QFont::Weight>(std::clamp(face.weight, 1, 1000)));
    q.setItalic(italic);
    // Weight and slant alone cannot tell Condensed from Book; a substitute has styles of its own.
    if (!face.substituted && !style.isEmpty()) q.setStyleName(style);
    // Outlines and advances from the design, not fitted to the pixel grid, so
    // every run gives the same figures.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

FaceResolution ResolveFace(const QString& family, int weight, bool italic, const QString& style)
{
    // Any size picks the same face; the design of a scalable face has no other.
    const QRawFont face = QRawFont::fromFont(FontForFace(family, weight, italic, 12, style));
    // The face keeps the family as it was asked for; name it as installed.
    QString used = face.familyName();
    for (const QString& f : QFontDatabase::families()) {
        if (f.compare(used, Qt::CaseInsensitive) == 0) {
            used = f;
            break;
        }
    }
    // Named as the user knows it, without the foundry Qt adds to tell two apart.
    const qsizetype foundry = used.lastIndexOf(QLatin1String(" ["));
    if (foundry > 0 && used.endsWith(QLatin1Char(']'))) used.truncate(foundry);
    return {family, used, face.styleName(), installed(family)};
}

}  // namespace pathedit
