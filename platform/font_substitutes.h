// Which installed face draws a requested font family. The one place where a
// family missing from this machine is mapped to a substitute: a font file we
// ship first, then heavy faces the system may have.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace pathedit {

/// Loads the shipped substitute font files, from the first of `dirs` that has
/// each, as application fonts. Returns the families that loaded.
QStringList LoadBundledFonts(const QStringList& dirs);

/// The face chosen for a requested family and weight (1 .. 1000).
struct FaceChoice {
    QString family;
    int weight = 400;
    bool substituted = false;  ///< the requested family is not installed
};

/// An installed face of the requested family when there is one; otherwise its
/// declared substitute, the first one present; otherwise the family as asked.
FaceChoice ChooseFace(const QString& family, int weight);

/// The font text is drawn with for a requested face: the chosen face at
/// `pixelSize`, unhinted and without kerning; `style`, when given, names the
/// face of an installed family (its width included), else weight and slant pick it.
QFont FontForFace(const QString& family, int weight, bool italic, int pixelSize, const QString& style = {});

/// Which face draws a requested family, to tell the user.
struct FaceResolution {
    QString requested;
    QString used;            ///< the family of the face that draws the text's own letters
    QString style;           ///< that face's style name, e.g. "Bold"
    bool installed = false;  ///< the requested family is installed as such
};

/// Whether `family` is installed and, either way, the face Qt's font table
/// gives FontForFace for it (after our declared substitutes and the aliases
/// fontconfig knows). Characters that face lacks come from fallback faces.
FaceResolution ResolveFace(const QString& family, int weight, bool italic, const QString& style = {});

}  // namespace pathedit
