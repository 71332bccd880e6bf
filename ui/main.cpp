// Program entry: the options are read, then the application object creates
// the main window, opens the file given, and runs until the window closes.
// --help, --version, bad options and --export work without a display.
#include <QFileInfo>

#include <cstdio>

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/background_work.h"
#include "ui/command_line.h"
#include "ui/outline_export.h"
#include "ui/translations.h"

namespace {

// Only what needs no display: the answer in the user's language, then out.
int answerAndExit(const QStringList& arguments)
{
    int argc = 1;
    char name[] = "pathedit";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    pathedit::InstallTranslations(app);
    const pathedit::CommandLine options = pathedit::ParseCommandLine(arguments);
    std::fputs(qPrintable(options.message), options.exitCode == 0 ? stdout : stderr);
    return options.exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    const QStringList arguments = pathedit::ArgumentsOf(argc, argv);
    const pathedit::CommandLine options = pathedit::ParseCommandLine(arguments);
    if (!options.run) return answerAndExit(arguments);
    if (!options.exportPath.isEmpty()) return pathedit::RunExport(options);

    TApplication Application;
    Application.Initialize();
    Application.MainFormOnTaskBar = true;
    Application.CreateForm(Form1);
    Form1->SetOutlineText(options.text);
    if (options.familyGiven) Application.ReportMissingFamily(options.text);
    if (!options.file.isEmpty()) {
        // Before the window shows: the progress dialog, if the read takes long, has no window to wait on.
        const QSize client = Form1->size();
        const std::optional<pathedit::SvgOutline> read = pathedit::RunInBackground<pathedit::SvgOutline>(
            nullptr, QCoreApplication::translate("TForm1", "Reading “%1”…").arg(QFileInfo(options.file).fileName()),
            "readProgress", [&](const pathedit::WorkProgress& progress) {
                return pathedit::ReadSvgFile(options.file, client, progress);
            });
        if (!read) {
            std::fprintf(stderr, "pathedit: %s\n", qPrintable(QCoreApplication::translate("SvgReader", "The read was cancelled.")));
            return 2;
        }
        const pathedit::SvgOutline& outline = *read;
        if (!outline.ok()) {
            std::fprintf(stderr, "pathedit: %s\n", qPrintable(pathedit::FileProblem(options.file, outline.error)));
            return 2;
        }
        Form1->ShowFileAtStart(options.file, outline);
    }
    return Application.Run();
}
