// The options: what Generate draws, their bounds, and the answers that end
// the program before any window.
#include <gtest/gtest.h>

#include "ui/command_line.h"
#include "ui/qt_messages.h"

namespace {

using pathedit::CommandLine;
using pathedit::ParseCommandLine;

// Puts the program's name in front, as in a real argument list, so that a test names only what
// follows it. The list is taken by value, so the caller's own stays as it was.
CommandLine parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("pathedit"));
    return ParseCommandLine(arguments);
}

// Besides the drawn text, this pins that familyGiven stays false, which tells the default family
// from the same family asked for by name.
TEST(CommandLine, WithoutOptionsGenerateDrawsTheDefault)
{
    const CommandLine c = parse({});
    EXPECT_TRUE(c.run);
    // Comparing with a default-made OutlineText would pass whatever its defaults were; the
    // literals below pin the values themselves.
    EXPECT_EQ(c.text, pathedit::OutlineText{});
    EXPECT_EQ(c.text.text, QStringLiteral("TOLVAN"));
    EXPECT_EQ(c.text.family, QStringLiteral("Arial Black"));
    EXPECT_EQ(c.text.points, 100);
    EXPECT_FALSE(c.familyGiven);
}

// Takes both ways of giving a value, "--font=X" and "--size X", and the accepted side of each
// bound: sizes 1 and 1000 and a text of exactly kMaxTextLength characters. One step past each
// upper bound is refused in the next test.
TEST(CommandLine, OptionsSetTextFamilyAndSize)
{
    // The text mixes scripts and holds a line break; both must come through unchanged.
    const CommandLine c = parse({"--text", "日本語\nالعربية", "--font=DejaVu Sans", "--size", "1000"});
    ASSERT_TRUE(c.run) << c.message.toStdString();
    EXPECT_EQ(c.text.text, QStringLiteral("日本語\nالعربية"));
    EXPECT_EQ(c.text.family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(c.text.points, 1000);
    EXPECT_TRUE(c.familyGiven);
    // An empty text is allowed, unlike a blank family, which the table below refuses.
    EXPECT_TRUE(parse({"--text", ""}).run) << "an empty text is an empty outline";
    EXPECT_TRUE(parse({"--size", "1"}).run);
    EXPECT_TRUE(parse({"--text", QString(pathedit::kMaxTextLength, QLatin1Char('a'))}).run);
}

// Each row must give run false, status 2 and a message holding the fragment in `says`, mostly the
// offending value or the allowed range, so that a refusal for some other reason does not pass.
TEST(CommandLine, BadValuesAreRefusedWithAMessageAndStatusTwo)
{
    struct Case { const char* name; QStringList arguments; const char* says; };
    // Numbers stand just outside their bounds: 0 and 1001 for 1 to 1000, 0.09 and 16.01 for 0.1 to
    // 16. "nan" has its own row because Qt reads it as a number, and a NaN is neither below 0.1
    // nor above 16, so a check of those two alone would let it pass. The text row also ties
    // kMaxTextLength to the 100000 in its message.
    const Case cases[] = {
        {"size zero", {"--size", "0"}, "from 1 to 1000"},
        {"size too big", {"--size", "1001"}, "from 1 to 1000"},
        {"size with a fraction", {"--size", "12.5"}, "“12.5”"},
        {"size not a number", {"--size", "big"}, "“big”"},
        {"size missing", {"--size"}, "Missing value"},
        {"text too long", {"--text", QString(pathedit::kMaxTextLength + 1, QLatin1Char('a'))}, "at most 100000"},
        {"empty family", {"--font", " "}, "family name"},
        {"unknown option", {"--colour", "red"}, "Unknown option"},
        {"a second file", {"a.svg", "b.svg"}, "unexpected argument “b.svg”"},
        {"an empty file name", {""}, "file name is empty"},
        {"export without a name", {"--export", ""}, "--export needs a file name"},
        {"export of another kind", {"--export", "out.txt"}, "not “out.txt”"},
        {"export without an extension", {"--export", "out"}, "not “out”"},
        {"export of a file with a text", {"a.svg", "--export", "o.svg", "--text", "H"}, "--text sets what Generate"},
        {"export of a file with a font", {"--font", "Inter", "a.svg", "--export", "o.png"}, "of “a.svg” does not"},
        {"export of a file with a size", {"a.svg", "--size", "9", "--export", "o.h"}, "--size sets"},
        {"scale without an export", {"--scale", "2"}, "--scale sets the size of a PNG export"},
        {"scale of an SVG export", {"--export", "o.svg", "--scale", "2"}, "PNG export"},
        {"scale below 0.1", {"--export", "o.png", "--scale", "0.09"}, "from 0.1 to 16, not “0.09”"},
        {"scale above 16", {"--export", "o.png", "--scale", "16.01"}, "from 0.1 to 16"},
        {"scale not a number", {"--export", "o.png", "--scale", "nan"}, "“nan”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine r = parse(c.arguments);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("pathedit: "))) << r.message.toStdString();
        // The fragments hold curly quotes, so they are read as UTF-8; read as Latin-1 they would
        // match nothing.
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << r.message.toStdString();
    }
}

// Text options given with a file are refused only when there is also an export; with a window, as
// with "--size 50" here, they are kept for Generate.
TEST(CommandLine, AFileToOpenAndAnExportTarget)
{
    const CommandLine c = parse({"drawing.svg", "--export", "out.h"});
    ASSERT_TRUE(c.run) << c.message.toStdString();
    EXPECT_EQ(c.file, QStringLiteral("drawing.svg"));
    EXPECT_EQ(c.exportPath, QStringLiteral("out.h"));
    const CommandLine window = parse({"--size", "50", "drawing.svg"});
    ASSERT_TRUE(window.run) << "with a window, Generate draws what the options say";
    EXPECT_EQ(window.text.points, 50);
    const CommandLine plain = parse({});
    EXPECT_TRUE(plain.file.isEmpty());
    EXPECT_TRUE(plain.exportPath.isEmpty()) << "without --export the window opens";
    // A lone "-" is a value here, not an option, and reaches exportPath as it stands.
    EXPECT_EQ(parse({"--export", "-"}).exportPath, QStringLiteral("-"));
}

// Only the last extension counts, in either case: "dir.png/o.PNG" is a PNG by its file name,
// "o.svg.txt" is no known kind, and "png" without a dot has no extension. "-" has none either but
// stands for SVG.
TEST(CommandLine, ExportsWriteByTheExtensionAndScaleOnlyAPng)
{
    using pathedit::ExportKind;
    struct Case { const char* path; ExportKind kind; };
    const Case cases[] = {{"o.svg", ExportKind::Svg}, {"O.SVG", ExportKind::Svg}, {"-", ExportKind::Svg},
                          {"o.png", ExportKind::Png}, {"dir.png/o.PNG", ExportKind::Png},
                          {"o.h", ExportKind::CArrays}, {"o.c", ExportKind::CArrays},
                          {"o.svg.txt", ExportKind::None}, {"png", ExportKind::None}};
    for (const Case& c : cases) EXPECT_EQ(pathedit::ExportKindOf(QString::fromUtf8(c.path)), c.kind) << c.path;
    const CommandLine png = parse({"--export", "o.png", "--scale", "2.5", "--text", "H"});
    ASSERT_TRUE(png.run) << png.message.toStdString();
    // 2.5 has an exact binary form, so comparing for equality holds.
    EXPECT_EQ(png.scale, 2.5);
    EXPECT_EQ(parse({"--export", "o.png"}).scale, 1.0);
    // Both ends of the scale's range are included; 0.09 and 16.01 are refused above.
    for (const char* edge : {"0.1", "16"}) EXPECT_TRUE(parse({"--export", "o.png", "--scale", edge}).run) << edge;
    EXPECT_TRUE(parse({"drawing.svg", "--export", "o.png", "--scale", "3"}).run) << "a file's export may scale";
}

// The file's name is put in front only when the problem does not hold it already: the first
// message gains “c.svg”, the second stays as it is.
TEST(CommandLine, AProblemWithAFileNamesIt)
{
    EXPECT_EQ(pathedit::FileProblem(QStringLiteral("c.svg"), QStringLiteral("The document is empty.")),
              QStringLiteral("“c.svg”: The document is empty."));
    EXPECT_EQ(pathedit::FileProblem(QStringLiteral("c.svg"), QStringLiteral("The file c.svg does not exist.")),
              QStringLiteral("The file c.svg does not exist.")) << "not named twice";
}

// As with a refusal, run is false; exit code 0 is what tells an answer from an error with status
// 2.
TEST(CommandLine, HelpAndVersionAnswerOnStdoutAndEndWell)
{
    const CommandLine help = parse({"--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--text", "--font", "--size", "--version", "--export", "--scale", "[FILE.svg]"})
        EXPECT_TRUE(help.message.contains(QLatin1String(option))) << option;
    const CommandLine version = parse({"-v"});
    EXPECT_EQ(version.exitCode, 0);
    // The whole message is compared, so it must end in a line break and must not carry the
    // "pathedit: " that starts an error.
    EXPECT_EQ(version.message, QStringLiteral("pathedit %1\n").arg(QStringLiteral(PATHEDIT_VERSION)));
}

}  // namespace

namespace {

// Qt's notes about its own set-up stay off stderr; anything a user may need stays on.
TEST(QtMessages, OnlyTheNotesThatSayNothingToTheUserAreKeptBack)
{
    // `quiet` is the expected answer: true when the message is to be kept back.
    struct Case { const char* name; QtMsgType type; const char* category; const char* message; bool quiet; };
    // A message is quiet only if type, category and wording all fit. The rows that must stay loud
    // change one of these: the critical message repeats the first row's words, and the "qt.svg"
    // one has the OpenType words under another category. A null category counts as the default
    // one.
    const Case cases[] = {
        {"a runtime folder Qt makes up", QtWarningMsg, "default",
         "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-me'", true},
        {"a runtime folder with loose permissions", QtWarningMsg, "default",
         "QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0755 instead of 0700", true},
        {"a font without OpenType tables", QtWarningMsg, "default", "OpenType support missing for \"Nimbus\", script 11",
         true},
        {"the display gone", QtWarningMsg, "qt.qpa.xcb", "The X11 connection broke (error 1). Did the X11 server die?",
         false},
        {"a critical message of the same words", QtCriticalMsg, "default",
         "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-me'", false},
        {"the same words from another category", QtWarningMsg, "qt.svg", "OpenType support missing for x", false},
        {"no category", QtWarningMsg, nullptr, "OpenType support missing for \"Nimbus\", script 11", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathedit::IsQuietQtMessage(c.type, c.category, QString::fromUtf8(c.message)), c.quiet) << c.name;
}

}  // namespace
