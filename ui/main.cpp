// Program entry: the options are read, then the application object creates
// the main window, opens the file given, and runs until the window closes.
// --help, --version, bad options and --export work without a display.
#include <cstdio>

#include "ui/Unit1.h"
#include "ui/application.h"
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
        const pathedit::SvgOutline outline = pathedit::ReadSvgFile(options.file, Form1->size());
        if (!outline.ok()) {
            std::fprintf(stderr, "pathedit: %s\n", qPrintable(pathedit::FileProblem(options.file, outline.error)));
            return 2;
        }
        Form1->ShowFileAtStart(options.file, outline);
    }
    return Application.Run();
}
