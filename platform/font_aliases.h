// Font family aliases for the whole process, handed to fontconfig before Qt
// builds its font database.
#pragma once

#include <QByteArray>

namespace pathedit {

/// Adds a fontconfig configuration (XML text) to the current configuration.
/// Call before the application object exists. False if it did not parse.
bool LoadFontAliases(const QByteArray& fontconfigXml);

}  // namespace pathedit
