// The user interface in the system's language: our own strings from the
// translations built into the program, Qt's own dialogs from Qt's.
#pragma once

#include <QCoreApplication>
#include <QLocale>

namespace pathedit {

/// Installs the translators for `locale` into `app`, which owns them. English,
/// the source language, needs none. Returns whether ours was found.
bool InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

}  // namespace pathedit
