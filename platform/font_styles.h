// A family's styles as its faces describe them (width, weight, slant), in
// the order a font lists them: normal width first, then narrow to wide, each
// light to heavy, upright before slanted.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace pathedit {

struct FontStyle {
    QString name;              ///< the face's style name, e.g. "Condensed Bold"
    std::int32_t weight = 400; ///< 1 .. 1000
    bool italic = false;       ///< italic or oblique
    int width = 5;             ///< OpenType width class, 1 (ultra-condensed) .. 9; 5 is normal
};

/// The installed styles of `family`, in that order; empty when it has none.
QList<FontStyle> FamilyStyles(const QString& family);

}  // namespace pathedit
