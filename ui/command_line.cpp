/*
 * Turns the program's arguments into a CommandLine that holds either checked settings or a message
 * to stop with. ParseCommandLine lets Qt split the options, answers help and version, then checks
 * the file, the export, the scale and the text settings in that order; the first check to fail
 * decides the message. Nothing here prints, exits or opens a file: the outcome is only recorded in
 * run, exitCode and message. The --export and --scale checks both rely on ExportKindOf, so they
 * agree on what a path means.
 */
#include "ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "ui/png_export.h"

namespace pathedit {
namespace {

/// One line on stderr and status 2.
CommandLine failure(const QString& why)
{
    CommandLine c;
    c.run = false;
    c.exitCode = 2;
    c.message = QStringLiteral("pathedit: %1\n").arg(why);
    return c;
}

}  // namespace

ExportKind ExportKindOf(const QString& path)
{
    if (path == QLatin1String("-")) return ExportKind::Svg;
    // Only the last suffix counts, and its case does not: “logo.v2.PNG” gives “png”. An empty path
    // or one without a suffix ends as None.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) return ExportKind::Svg;
    if (suffix == QLatin1String("png")) return ExportKind::Png;
    if (suffix == QLatin1String("h") || suffix == QLatin1String("c")) return ExportKind::CArrays;
    return ExportKind::None;
}

// Puts the file's name before a problem unless the problem already has it in native separators:
// for a.svg, “denied” becomes “a.svg”: denied, while “cannot open a.svg” stays as it is.
QString FileProblem(const QString& file, const QString& problem)
{
    if (problem.contains(QDir::toNativeSeparators(file))) return problem;
    return QCoreApplication::translate("CommandLine", "“%1”: %2").arg(QDir::toNativeSeparators(file), problem);
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    // The program name at index 0 is kept, because QCommandLineParser::parse skips the first
    // entry.
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    // The help quotes its defaults from a fresh OutlineText, so a change of the defaults there
    // reaches the help too.
    const OutlineText defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Edit the outline points of a text with the mouse. The options set what Generate draws."));
    // Our own help and version options: Qt's help adds --help-all, about Qt
    // options that the program does not pass on.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("CommandLine", "Shows the version and exits."));
    const QCommandLineOption text(
        QStringLiteral("text"),
        QCoreApplication::translate("CommandLine", "The text to draw; a line feed starts a new line (default “%1”).")
            .arg(defaults.text),
        QCoreApplication::translate("CommandLine", "TEXT"));
    const QCommandLineOption font(
        QStringLiteral("font"),
        QCoreApplication::translate("CommandLine", "The font family to draw it in (default “%1”).").arg(defaults.family),
        QCoreApplication::translate("CommandLine", "FAMILY"));
    const QCommandLineOption size(
        QStringLiteral("size"),
        QCoreApplication::translate("CommandLine", "The size in points, %1 to %2 (default %3).")
            .arg(kMinPoints)
            .arg(kMaxPoints)
            .arg(defaults.points),
        QCoreApplication::translate("CommandLine", "POINTS"));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QCoreApplication::translate("CommandLine",
                                    "Writes the outline to FILE and exits, without a window: an SVG document for a "
                                    ".svg file, a PNG image for a .png file, C arrays for a .h or .c file; “-” "
                                    "writes the document to standard output. The outline is the one Generate "
                                    "makes, or that of the SVG file given."),
        QCoreApplication::translate("CommandLine", "FILE"));
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QCoreApplication::translate("CommandLine", "Pixels a unit of a PNG export, %1 to %2 (default 1).")
            .arg(kMinPngScale)
            .arg(kMaxPngScale),
        QCoreApplication::translate("CommandLine", "N"));
    parser.addOptions({help, version, text, font, size, exportTo, scale});
    parser.addPositionalArgument(QStringLiteral("FILE.svg"),
                                 QCoreApplication::translate("CommandLine", "An SVG file to open."),
                                 QStringLiteral("[FILE.svg]"));

    // Qt's own words for an option it does not know or a value it misses, and where the options are.
    if (!parser.parse(arguments))
        return failure(QCoreApplication::translate("CommandLine", "%1 “pathedit --help” lists the options.")
                           .arg(parser.errorText()));
    // Unlike failure(), this leaves exitCode at its default and puts no “pathedit:” before the
    // text.
    const auto answer = [](const QString& text) {
        CommandLine c;
        c.run = false;
        c.message = text;
        return c;
    };
    // Answered before the checks below, so “--help a.svg b.svg” still shows the help; an unknown
    // option beside --help has already failed in parse.
    if (parser.isSet(help)) return answer(parser.helpText());
    if (parser.isSet(version)) return answer(QStringLiteral("pathedit %1\n").arg(QStringLiteral(PATHEDIT_VERSION)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return failure(QCoreApplication::translate("CommandLine", "unexpected argument “%1”: one file at most.")
                           .arg(files.at(1)));

    CommandLine c;
    if (!files.isEmpty()) {
        c.file = files.constFirst();
        // An empty argument, such as a quoted shell variable that is unset, still counts as a
        // file. It is refused here because an empty c.file means below that no file was given.
        if (c.file.isEmpty()) return failure(QCoreApplication::translate("CommandLine", "the file name is empty."));
    }
    if (parser.isSet(exportTo)) {
        c.exportPath = parser.value(exportTo);
        if (c.exportPath.isEmpty())
            return failure(QCoreApplication::translate("CommandLine", "--export needs a file name, or “-”."));
        if (ExportKindOf(c.exportPath) == ExportKind::None)
            return failure(QCoreApplication::translate(
                               "CommandLine", "--export writes .svg, .png, .h or .c files, or “-”, not “%1”.")
                               .arg(c.exportPath));
        // They set what Generate draws, and the export of a file does not generate.
        for (const QCommandLineOption* o : {&text, &font, &size}) {
            // Refused only when a file is exported: “--export a.png b.svg --size 20” fails and
            // names --size, while “b.svg --size 20” without --export passes.
            if (!c.file.isEmpty() && parser.isSet(*o))
                return failure(QCoreApplication::translate(
                                   "CommandLine", "--%1 sets what Generate draws; an export of “%2” does not generate.")
                                   .arg(o->names().constFirst(), c.file));
        }
    }
    if (parser.isSet(scale)) {
        // Without --export the path is empty and its kind None, so this one test refuses a lone
        // --scale as well as one beside an .svg, .h or .c export.
        if (ExportKindOf(c.exportPath) != ExportKind::Png)
            return failure(
                QCoreApplication::translate("CommandLine", "--scale sets the size of a PNG export: --export FILE.png."));
        bool number = false;
        // The C locale reads “1.5” with a decimal point whatever the user's own locale is.
        const double value = QLocale::c().toDouble(parser.value(scale).trimmed(), &number);
        // The range is tested as “not inside” so that NaN is refused too: its comparisons are all
        // false, and a test for below or above the limits would let it through.
        if (!number || !(value >= kMinPngScale && value <= kMaxPngScale))
            return failure(QCoreApplication::translate("CommandLine", "--scale takes a number from %1 to %2, not “%3”.")
                               .arg(kMinPngScale)
                               .arg(kMaxPngScale)
                               .arg(parser.value(scale)));
        c.scale = value;
    }
    if (parser.isSet(text)) c.text.text = parser.value(text);
    // size() counts UTF-16 units, so an emoji outside the basic plane counts as two. A text of
    // exactly kMaxTextLength passes, and so does an empty one.
    if (c.text.text.size() > kMaxTextLength)
        return failure(QCoreApplication::translate("CommandLine", "the text has %1 characters; at most %2 can be drawn.")
                           .arg(c.text.text.size())
                           .arg(kMaxTextLength));
    if (parser.isSet(font)) {
        c.text.family = parser.value(font).trimmed();
        // Records that a family was asked for, which the name alone cannot show when it equals the
        // default.
        c.familyGiven = true;
        if (c.text.family.isEmpty())
            return failure(QCoreApplication::translate("CommandLine", "--font needs a family name."));
    }
    if (parser.isSet(size)) {
        bool number = false;
        // toInt refuses “12.5”, so a fraction gets the same message as a size out of range; both
        // limits themselves are accepted.
        const int points = parser.value(size).trimmed().toInt(&number);
        if (!number || points < kMinPoints || points > kMaxPoints)
            return failure(QCoreApplication::translate("CommandLine",
                                                       "--size takes a whole number of points from %1 to %2, not “%3”.")
                               .arg(kMinPoints)
                               .arg(kMaxPoints)
                               .arg(parser.value(size)));
        c.text.points = points;
    }
    return c;
}

}  // namespace pathedit
