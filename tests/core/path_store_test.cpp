// Storing an outline, and trimming an over-long one to whole figures.
#include <climits>
#include <vector>

#include "editor_fixture.h"

namespace pathedit::test {
namespace {

TEST_F(EditorTest, StoreCopiesCountPointsAndKindsAndClearsTheStartFlag)
{
    const TPoint p[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    const std::uint8_t k[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE};
    StoreOutline(s, 4, p, k);
    EXPECT_EQ(s.FPointCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.FPointArray[i], p[i]);
        EXPECT_EQ(s.FPointKindArray[i], k[i]);
    }
    EXPECT_FALSE(s.FStartFlag);
}

// A failed retrieval is stored as is; nothing is copied and nothing is picked.
TEST_F(EditorTest, NegativeCountIsKeptAndCopiesNothing)
{
    s.FPointArray[0] = {42, 42};
    StoreOutline(s, -1, nullptr, nullptr);
    EXPECT_EQ(s.FPointCount, -1);
    EXPECT_EQ(s.FPointArray[0], (TPoint{42, 42}));
    EXPECT_FALSE(s.FStartFlag);
    s.FIsEdit = true;
    press(42, 42);
    EXPECT_EQ(s.FPointNumber, -1);
}

TEST_F(EditorTest, StoreNeverWritesPastTheArrays)
{
    std::vector<TPoint> p(kPointCapacity, TPoint{9, 9});
    std::vector<std::uint8_t> k(kPointCapacity, PT_LINETO);
    StoreOutline(s, INT_MAX, p.data(), k.data());
    EXPECT_EQ(s.FPointArray[kPointCapacity - 1], (TPoint{9, 9}));
    EXPECT_EQ(UsablePointCount(s), kPointCapacity);
}

TEST(WholeFiguresWithin, KeepsOnlyFiguresThatFitEntirely)
{
    // figures:   [0 .. 3]        [4 .. 6]    [7 .. 9]
    const std::uint8_t k[] = {
        PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE,
        PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
        PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
    };
    struct Case { const char* name; std::int32_t count, limit, kept; };
    const Case cases[] = {
        {"fits whole", 10, 10, 10},
        {"room to spare", 10, 65536, 10},
        {"cut inside the last figure", 10, 9, 7},
        {"cut at a figure's first point", 10, 7, 7},
        {"cut inside a Bezier run", 10, 2, 0},
        {"cut right after the first figure", 10, 4, 4},
        {"no room", 10, 0, 0},
        {"negative count", -1, 5, 0},
        {"empty", 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WholeFiguresWithin(k, c.count, c.limit), c.kept);
    }
}

}  // namespace
}  // namespace pathedit::test
