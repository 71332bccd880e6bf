/*
 * Loads Qt's catalogue and the program's own for a locale, installing the program's last because
 * Qt searches the newest translator first.
 */
#include "ui/translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace pathedit {

bool InstallTranslations(QCoreApplication& app, const QLocale& locale)
{
    auto* qt = new QTranslator(&app);  // the application owns its translators
    // Failing to load Qt's catalogue does not affect the result.
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    auto* ours = new QTranslator(&app);
    if (!ours->load(locale, QStringLiteral("pathedit"), QStringLiteral("_"), QStringLiteral(":/i18n"))) return false;
    return QCoreApplication::installTranslator(ours);
}

}  // namespace pathedit
