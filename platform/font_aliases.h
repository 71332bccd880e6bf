// Font family aliases for the whole process: handed to fontconfig before Qt
// builds its font database, and told to Qt's own table once it has one.
#pragma once

#include <QByteArray>
#include <QString>

namespace pathedit {

/// Adds a fontconfig configuration (XML text) to the current configuration.
/// Call before the application object exists. False if it did not parse.
bool LoadFontAliases(const QByteArray& fontconfigXml);

/// When `family` is not installed, names it in Qt's font table as another
/// name of the installed face that fontconfig's aliases put first for it.
/// Qt looks a family up in its own table before it asks fontconfig; for a
/// family that only an alias knows, it would otherwise search fontconfig's
/// fallbacks at the first text (FcFontSort, about 1.5 ms) to reach the same
/// face. Call once the application object exists. Returns the face named,
/// or an empty string when nothing was done.
QString AliasMissingFamily(const QString& family);

}  // namespace pathedit
