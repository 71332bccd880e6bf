// Storing an outline, and trimming an over-long one to whole figures.
#include <algorithm>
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

// Figures of `side` points each (a move-to, then line-tos, the last closed),
// repeated over `entries` entries, at coordinates that tell the entries apart.
struct Outline {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
};
Outline repeatedFigures(std::int32_t side, std::int32_t entries)
{
    Outline o;
    for (std::int32_t i = 0; i < entries; ++i) {
        o.points.push_back({i % 1000, i / 1000});
        const std::int32_t at = i % side;
        o.kinds.push_back(at == 0 ? PT_MOVETO : (at == side - 1 ? PT_LINETO | PT_CLOSEFIGURE : PT_LINETO));
    }
    return o;
}

// An outline longer than the arrays keeps the whole figures that fit, and the
// count says how many points that is; nothing past them is written.
TEST_F(EditorTest, AnOutlineLongerThanTheArraysKeepsTheWholeFiguresThatFit)
{
    struct Case { const char* name; std::int32_t side, count, kept; };
    const Case cases[] = {
        {"exactly full, not cut", 4, kPointCapacity, kPointCapacity},
        {"squares: the next figure starts right at the end", 4, kPointCapacity + 4, kPointCapacity},
        {"triangles: the last one would be cut", 3, kPointCapacity + 2, kPointCapacity - 1},
        {"the largest count", 3, INT_MAX, kPointCapacity - 1},
        {"one figure longer than the arrays", kPointCapacity + 8, kPointCapacity + 1, 0},
    };
    // Kinds are read up to index kPointCapacity, so one entry past the arrays is enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outline o = repeatedFigures(c.side, kPointCapacity + 1);
        std::fill_n(s.FPointArray, kPointCapacity, TPoint{-7, -7});
        std::fill_n(s.FPointKindArray, kPointCapacity, std::uint8_t{0xEE});
        s.FStartFlag = true;
        StoreOutline(s, c.count, o.points.data(), o.kinds.data());
        EXPECT_EQ(s.FPointCount, c.kept);
        EXPECT_FALSE(s.FStartFlag);
        EXPECT_TRUE(std::equal(o.points.begin(), o.points.begin() + c.kept, s.FPointArray));
        EXPECT_TRUE(std::equal(o.kinds.begin(), o.kinds.begin() + c.kept, s.FPointKindArray));
        if (c.kept < kPointCapacity) {
            EXPECT_EQ(s.FPointArray[c.kept], (TPoint{-7, -7})) << "the cut figure is left out";
            EXPECT_EQ(s.FPointKindArray[kPointCapacity - 1], 0xEE);
        }
    }
}

// Generation's retrieval: a path that fits goes straight into the store, a
// longer one is fetched whole and kept to the figures that fit.
TEST_F(EditorTest, RecordedPathIsFetchedIntoTheStoreOrWholeWhenLonger)
{
    struct Case { const char* name; std::int32_t count, kept; bool direct; };
    const Case cases[] = {
        {"failed count query", -1, -1, true},
        {"empty path", 0, 0, true},
        {"a few points", 8, 8, true},
        {"exactly full", kPointCapacity, kPointCapacity, true},
        {"longer than the arrays", kPointCapacity + 2, kPointCapacity - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outline path = repeatedFigures(3, std::max(c.count, 0));
        std::vector<std::int32_t> sizes;
        bool intoStore = false;
        s.FStartFlag = true;
        StoreRecordedPath(s, c.count, [&](TPoint* points, std::uint8_t* kinds, std::int32_t n) {
            sizes.push_back(n);
            intoStore = points == s.FPointArray && kinds == s.FPointKindArray;
            if (n > 0) {
                std::copy_n(path.points.begin(), n, points);
                std::copy_n(path.kinds.begin(), n, kinds);
            }
        });
        EXPECT_EQ(sizes, std::vector<std::int32_t>{c.count}) << "one retrieval, of the whole path";
        EXPECT_EQ(intoStore, c.direct);
        EXPECT_EQ(s.FPointCount, c.kept);
        EXPECT_FALSE(s.FStartFlag);
        const std::int32_t n = UsablePointCount(s);
        EXPECT_TRUE(std::equal(path.points.begin(), path.points.begin() + n, s.FPointArray));
        EXPECT_TRUE(std::equal(path.kinds.begin(), path.kinds.begin() + n, s.FPointKindArray));
    }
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
