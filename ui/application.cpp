#include "ui/application.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/font_aliases.h"
#include "platform/font_substitutes.h"
#include "platform/display_check.h"
#include "resources/icons/app_icon.h"
#include "ui/form_properties.h"
#include "ui/qt_messages.h"
#include "ui/text_font_dialog.h"
#include "ui/translations.h"
#include "ui/window_placement.h"

namespace {

// Qt gets the program name and the platform; the program reads its own options.
char gProgramName[] = "pathedit";
char gPlatformOption[] = "-platform";

// While Qt starts its platform, and while it makes the first window there,
// what it says waits: should it give up, one line of ours replaces its abort
// and the warnings that led there. Qt's message handler is a plain function,
// so it finds the start in progress through this pointer, set only while one
// lives on the stack.
class StartingPlatform;
StartingPlatform* gStarting = nullptr;

class StartingPlatform {
public:
    explicit StartingPlatform(std::string platform) : platform_(std::move(platform)) { gStarting = this; }
    ~StartingPlatform()
    {
        gStarting = nullptr;
        for (const QString& message : std::as_const(held_)) std::fprintf(stderr, "pathedit: %s\n", qPrintable(message));
    }
    StartingPlatform(const StartingPlatform&) = delete;
    StartingPlatform& operator=(const StartingPlatform&) = delete;

    void hold(const QString& message) { held_ << message; }
    const std::string& platform() const { return platform_; }

private:
    std::string platform_;
    QStringList held_;
};

// Messages from Qt, such as the one it gives when the display goes away,
// name the program they come from; those that say nothing to the user stay out.
void printMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (pathedit::IsQuietQtMessage(type, context.category, message)) return;
    if (gStarting) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "pathedit: Qt could not start on the platform '%s': %s\n",
                         gStarting->platform().c_str(), qPrintable(message));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);  // half made, Qt's objects must not be torn down
        }
        gStarting->hold(message);
        return;
    }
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
    const pathedit::PlatformChoice choice = pathedit::ChoosePlatform();
    if (choice.platform.empty()) {
        std::fprintf(stderr, "pathedit: %s\n", choice.problem.c_str());
        std::exit(EXIT_FAILURE);
    }
    // Qt starts on the platform the check found working, so it never tries
    // one that fails first (a stale WAYLAND_DISPLAY) and says so.
    FPlatform = choice.platform;
    FArguments = {gProgramName, gPlatformOption, FPlatform.data(), nullptr};
    FArgumentCount = 3;
    // Window, button and font pixel sizes stay as the form gives them at any
    // screen resolution; only the generated outline follows the dpi.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Before the application object exists, so Qt's font database sees it.
    loadFontConfiguration();
    {
        const StartingPlatform starting(FPlatform);
        FApplication = std::make_unique<QApplication>(FArgumentCount, FArguments.data());
    }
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
    {
        // Placing the window makes its native window, where some platforms
        // (vnc with a screen it cannot set up) give up.
        const StartingPlatform starting(FPlatform);
        if (form.centerOnScreen)
            pathedit::PlaceCentered(window, captionFace);
        else
            captionFace();
        FMainForm->show();
    }
    const int status = QApplication::exec();
    // Once the window has closed there is nothing left to keep: files went
    // through QSaveFile, and a Wayland clipboard goes with the process anyway.
    // Qt 6.4's Wayland display, torn down, now and then waits for ever on its
    // event thread, and the program would stay behind its closed window.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
