// The form's own title, the same in every language: the window's before any
// file is named, and that of its messages and dialogs.
#pragma once

#include <QString>

namespace pathedit {

inline QString FormTitle() { return QStringLiteral("パスデータの編集"); }

}  // namespace pathedit
