// Which installed face draws a requested font family. The one place where a
// family missing from this machine is mapped to a substitute: a font file we
// ship first, then heavy faces the system may have.
#pragma once

#include <QString>
#include <QStringList>

namespace pathedit {

/// Loads the shipped substitute font files, from the first of `dirs` that has
/// each, as application fonts. Returns the families that loaded.
QStringList LoadBundledFonts(const QStringList& dirs);

/// The face chosen for a requested family and weight (100 .. 900).
struct FaceChoice {
    QString family;
    int weight = 400;
    bool substituted = false;  ///< the requested family is not installed
};

/// An installed face of the requested family when there is one; otherwise its
/// declared substitute, the first one present; otherwise the family as asked.
FaceChoice ChooseFace(const QString& family, int weight);

}  // namespace pathedit
