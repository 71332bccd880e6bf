// Which point data can be replayed, and what replaying builds.
#include <gtest/gtest.h>

#include <vector>

#include <QImage>
#include <QPainter>

#include "platform/mul_div.h"
#include "platform/path_data.h"

namespace pathedit::test {
namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsFailure)
{
    struct Case { std::int32_t a, b, c, result; };
    const Case cases[] = {
        {100, 96, 72, 133}, {100, 120, 72, 167}, {1, 1, 2, 1},     {-1, 1, 2, -1},
        {3, 1, 2, 2},       {-3, 1, 2, -2},      {5, 1, -2, -3},   {7, 3, 0, -1},
        {INT32_MAX, 2, 1, -1}, {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
    }
}

TEST(AppendToPainterPath, BuildsFiguresAndClosesOpenOnesOnlyWhenAsked)
{
    const TPoint p[] = {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {35, 25}, {35, 35}};
    const std::uint8_t k[] = {PT_MOVETO,   PT_LINETO,   PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO,
                              PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
    ASSERT_TRUE(IsReplayable(k, 7));
    QPainterPath open;
    AppendToPainterPath(open, p, k, 7, false);
    QPainterPath closed;
    AppendToPainterPath(closed, p, k, 7, true);
    // figure 1: move, line, line, closing line; figure 2: move, curve (3 elements)
    EXPECT_EQ(open.elementCount(), 4 + 4);
    EXPECT_EQ(closed.elementCount(), 4 + 4 + 1) << "the open curve gets its closing line";
    EXPECT_EQ(open.elementAt(4).type, QPainterPath::MoveToElement);
    EXPECT_EQ(open.elementAt(5).type, QPainterPath::CurveToElement);
    // A Bézier run is its two control points, then its end point, in that order.
    EXPECT_EQ(QPointF(open.elementAt(5)), QPointF(30, 20));
    EXPECT_EQ(QPointF(open.elementAt(6)), QPointF(35, 25));
    EXPECT_EQ(QPointF(open.elementAt(7)), QPointF(35, 35));
    EXPECT_EQ(QPointF(closed.elementAt(8)), QPointF(20, 20));
}

// Legs of a curve's control polygon, and whether Qt strokes it near its points.
TEST(StrokesNearby, TakesCurvesWhoseLegsStayWithinAThirdOfATurn)
{
    struct Case { const char* name; QPointF p0, c1, c2, end; bool nearby; };
    const Case cases[] = {
        {"quarter arc, as glyphs have", {0, 0}, {50, 0}, {100, 50}, {100, 100}, true},
        {"S-curve, 90 degrees each way", {0, 0}, {100, 0}, {100, 100}, {200, 100}, true},
        {"straight, control points on the line", {0, 0}, {30, 0}, {60, 0}, {90, 0}, true},
        {"control points on the ends", {0, 0}, {0, 0}, {90, 40}, {90, 40}, true},
        {"turning exactly a third", {0, 0}, {100, 0}, {50, 86.60254037844386}, {50, 86.60254037844386}, true},
        {"turning past a third", {0, 0}, {100, 0}, {49, 87}, {49, 87}, false},
        {"half turn in two quarters", {0, 0}, {100, 0}, {100, 100}, {0, 100}, false},
        {"hairpin", {100, 500}, {900, 500}, {901, 501}, {100, 502}, false},
        {"loop", {300, 300}, {1200, 900}, {-600, 900}, {300, 300}, false},
        {"a piece of a huge curve, turned back at its end",
         {-7601.579, 8397.688}, {368.000244140625, 205.999755859375}, {368, 206}, {368, 206}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrokesNearby(c.p0, c.c1, c.c2, c.end), c.nearby);
    }
}

// Qt strokes the last of these, a piece of a curve from far outside that
// turns back at its end, with a spike some 50 px long past the end; halved
// as AppendCurve does, every curve's 2 px stroke stays within its control
// points' bounds and the pen's width.
TEST(AppendCurve, KeepsThe2PxStrokeWithinThePensWidthOfTheControlPoints)
{
    struct Case { const char* name; QPointF p0, c1, c2, end; };
    const Case cases[] = {
        {"hairpin", {100, 500}, {900, 500}, {901, 501}, {100, 502}},
        {"cusp", {100, 100}, {900, 900}, {100, 900}, {900, 100}},
        {"loop", {300, 300}, {1200, 900}, {-600, 900}, {300, 300}},
        {"turned back at its end", {-7601.579, 8397.688}, {368.000244140625, 205.999755859375}, {368, 206}, {368, 206}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPainterPath path;
        path.moveTo(c.p0);
        AppendCurve(path, c.p0, c.c1, c.c2, c.end);
        const QPoint origin(-700, -100);  // the image's top-left
        QImage image(2000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-origin);
        painter.strokePath(path, QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.end();
        QPainterPath hull;
        hull.moveTo(c.p0);
        hull.cubicTo(c.c1, c.c2, c.end);
        const QRectF allowed = hull.controlPointRect().adjusted(-2, -2, 2, 2);
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                outside += image.pixel(x, y) != 0xFFFFFFFFu && !allowed.contains(QPointF(x + 0.5, y + 0.5) + origin);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace pathedit::test
