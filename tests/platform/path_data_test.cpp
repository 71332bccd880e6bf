// Which point data can be replayed, and what replaying builds.
#include <gtest/gtest.h>

#include <vector>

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
    const TPoint p[] = {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 30}, {20, 30}};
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
    EXPECT_EQ(QPointF(open.elementAt(6)), QPointF(30, 30));
    EXPECT_EQ(QPointF(open.elementAt(7)), QPointF(20, 30));
    EXPECT_EQ(QPointF(closed.elementAt(8)), QPointF(20, 20));
}

}  // namespace
}  // namespace pathedit::test
