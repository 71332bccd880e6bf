// The SVG reader on documents of other programs: shapes, transforms and
// commands arrive as the store's kinds and fill what Qt SVG fills; placement;
// what is left out.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <cmath>
#include <QPainter>
#include <QSvgRenderer>

#include "svg/svg_reader.h"
#include "tests/svg/outlines.h"

namespace pathedit::test {
namespace {

QByteArray Fixture(const char* name)
{
    QFile f(QStringLiteral(PATHEDIT_SVG_FIXTURES "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Svg(const QByteArray& body, const QByteArray& size = "width=\"400\" height=\"300\"")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

std::unique_ptr<EditorState> Stored(const SvgOutline& read)
{
    auto s = EmptyStore();
    StoreSvgOutline(*s, read);
    return s;
}

// What Qt SVG itself covers of the document at the document's size in pixels, as a mask.
QImage Rendered(const QByteArray& document)
{
    QSvgRenderer renderer(document);
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

struct Agreement {
    double iou;
    qsizetype covered;
};

Agreement Compare(const QImage& qtSvg, const QImage& ours)
{
    qsizetype both = 0, either = 0, covered = 0;
    for (int y = 0; y < qtSvg.height(); ++y) {
        for (int x = 0; x < qtSvg.width(); ++x) {
            const bool a = qAlpha(qtSvg.pixel(x, y)) >= 128;
            const bool b = qRed(ours.pixel(x, y)) >= 128;
            both += a && b;
            either += a || b;
            covered += a;
        }
    }
    return {either ? double(both) / double(either) : 0.0, covered};
}

// Each fixture read into a store fills what Qt SVG draws of it: the shapes
// came whole, in place, through every transform and command.
TEST(SvgReader, ForeignShapesFillWhatQtSvgDraws)
{
    struct Case {
        const char* file;
        qsizetype minCovered;  // the fixture draws at least this much
    };
    const Case cases[] = {{"groups.svg", 30000}, {"polygons.svg", 20000}, {"arcs.svg", 30000},
                          {"use.svg", 5000},     {"viewbox.svg", 150000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray document = Fixture(c.file);
        ASSERT_FALSE(document.isEmpty());
        const SvgOutline read = ReadSvgDocument(document, kClient);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        EXPECT_FALSE(read.leftOut);
        ASSERT_FALSE(read.points.empty());
        EXPECT_EQ(read.kinds.front(), PT_MOVETO);
        const QImage qtSvg = Rendered(document);
        const QImage ours = Silhouette(*Stored(read), qtSvg.size());
        const Agreement a = Compare(qtSvg, ours);
        EXPECT_GE(a.covered, c.minCovered);
        EXPECT_GE(a.iou, 0.98);
        RecordProperty(std::string("iou_") + c.file, QString::number(a.iou, 'f', 4).toStdString());
        if (qEnvironmentVariableIsSet("PATHEDIT_SVG_SHOTS")) {  // to look at them
            const QString stem = qEnvironmentVariable("PATHEDIT_SVG_SHOTS") + QStringLiteral("/") + QLatin1String(c.file);
            qtSvg.save(stem + QStringLiteral("-qt.png"));
            ours.save(stem + QStringLiteral("-ours.png"));
        }
        std::printf("%-14s IoU %.4f over %lld covered pixels\n", c.file, a.iou, static_cast<long long>(a.covered));
    }
}

// Curves stay curves: a circle arrives as cubic Béziers, not as a polygon.
TEST(SvgReader, CurvesArriveAsBezierTriples)
{
    const SvgOutline read = ReadSvgDocument(Svg("<circle cx=\"100\" cy=\"100\" r=\"50\"/>"), kClient);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    ASSERT_GE(read.points.size(), 13u);
    EXPECT_EQ(read.kinds.front(), PT_MOVETO);
    std::size_t curves = 0;
    for (std::size_t i = 1; i < read.kinds.size(); ++i) curves += (read.kinds[i] & ~PT_CLOSEFIGURE) == PT_BEZIERTO;
    EXPECT_EQ(curves, read.points.size() - 1) << "every point after the move-to is a Bézier point";
    EXPECT_EQ(read.kinds.back(), PT_BEZIERTO | PT_CLOSEFIGURE);
    EXPECT_EQ(read.points.front(), (TPoint{150, 100}));
}

// A shape filled and stroked is drawn in two passes, and taken once: its
// fill and the outline of its stroke united. Unfilled, the outline of its
// stroke alone, a ring; with neither, nothing.
//   rect (10,10)-(40,30), stroke 2 wide: 1 pixel either side of its edges
TEST(SvgReader, TakesEachShapeOnce)
{
    struct Case {
        const char* name;
        QByteArray paint;
        QRect outer, hole;  // what the read fills: outer without hole
    };
    const Case cases[] = {
        {"filled and stroked", "fill=\"red\" stroke=\"blue\" stroke-width=\"2\"", QRect(QPoint(9, 9), QPoint(40, 30)), QRect()},
        {"filled", "fill=\"red\"", QRect(QPoint(10, 10), QPoint(39, 29)), QRect()},
        {"stroked only", "fill=\"none\" stroke=\"blue\" stroke-width=\"2\"", QRect(QPoint(9, 9), QPoint(40, 30)),
         QRect(QPoint(11, 11), QPoint(38, 28))},
        {"neither", "fill=\"none\" stroke=\"none\"", QRect(), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray document =
            Svg("<rect x=\"10\" y=\"10\" width=\"30\" height=\"20\" " + c.paint + "/><circle cx=\"5\" cy=\"5\" r=\"1\" fill=\"none\"/>");
        const SvgOutline read = ReadSvgDocument(document, kClient);
        if (c.outer.isNull()) {
            EXPECT_EQ(read.error, u"The document has nothing to draw.");
            continue;
        }
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        const QImage filled = Silhouette(*Stored(read), QSize(60, 50));
        qsizetype wrong = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool expected = c.outer.contains(x, y) && !c.hole.contains(x, y);
                wrong += (qRed(filled.pixel(x, y)) > 127) != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
        if (c.hole.isNull() && c.paint.contains("stroke=")) {
            EXPECT_EQ(read.stroked, 1);
        }
    }
    // A shape alone, filled, comes as its own points.
    const SvgOutline filled = ReadSvgDocument(Svg("<rect x=\"10\" y=\"10\" width=\"30\" height=\"20\" fill=\"red\"/>"), kClient);
    EXPECT_EQ(filled.points, (std::vector<TPoint>{{10, 10}, {40, 10}, {40, 30}, {10, 30}}));
    EXPECT_EQ(filled.kinds, (std::vector<std::uint8_t>{PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}));
}

// A filled figure is open unless its ends meet; a polygon is closed, and so is
// a polyline, which fills as one. (Strokes come as their outlines: see the
// strokes fixture against librsvg.)
TEST(SvgReader, FiguresCloseWhereTheirEndsMeet)
{
    struct Case {
        const char* name;
        QByteArray element;
        std::vector<std::uint8_t> kinds;
    };
    constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, Z = PT_CLOSEFIGURE;
    const Case cases[] = {
        {"filled polyline: filled as a polygon", "<polyline points=\"10 10 50 10 50 50\"/>", {M, L, L | Z}},
        {"polygon", "<polygon points=\"10 10 50 10 50 50\"/>", {M, L, L | Z}},
        {"path closed by Z", "<path d=\"M 10 10 L 50 10 L 50 50 Z\"/>", {M, L, L | Z}},
        {"path closed by a line and Z", "<path d=\"M 10 10 L 50 10 L 50 50 L 10 10 Z\"/>", {M, L, L | Z}},
        {"open path, filled", "<path d=\"M 10 10 L 50 10 L 50 50\"/>", {M, L, L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgOutline read = ReadSvgDocument(Svg(c.element), kClient);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        EXPECT_EQ(read.kinds, c.kinds);
        EXPECT_EQ(read.points, (std::vector<TPoint>{{10, 10}, {50, 10}, {50, 50}}));
    }
}

// A foreign document keeps its place when any of it shows in the client area;
// one wholly outside moves so that its top-left corner is at (40, 40).
TEST(SvgReader, PlacesAForeignDocument)
{
    struct Case {
        const char* name;
        QByteArray shape;
        TPoint first;  // where the shape's first point lands
    };
    const Case cases[] = {
        {"inside", "<rect x=\"100\" y=\"120\" width=\"30\" height=\"20\"/>", {100, 120}},
        {"partly outside, left and above", "<rect x=\"-20\" y=\"-10\" width=\"30\" height=\"20\"/>", {-20, -10}},
        {"crossing the client without a point in it",
         "<polygon points=\"-100 -100 800 -100 800 -50 -100 600 -100 -100\"/>", {-100, -100}},
        {"wholly right of the client", "<rect x=\"2000\" y=\"100\" width=\"30\" height=\"20\"/>", {40, 40}},
        {"wholly below, far", "<g transform=\"translate(0 90000)\"><rect x=\"7\" y=\"5\" width=\"30\" height=\"20\"/></g>",
         {40, 40}},
        {"just past the right edge", "<rect x=\"655\" y=\"0\" width=\"30\" height=\"20\"/>", {40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgOutline read = ReadSvgDocument(Svg(c.shape, "width=\"100000\" height=\"100000\""), kClient);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        ASSERT_EQ(read.points.size(), read.kinds.size());
        EXPECT_EQ(read.points.front(), c.first);
    }
}

TEST(SvgReader, LeavesOutTextAndImagesAndSaysSo)
{
    const SvgOutline read = ReadSvgDocument(Fixture("text_and_image.svg"), kClient);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    EXPECT_TRUE(read.leftOut);
    EXPECT_EQ(read.points, (std::vector<TPoint>{{20, 20}, {120, 20}, {120, 80}, {20, 80}})) << "the rectangle alone";
}

TEST(SvgReader, ReadsBarePathDataInTheClientsPixels)
{
    const SvgOutline read = ReadSvgText(QStringLiteral("  M 10 10 L 50 10 Q 60 30 50 50 z m 100 0 h 20 v 20 z\n"), kClient);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, B = PT_BEZIERTO, Z = PT_CLOSEFIGURE;
    // The quadratic as its cubic; z's line back to the start is the close flag on the curve's end.
    EXPECT_EQ(read.kinds, (std::vector<std::uint8_t>{M, L, B, B, B | Z, M, L, L | Z}));
    EXPECT_EQ(read.points.front(), (TPoint{10, 10}));
    EXPECT_EQ(read.points[4], (TPoint{50, 50}));
    EXPECT_EQ(read.points[5], (TPoint{110, 10})) << "m goes on from the start the close returned to";
    EXPECT_EQ(read.points[7], (TPoint{130, 30}));
    // A document given as text is read as a document.
    const SvgOutline doc = ReadSvgText(QString::fromUtf8(Svg("<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>")), kClient);
    ASSERT_TRUE(doc.ok()) << qPrintable(doc.error);
    EXPECT_EQ(doc.points.front(), (TPoint{1, 2}));
}

// More points than the store holds: whole figures only, and how many there
// were. The pentagons lie apart (overlapping ones would be united).
TEST(SvgReader, KeepsTheWholeFiguresThatFit)
{
    QByteArray body;
    auto left = [](int i) { return i % 120 * 5; };
    auto top = [](int i) { return i / 120 * 5; };
    for (int i = 0; i < 13200; ++i) {
        const int x = left(i), y = top(i);
        body += QByteArray("<polygon points=\"%1 %2 %3 %2 %3 %4 %5 %6 %1 %4\"/>")
                    .replace("%1", QByteArray::number(x))
                    .replace("%2", QByteArray::number(y))
                    .replace("%3", QByteArray::number(x + 3))
                    .replace("%4", QByteArray::number(y + 2))
                    .replace("%5", QByteArray::number(x + 1))
                    .replace("%6", QByteArray::number(y + 3));
    }
    const SvgOutline read = ReadSvgDocument(Svg(body, "width=\"1000\" height=\"1000\""), kClient);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    EXPECT_EQ(read.found, 66000);
    EXPECT_EQ(read.points.size(), 65535u) << "13,107 whole figures of 5";
    EXPECT_EQ(read.kinds.size(), read.points.size());
    EXPECT_EQ(read.kinds.back(), PT_LINETO | PT_CLOSEFIGURE);
    auto s = Stored(read);
    EXPECT_EQ(s->FPointCount, 65535);
    EXPECT_EQ(s->FPointArray[65530], (TPoint{left(13106), top(13106)}));
}

// Path data longer than Qt SVG reads of one path comes whole, in pieces Qt
// reads: one figure of 33,000 lines, cut inside it, and 9,000 figures of
// relative commands, cut at a relative move-to.
TEST(SvgReader, ReadsAPathLongerThanQtSvgReadsOfOne)
{
    struct Case {
        const char* name;
        QByteArray d;
        std::vector<TPoint> points;
        std::vector<std::uint8_t> kinds;
    };
    std::vector<Case> cases;
    {
        Case c{"one figure", "M 0 0", {{0, 0}}, {PT_MOVETO}};
        for (int i = 1; i <= 33000; ++i) {
            const TPoint p{i % 400, i / 400 * 2 + (i % 2)};
            c.d += " L " + QByteArray::number(p.X) + ' ' + QByteArray::number(p.Y);
            c.points.push_back(p);
            c.kinds.push_back(PT_LINETO);
        }
        cases.push_back(std::move(c));
    }
    {
        Case c{"figures of relative commands", "M 3 3", {}, {}};
        TPoint at{3, 3};
        for (int i = 0; i < 9000; ++i) {
            const TPoint move{i % 60 == 0 && i > 0 ? -59 * 6 : 6, i % 60 == 0 && i > 0 ? 6 : 0};
            if (i > 0) {
                c.d += " m " + QByteArray::number(move.X) + ' ' + QByteArray::number(move.Y);
                at = {at.X + move.X, at.Y + move.Y};
            }
            c.d += " h 4 v 4 h -4 z";
            c.points.insert(c.points.end(), {at, {at.X + 4, at.Y}, {at.X + 4, at.Y + 4}, {at.X, at.Y + 4}});
            c.kinds.insert(c.kinds.end(), {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE});
        }
        cases.push_back(std::move(c));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgOutline read = ReadSvgDocument(Svg("<path fill-rule=\"evenodd\" d=\"" + c.d + "\"/>", "width=\"1000\" height=\"1000\""), kClient);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        EXPECT_EQ(read.points, c.points);
        EXPECT_EQ(read.kinds, c.kinds);
    }
}

// The document's size in pixels, as browsers show it: its width and height in
// their units at 96 per inch, its view box fitted into them. A rectangle
// filling the view box (100% of it) shows how wide and high the document comes.
TEST(SvgReader, TheDocumentsSizeGivesItsPixels)
{
    struct Case {
        const char* name;
        QByteArray size;
        double width, height;  // the square's, in pixels
    };
    const Case cases[] = {
        {"an icon of 24 units, 480 pixels wide", "width=\"480\" height=\"480\" viewBox=\"0 0 24 24\"", 480, 480},
        {"160 mm by 100 mm", "width=\"160mm\" height=\"100mm\" viewBox=\"0 0 160 100\"", 160 * 96 / 25.4, 100 * 96 / 25.4},
        {"inches and points", "width=\"2in\" height=\"144pt\" viewBox=\"0 0 24 24\"", 192, 192},
        {"only a width: the height in the view box's proportion", "width=\"240\" viewBox=\"0 0 24 24\"", 240, 240},
        {"no size: the view box's units are pixels", "viewBox=\"0 0 24 24\"", 24, 24},
        {"percent: the view box's units are pixels", "width=\"100%\" height=\"100%\" viewBox=\"0 0 24 24\"", 24, 24},
        {"stretched by preserveAspectRatio none", "width=\"480\" height=\"240\" viewBox=\"0 0 24 24\" preserveAspectRatio=\"none\"", 480, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgOutline read = ReadSvgDocument(Svg("<rect width=\"100%\" height=\"100%\"/>", c.size), kClient);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        ASSERT_EQ(read.points.size(), 4u);
        EXPECT_EQ(read.points[0], (TPoint{0, 0}));
        EXPECT_EQ(read.points[2], (TPoint{static_cast<std::int32_t>(std::lround(c.width)), static_cast<std::int32_t>(std::lround(c.height))}));
    }
}

// A symbol draws what lies in its view box only, as browsers clip it (unless
// it lets it overflow): a circle over its edge comes as its half inside.
TEST(SvgReader, ASymbolClipsToItsViewBox)
{
    struct Case {
        const char* name;
        const char* overflow;
        QRect expected;  // the circle's part: (40,0)-(60,40) for half a circle of radius 20 at (40,20)
        bool clipped;
    };
    const Case cases[] = {{"clipped", "", QRect(QPoint(20, 0), QPoint(39, 39)), true},
                          {"overflowing", " overflow=\"visible\"", QRect(QPoint(20, 0), QPoint(59, 39)), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray document = Svg("<symbol id=\"s\" viewBox=\"0 0 10 10\"" + QByteArray(c.overflow) +
                                        "><circle cx=\"10\" cy=\"5\" r=\"5\"/></symbol><use href=\"#s\" width=\"40\" height=\"40\"/>");
        const SvgOutline read = ReadSvgDocument(document, kClient);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error);
        const QImage filled = Silhouette(*Stored(read), QSize(80, 50));
        int left = 80, right = -1;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x)
                if (qRed(filled.pixel(x, y)) > 127) left = std::min(left, x), right = std::max(right, x);
        EXPECT_EQ(left, c.expected.left());
        EXPECT_EQ(right, c.expected.right());
    }
}

TEST(SvgReader, AFailedReadLeavesTheStoreAsItWas)
{
    auto s = Squares(2);
    StoreSvgOutline(*s, ReadSvgText(QStringLiteral("M 1 1 L NaN 4"), kClient));
    EXPECT_TRUE(SameStore(*s, *Squares(2)));
}

}  // namespace
}  // namespace pathedit::test
