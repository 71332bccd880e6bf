// The C arrays: source that compiles against the drawing interface's types
// and holds the store's points, kinds and count.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "svg/c_arrays.h"
#include "tests/svg/outlines.h"

namespace pathedit::test {
namespace {

// The declarations the source expects, as the drawing interface's header has them.
constexpr char kHeader[] = R"(typedef struct { long x, y; } POINT;
typedef unsigned char BYTE;
#define PT_CLOSEFIGURE 1
#define PT_LINETO 2
#define PT_BEZIERTO 4
#define PT_MOVETO 6
)";

// Prints the arrays back: count, then one "x y kind" line per entry.
constexpr char kPrinter[] = R"(#include <stdio.h>
#include "gdi.h"
#include "outline.c"
int main(void)
{
    printf("%d\n", NAME_count);
    for (int i = 0; i < NAME_count; ++i)
        printf("%ld %ld %d\n", NAME_points[i].x, NAME_points[i].y, NAME_kinds[i]);
    return 0;
}
)";

bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Compiles the source with a program that prints it back, and runs it.
QString PrintedBack(const QString& source, const QString& name)
{
    QTemporaryDir dir;
    if (!dir.isValid()) return QStringLiteral("no temporary folder");
    if (!WriteFile(dir.filePath(QStringLiteral("gdi.h")), kHeader) ||
        !WriteFile(dir.filePath(QStringLiteral("outline.c")), source.toUtf8()) ||
        !WriteFile(dir.filePath(QStringLiteral("print.cpp")), QByteArray(kPrinter).replace("NAME", name.toUtf8())))
        return QStringLiteral("cannot write");
    QProcess cc;
    cc.setWorkingDirectory(dir.path());
    cc.setProcessChannelMode(QProcess::MergedChannels);
    // -fsyntax-only of the source alone first: it stands on the header by itself.
    cc.start(QStringLiteral(PATHEDIT_TEST_CXX), {QStringLiteral("-fsyntax-only"), QStringLiteral("-include"),
                                                 QStringLiteral("gdi.h"), QStringLiteral("-x"), QStringLiteral("c++"),
                                                 QStringLiteral("outline.c")});
    cc.waitForFinished(60000);
    if (cc.exitCode() != 0) return QStringLiteral("syntax: ") + QString::fromUtf8(cc.readAll());
    cc.start(QStringLiteral(PATHEDIT_TEST_CXX), {QStringLiteral("-O0"), QStringLiteral("-o"), QStringLiteral("print"),
                                                 QStringLiteral("print.cpp")});
    cc.waitForFinished(60000);
    if (cc.exitCode() != 0) return QStringLiteral("build: ") + QString::fromUtf8(cc.readAll());
    QProcess run;
    run.start(dir.filePath(QStringLiteral("print")), {});
    run.waitForFinished(60000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

QString Expected(const EditorState& s)
{
    const std::int32_t n = UsablePointCount(s);
    QString out = QString::number(n) + u'\n';
    for (std::int32_t i = 0; i < n; ++i)
        out += QStringLiteral("%1 %2 %3\n").arg(s.FPointArray[i].X).arg(s.FPointArray[i].Y).arg(s.FPointKindArray[i]);
    return out;
}

TEST(CArrays, NamesTheKindsAndTheCount)
{
    auto s = StoreOf({{40, 40}, {90, 40}, {95, 45}, {95, 50}, {90, 55}, {-3, 7}},
                     {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE, PT_MOVETO});
    const QString c = WriteCArrays(*s);
    EXPECT_TRUE(c.contains(u"const POINT outline_points[6] = {\n    {40, 40},\n    {90, 40},")) << qPrintable(c);
    EXPECT_TRUE(c.contains(u"    PT_BEZIERTO,\n    PT_BEZIERTO | PT_CLOSEFIGURE,\n    PT_MOVETO,\n")) << qPrintable(c);
    EXPECT_TRUE(c.contains(u"const BYTE outline_kinds[6] = {\n    PT_MOVETO,\n    PT_LINETO,\n"));
    EXPECT_TRUE(c.contains(u"const int outline_count = 6;"));
    EXPECT_TRUE(c.contains(u"PolyDraw(hdc, outline_points, outline_kinds, outline_count)"));
}

// Compiled and run, the source gives back every entry of the store.
TEST(CArrays, CompilesAndHoldsTheStore)
{
    struct Case {
        const char* name;
        std::unique_ptr<EditorState> store;
        QString prefix;
    };
    Case cases[] = {
        {"TOLVAN", Tolvan(), QStringLiteral("outline")},
        {"own name and the int32 limits",
         StoreOf({{INT32_MIN, INT32_MAX}, {0, -1}}, {PT_MOVETO, PT_LINETO | PT_CLOSEFIGURE}), QStringLiteral("letters")},
        {"empty", EmptyStore(), QStringLiteral("outline")},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(PrintedBack(WriteCArrays(*c.store, c.prefix), c.prefix), Expected(*c.store));
    }
    EXPECT_GT(cases[0].store->FPointCount, 90) << "TOLVAN was generated";
}

}  // namespace
}  // namespace pathedit::test
