// Which of Qt's own messages reach stderr: those a user can act on. Notes
// about the set-up that say nothing to the user stay out of the terminal.
#pragma once

#include <QString>
#include <QtGlobal>

namespace pathedit {

/// True for a message of Qt's that tells the user nothing: a runtime folder it
/// made up for itself, a font without tables for a script Qt falls back
/// from anyway. Fatal and critical messages always pass.
bool IsQuietQtMessage(QtMsgType type, const char* category, const QString& message);

}  // namespace pathedit
