#include "ui/application.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include "platform/font_aliases.h"
#include "platform/font_substitutes.h"
#include "platform/display_check.h"
#include "resources/icons/app_icon.h"
#include "ui/form_properties.h"
#include "ui/text_font_dialog.h"
#include "ui/translations.h"
#include "ui/window_placement.h"

namespace {

// Qt gets only the program name; the program reads its own options.
int gArgc = 1;
char gProgramName[] = "pathedit";
char* gArgv[] = {gProgramName, nullptr};

// Messages from Qt, such as the one it gives when the display goes away,
// name the program they come from.
void printMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "pathedit: %s\n", qPrintable(message));
}

void loadFontConfiguration()
{
    QFile conf(QStringLiteral(":/fontconfig/pathedit-fonts.conf"));
    if (!conf.open(QIODevice::ReadOnly) || !pathedit::LoadFontAliases(conf.readAll()))
        std::fprintf(stderr, "pathedit: the font configuration did not load; captions use a fallback face\n");
}

}  // namespace

TApplication::TApplication()
{
    qInstallMessageHandler(printMessage);
    if (const auto problem = pathedit::DisplayProblem()) {
        std::fprintf(stderr, "pathedit: %s\n", problem->c_str());
        std::exit(EXIT_FAILURE);
    }
    // Window, button and font pixel sizes stay as the form gives them at any
    // screen resolution; only the generated outline follows the dpi.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Before the application object exists, so Qt's font database sees it.
    loadFontConfiguration();
    FApplication = std::make_unique<QApplication>(gArgc, gArgv);
    pathedit::InstallTranslations(*FApplication);
}

TApplication::~TApplication()
{
    FMainForm.reset();  // the window goes before the application object
}

void TApplication::Initialize()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("pathedit"));
    QGuiApplication::setWindowIcon(pathedit::AppIcon());
    const QString exe = QCoreApplication::applicationDirPath();
    pathedit::LoadBundledFonts({QDir(exe).filePath(QStringLiteral("fonts")),
                                QDir(exe).filePath(QStringLiteral("../share/pathedit/fonts"))});
}

void TApplication::ReportMissingFamily(const pathedit::OutlineText& text)
{
    const QString note = pathedit::MissingFamilyNote(text);
    if (!note.isEmpty()) std::fprintf(stderr, "pathedit: %s\n", qPrintable(note));
}

int TApplication::Run()
{
    if (!FMainForm) return EXIT_FAILURE;
    const pathedit::FormProperties form = pathedit::ReadFormProperties(*FMainForm);
    // Qt's font table is built at the alias's first look-up, a few
    // milliseconds; done while the window manager answers the frame request.
    QWidget& window = *FMainForm;
    const auto captionFace = [&window] { pathedit::AliasMissingFamily(window.font().family()); };
    if (form.centerOnScreen)
        pathedit::PlaceCentered(window, captionFace);
    else
        captionFace();
    FMainForm->show();
    return QApplication::exec();
}
