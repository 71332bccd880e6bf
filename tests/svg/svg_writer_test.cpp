// The SVG writer: the document's frame and look, the path data written as the
// store holds it, the split into paths Qt SVG reads whole, and stores that
// are not a well-formed sequence.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "svg/svg_writer.h"
#include "tests/svg/outlines.h"

namespace pathedit::test {
namespace {

struct Written {
    QXmlStreamAttributes svg;
    std::vector<QXmlStreamAttributes> paths;
    bool wellFormed = false;
};

Written Parse(const QByteArray& document)
{
    Written w;
    QXmlStreamReader xml(document);
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"svg") w.svg = xml.attributes();
        if (xml.name() == u"path") w.paths.push_back(xml.attributes());
    }
    w.wellFormed = !xml.hasError();
    return w;
}

// Qt's elements in path data of ours: M, L and Z one each, C three.
int Elements(QStringView d)
{
    int n = 0;
    for (QChar c : d) n += c == u'C' ? 3 : (c == u'M' || c == u'L' || c == u'Z') ? 1 : 0;
    return n;
}

TEST(SvgWriter, WritesTheWindowsLookInAFrameHoldingEveryPoint)
{
    //  (10,10) ---- (50,10)
    //     |            )  curve through (60,10) (60,20)
    //  (10,20) ---- (50,20)     then an open line figure
    auto s = StoreOf({{10, 10}, {50, 10}, {60, 10}, {60, 20}, {50, 20}, {10, 20}, {100, 100}, {-7, 2147483647}},
                     {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO | PT_CLOSEFIGURE,
                      PT_MOVETO, PT_LINETO});
    const Written w = Parse(WriteSvgDocument(*s, {655, 409}));
    ASSERT_TRUE(w.wellFormed);
    EXPECT_EQ(w.svg.value(QStringLiteral("width")), u"663");
    // (-7, 2^31 - 1) and its stroke: one pixel further each way, up to the int limit.
    EXPECT_EQ(w.svg.value(QStringLiteral("height")), u"2147483647");
    EXPECT_EQ(w.svg.value(QStringLiteral("viewBox")), u"-8 0 663 2147483647");
    ASSERT_EQ(w.paths.size(), 1u);
    const QXmlStreamAttributes& p = w.paths[0];
    EXPECT_EQ(p.value(QStringLiteral("d")), u"M 10 10 L 50 10 C 60 10 60 20 50 20 L 10 20 Z M 100 100 L -7 2147483647");
    EXPECT_EQ(p.value(QStringLiteral("fill")), u"#ffefd5");
    EXPECT_EQ(p.value(QStringLiteral("fill-rule")), u"evenodd");
    EXPECT_EQ(p.value(QStringLiteral("stroke")), u"#000");
    EXPECT_EQ(p.value(QStringLiteral("stroke-width")), u"2");
    EXPECT_EQ(p.value(QStringLiteral("stroke-linejoin")), u"round");
    EXPECT_EQ(p.value(QStringLiteral("stroke-linecap")), u"round");
}

// The frame is the client area unless the outline's stroke reaches past it;
// the stroke reaches one pixel past a point.
//   client 0 .. 655 x 0 .. 409
TEST(SvgWriter, TheFrameGrowsOnlyAsFarAsTheStrokeReachesPastTheClientArea)
{
    struct Case { const char* name; std::vector<TPoint> points; const char16_t* viewBox; };
    const Case cases[] = {
        {"stroke on the top-left edge", {{1, 1}, {1, 100}}, u"0 0 655 409"},
        {"stroke on the bottom-right edge", {{654, 408}, {600, 408}}, u"0 0 655 409"},
        {"a point on the left edge", {{0, 100}, {50, 100}}, u"-1 0 656 409"},
        {"a point on the right edge, outside", {{655, 100}, {50, 100}}, u"0 0 656 409"},
        {"a page of text below", {{40, 40}, {900, 1503}}, u"0 0 901 1504"},
        {"negative both ways", {{-50, -20}, {10, 10}}, u"-51 -21 706 430"},
        {"a control point far out", {{10, 10}, {10, 5000}, {20, 20}, {30, 10}}, u"0 0 655 5001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> kinds(c.points.size(), PT_LINETO);
        kinds[0] = PT_MOVETO;
        if (c.points.size() == 4) kinds = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
        const Written w = Parse(WriteSvgDocument(*StoreOf(c.points, kinds), {655, 409}));
        const QStringList box = w.svg.value(QStringLiteral("viewBox")).toString().split(u' ');
        EXPECT_EQ(w.svg.value(QStringLiteral("viewBox")), c.viewBox);
        ASSERT_EQ(box.size(), 4);
        EXPECT_EQ(w.svg.value(QStringLiteral("width")), box[2]) << "one unit a pixel";
        EXPECT_EQ(w.svg.value(QStringLiteral("height")), box[3]);
    }
    // A point written a quarter pixel off reaches a pixel further.
    EXPECT_EQ(SvgFrameOf({655, 409}, 10, 10, 654.25, 100), (SvgFrame{0, 0, 656, 409}));
    EXPECT_EQ(SvgFrameOf({655, 409}, -0.25, 10, 100, 100), (SvgFrame{-2, 0, 657, 409}));
}

// Entries are written up to the first that the window cannot replay either.
TEST(SvgWriter, StopsAtTheFirstEntryThatIsNotWellFormed)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> kinds;
        const char16_t* d;  // nullptr: no path at all
    };
    constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, B = PT_BEZIERTO, Z = PT_CLOSEFIGURE;
    const Case cases[] = {
        {"triple cut short at the end", {M, L, B, B}, u"M 1 1 L 2 2"},
        {"first point no move-to", {L, L, L, L}, nullptr},
        {"unknown kind", {M, L, 0, L}, u"M 1 1 L 2 2"},
        {"closed move-to", {M, L, M | Z, L}, u"M 1 1 L 2 2"},
        {"close flag on a control point", {M, B | Z, B, B}, u"M 1 1"},
        {"a lone move-to is written", {M, M, L, L | Z}, u"M 1 1 M 2 2 L 3 3 L 4 4 Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = StoreOf({{1, 1}, {2, 2}, {3, 3}, {4, 4}}, c.kinds);
        const Written w = Parse(WriteSvgDocument(*s, kClient));
        ASSERT_TRUE(w.wellFormed);
        EXPECT_EQ(w.svg.value(QStringLiteral("viewBox")), u"0 0 655 409");
        if (!c.d) {
            EXPECT_TRUE(w.paths.empty());
            continue;
        }
        ASSERT_EQ(w.paths.size(), 1u);
        EXPECT_EQ(w.paths[0].value(QStringLiteral("d")), QStringView(c.d));
    }
}

TEST(SvgWriter, AnEmptyStoreIsADocumentWithoutPaths)
{
    for (std::int32_t count : {0, -1}) {
        SCOPED_TRACE(count);
        auto s = Squares(3);
        s->FPointCount = count;
        const Written w = Parse(WriteSvgDocument(*s, {300, 200}));
        ASSERT_TRUE(w.wellFormed);
        EXPECT_EQ(w.svg.value(QStringLiteral("viewBox")), u"0 0 300 200");
        EXPECT_TRUE(w.paths.empty());
    }
}

/// Squares of side `side` on rows of `stride`, in reading order, each with a
/// counter (a smaller square inside it, as the hole of an "o") when `counters`.
std::unique_ptr<EditorState> Grid(std::int32_t figures, std::int32_t side, std::int32_t stride, bool counters)
{
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    const std::int32_t perRow = 600 / stride;
    auto square = [&](std::int32_t x, std::int32_t y, std::int32_t a) {
        const TPoint corners[] = {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}};
        for (int i = 0; i < 4; ++i) {
            points.push_back(corners[i]);
            kinds.push_back(i == 0 ? PT_MOVETO : i == 3 ? PT_LINETO | PT_CLOSEFIGURE : PT_LINETO);
        }
    };
    for (std::int32_t f = 0; f < figures; ++f) {
        const std::int32_t x = 10 + (f % perRow) * stride, y = 10 + (f / perRow) * stride;
        square(x, y, side);
        if (counters) square(x + side / 3, y + side / 3, side / 3);
    }
    return StoreOf(points, kinds);
}

// 13,107 squares apart from each other, 5 elements each (M, three L, Z):
// 65,535 elements, so three paths of whole figures, none over the limit, in
// the store's order.
TEST(SvgWriter, SplitsALongOutlineIntoPathsOfWholeFigures)
{
    auto s = Grid(kPointCapacity / 5, 4, 7, false);
    const Written w = Parse(WriteSvgDocument(*s, kClient));
    ASSERT_TRUE(w.wellFormed);
    ASSERT_EQ(w.paths.size(), 3u);
    QString all;
    for (const QXmlStreamAttributes& p : w.paths) {
        const QStringView d = p.value(QStringLiteral("d"));
        EXPECT_LE(Elements(d), kMaxSvgPathElements);
        EXPECT_TRUE(d.startsWith(u"M ")) << "a path starts a figure";
        EXPECT_TRUE(d.endsWith(u" Z")) << "and ends one";
        all += (all.isEmpty() ? QString() : QStringLiteral(" ")) + d.toString();
    }
    EXPECT_EQ(all.count(u'M'), kPointCapacity / 5);
    EXPECT_TRUE(all.startsWith(u"M 10 10 L 14 10 L 14 14 L 10 14 Z M 17 10 "));
}

// Letters with counters, more than one path holds: each renderer fills every
// <path> alone, and what they fill together is what the window fills of the
// store. Split anywhere by the count alone, a counter lands in the path after
// its letter's outline and comes out filled.
TEST(SvgWriter, APathNeverSeparatesALetterFromItsCounter)
{
    auto s = Grid(kPointCapacity / 8, 9, 12, true);
    QByteArray document = WriteSvgDocument(*s, kClient);
    const Written w = Parse(document);
    ASSERT_GT(w.paths.size(), 1u);
    for (const QXmlStreamAttributes& p : w.paths) EXPECT_LE(Elements(p.value(QStringLiteral("d"))), kMaxSvgPathElements);
    document.replace("stroke=\"#000\"", "stroke=\"none\"");
    const QSize size(620, 10 + (kPointCapacity / 8 / 50 + 1) * 12);
    QSvgRenderer renderer(document);
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    // The view box onto itself: one unit a pixel, in the store's coordinates.
    painter.translate(-renderer.viewBoxF().topLeft());
    renderer.render(&painter, renderer.viewBoxF());
    painter.end();
    const QImage window = Silhouette(*s, size);
    qsizetype differ = 0, filled = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool a = qGray(drawn.pixel(x, y)) > 127, b = qRed(window.pixel(x, y)) > 127;
            differ += a != b;
            filled += b;
        }
    }
    EXPECT_GT(filled, 100000);
    EXPECT_EQ(differ, 0);
}

// A group of figures whose boxes overlap, directly or through others, larger
// than a path holds, goes as one path: a single long figure, and a chain of
// overlapping squares.
TEST(SvgWriter, KeepsAGroupLargerThanAPathHoldsInOnePath)
{
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    for (std::int32_t i = 0; i < 40000; ++i) {
        points.push_back({i % 600, i / 600});
        kinds.push_back(i == 0 ? PT_MOVETO : PT_LINETO);
    }
    kinds.back() |= PT_CLOSEFIGURE;
    struct Case {
        const char* name;
        std::unique_ptr<EditorState> store;
        int figures;
    };
    const Case cases[] = {
        {"one figure of 40,000 points", StoreOf(points, kinds), 1},
        {"a chain of 9,000 squares, each overlapping the next", Grid(9000, 8, 1, false), 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Written w = Parse(WriteSvgDocument(*c.store, kClient));
        ASSERT_EQ(w.paths.size(), 1u);
        const QStringView d = w.paths[0].value(QStringLiteral("d"));
        EXPECT_GT(Elements(d), kMaxSvgPathElements);
        EXPECT_EQ(d.count(u'M'), c.figures);
        EXPECT_TRUE(d.endsWith(u" Z"));
    }
}

}  // namespace
}  // namespace pathedit::test
