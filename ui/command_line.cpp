/*
 * Turns the program's arguments into one CommandLine value that tells the caller whether to go on,
 * with what text, file and export target, or what message and exit code to end with. ArgumentsOf
 * decodes the raw arguments, and ParseCommandLine runs them through a QCommandLineParser and
 * checks the values in turn. The first problem found ends the parse through failure(), so one
 * message is reported at a time. Nothing here prints or exits: acting on the result is left to the
 * caller.
 */
#include "ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace pathedit {
namespace {

// Builds the result for bad input: no run, exit code 2, and `why` as a full line followed by a
// hint at --help.
CommandLine failure(const QString& why)
{
    CommandLine c;
    c.run = false;
    c.exitCode = 2;
    c.message = QStringLiteral("pathedit: %1\n").arg(why) +
                QCoreApplication::translate("CommandLine", "Try “pathedit --help” for the options.") +
                QLatin1Char('\n');
    return c;
}

}  // namespace

// Keeps argv[0] as the first element, because QCommandLineParser::parse takes that one for the
// program name and skips it.
QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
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
    // A value name as the last argument is what makes an option take a value. The default is only
    // quoted in the description, not given to the parser, so the code below must ask isSet before
    // it reads value().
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
                                    "Writes the outline to FILE and exits, without a window: C arrays for a .h or .c "
                                    "file, else an SVG document; “-” writes the document to standard output. The "
                                    "outline is the one Generate makes, or that of the SVG file given."),
        QCoreApplication::translate("CommandLine", "FILE"));
    parser.addOptions({help, version, text, font, size, exportTo});
    // This only feeds the help text; the parser accepts any number of positional arguments, so the
    // count is checked below.
    parser.addPositionalArgument(QStringLiteral("FILE.svg"),
                                 QCoreApplication::translate("CommandLine", "An SVG file to open."),
                                 QStringLiteral("[FILE.svg]"));

    // parse() returns false on an unknown option or a missing value, where process() would print
    // and exit by itself.
    if (!parser.parse(arguments)) return failure(parser.errorText());
    // Help and version also end the program, but exitCode keeps its default, unlike in failure().
    const auto answer = [](const QString& text) {
        CommandLine c;
        c.run = false;
        c.message = text;
        return c;
    };
    // Answered before any value is checked: “--help --size x” shows the help, while an unknown
    // option beside --help has already failed above.
    if (parser.isSet(help)) return answer(parser.helpText());
    if (parser.isSet(version)) return answer(QStringLiteral("pathedit %1\n").arg(QStringLiteral(PATHEDIT_VERSION)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return failure(QCoreApplication::translate("CommandLine", "unexpected argument “%1”: one file at most.")
                           .arg(files.at(1)));

    CommandLine c;
    if (!files.isEmpty()) {
        c.file = files.constFirst();
        if (c.file.isEmpty()) return failure(QCoreApplication::translate("CommandLine", "the file name is empty."));
    }
    if (parser.isSet(exportTo)) {
        c.exportPath = parser.value(exportTo);
        if (c.exportPath.isEmpty())
            return failure(QCoreApplication::translate("CommandLine", "--export needs a file name, or “-”."));
    }
    if (parser.isSet(text)) c.text.text = parser.value(text);
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    if (c.text.text.size() > kMaxTextLength)
        return failure(QCoreApplication::translate("CommandLine", "the text has %1 characters; at most %2 can be drawn.")
                           .arg(c.text.text.size())
                           .arg(kMaxTextLength));
    if (parser.isSet(font)) {
        // Trimmed before the check, so a name of blanks alone is refused as empty.
        c.text.family = parser.value(font).trimmed();
        c.familyGiven = true;
        if (c.text.family.isEmpty())
            return failure(QCoreApplication::translate("CommandLine", "--font needs a family name."));
    }
    if (parser.isSet(size)) {
        bool number = false;
        // toInt refuses fractions and trailing letters: “ 12 ” gives 12, but “12.5” and “12pt”
        // leave `number` false.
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
