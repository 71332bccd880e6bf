// The options: what Generate draws, their bounds, and the answers that end
// the program before any window.
#include <gtest/gtest.h>

#include "ui/command_line.h"

namespace {

using pathedit::CommandLine;
using pathedit::ParseCommandLine;

// Takes the list by value, so the prepend changes only this copy. The program's name goes in front
// because ParseCommandLine gets the whole argument list, and a test's first real argument must not
// stand in that place.
CommandLine parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("pathedit"));
    return ParseCommandLine(arguments);
}

TEST(CommandLine, WithoutOptionsGenerateDrawsTheDefault)
{
    const CommandLine c = parse({});
    EXPECT_TRUE(c.run);
    // Equality with a default-made OutlineText alone would still pass if a default were changed;
    // the literals below pin the values themselves.
    EXPECT_EQ(c.text, pathedit::OutlineText{});
    EXPECT_EQ(c.text.text, QStringLiteral("TOLVAN"));
    EXPECT_EQ(c.text.family, QStringLiteral("Arial Black"));
    EXPECT_EQ(c.text.points, 100);
    // The family is filled in either way, so only this flag tells the default from one that was
    // asked for.
    EXPECT_FALSE(c.familyGiven);
}

TEST(CommandLine, OptionsSetTextFamilyAndSize)
{
    // Covers both spellings, a value as the next argument and one after an equals sign. The line
    // break and the non-Latin scripts must come through unchanged.
    const CommandLine c = parse({"--text", "日本語\nالعربية", "--font=DejaVu Sans", "--size", "1000"});
    ASSERT_TRUE(c.run) << c.message.toStdString();
    EXPECT_EQ(c.text.text, QStringLiteral("日本語\nالعربية"));
    EXPECT_EQ(c.text.family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(c.text.points, 1000);
    EXPECT_TRUE(c.familyGiven);
    // The bounds are inclusive: 1, 1000 and exactly kMaxTextLength characters run, while 0, 1001
    // and one character more are refused in the next test.
    EXPECT_TRUE(parse({"--text", ""}).run) << "an empty text is an empty outline";
    EXPECT_TRUE(parse({"--size", "1"}).run);
    EXPECT_TRUE(parse({"--text", QString(pathedit::kMaxTextLength, QLatin1Char('a'))}).run);
}

TEST(CommandLine, BadValuesAreRefusedWithAMessageAndStatusTwo)
{
    struct Case { const char* name; QStringList arguments; const char* says; };
    // Each last field is a fragment the message must contain. The text row spells out 100000, so a
    // change to kMaxTextLength has to be made there too. A family of one space counts as empty.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine r = parse(c.arguments);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("pathedit: "))) << r.message.toStdString();
        // The fragments hold curly quotes, so they are decoded as UTF-8; Latin-1 would garble them
        // and never match.
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << r.message.toStdString();
    }
}

TEST(CommandLine, AFileToOpenAndAnExportTarget)
{
    // The file name stands between two options, so options after it must still be read as options.
    const CommandLine c = parse({"--size", "50", "drawing.svg", "--export", "out.h"});
    ASSERT_TRUE(c.run) << c.message.toStdString();
    EXPECT_EQ(c.file, QStringLiteral("drawing.svg"));
    EXPECT_EQ(c.exportPath, QStringLiteral("out.h"));
    EXPECT_EQ(c.text.points, 50);
    const CommandLine plain = parse({});
    EXPECT_TRUE(plain.file.isEmpty());
    EXPECT_TRUE(plain.exportPath.isEmpty()) << "without --export the window opens";
    // A lone dash is accepted as the option's value and handed on as it is.
    EXPECT_EQ(parse({"--export", "-"}).exportPath, QStringLiteral("-"));
}

TEST(CommandLine, HelpAndVersionAnswerOnStdoutAndEndWell)
{
    // Here run is false as for a bad value, and the exit code of 0 instead of 2 tells the two
    // apart.
    const CommandLine help = parse({"--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--text", "--font", "--size", "--version", "--export", "[FILE.svg]"})
        EXPECT_TRUE(help.message.contains(QLatin1String(option))) << option;
    const CommandLine version = parse({"-v"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, QStringLiteral("pathedit %1\n").arg(QStringLiteral(PATHEDIT_VERSION)));
}

}  // namespace
