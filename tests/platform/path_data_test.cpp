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
    EXPECT_EQ(QPointF(closed.elementAt(8)), QPointF(20, 20));
}

// View 0..99 square, margin 4: which of these one-figure paths are kept.
TEST(AppendFiguresNear, LeavesOutOnlyFiguresWhollyBeyondTheMargin)
{
    struct Case { const char* name; std::vector<TPoint> points; bool kept; };
    const Case cases[] = {
        {"inside", {{10, 10}, {20, 10}, {20, 20}}, true},
        {"far left", {{-900, 10}, {-800, 10}, {-800, 20}}, false},
        {"just within the margin", {{-30, 10}, {-4, 10}, {-4, 20}}, true},
        {"one past the margin", {{-30, 10}, {-5, 10}, {-5, 20}}, false},
        {"right edge and margin", {{103, 10}, {200, 10}, {200, 20}}, true},
        {"below the margin", {{10, 104}, {20, 104}, {20, 300}}, false},
        {"surrounds the view", {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}}, true},
        {"crosses it, points all outside", {{-50, 50}, {150, 50}, {150, 60}}, true},
        {"32-bit extremes", {{INT32_MIN, INT32_MIN}, {INT32_MIN + 1, INT32_MIN}, {INT32_MIN, INT32_MIN + 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> k(c.points.size(), PT_LINETO);
        k.front() = PT_MOVETO;
        k.back() |= PT_CLOSEFIGURE;
        // The figure under test comes between two kept ones.
        std::vector<TPoint> p = {{1, 1}, {2, 1}, {2, 2}};
        std::vector<std::uint8_t> kinds = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
        p.insert(p.end(), c.points.begin(), c.points.end());
        kinds.insert(kinds.end(), k.begin(), k.end());
        p.insert(p.end(), {{5, 5}, {6, 5}, {6, 6}});
        kinds.insert(kinds.end(), {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE});
        QPainterPath path;
        AppendFiguresNear(path, p.data(), kinds.data(), static_cast<std::int32_t>(p.size()),
                          QRect(0, 0, 100, 100), 4);
        const int kept = 2 * 4 + (c.kept ? static_cast<int>(c.points.size()) + 1 : 0);
        EXPECT_EQ(path.elementCount(), kept);
    }
}

}  // namespace
}  // namespace pathedit::test
