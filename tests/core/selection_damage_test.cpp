// What moving the selection asks to be repainted: for each figure holding a
// selected point, its segments and curves that use one, before and after the
// move; and the handles whose look a change of the selection changes.
#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "core/point_damage.h"
#include "core/selection_damage.h"
#include "damage_outline.h"
#include "editor_fixture.h"

namespace pathedit::test {
namespace {

// The segments, curves and closing segments of each figure, by the points they use.
const std::vector<std::vector<std::vector<std::int32_t>>> kFigures = {
    {{0, 1}, {1, 2, 3, 4}, {4, 0}, {0, 5}, {5, 6}, {6, 0}},
    {{7, 8}, {8, 9}, {9, 7}},
    {{10}},
};

class SelectionDamageTest : public EditorTest {
protected:
    Selection sel;
    void SetUp() override
    {
        EditorTest::SetUp();
        StoreOutline(s, kCount, kPoints, kKinds);
    }
    /// Selects `points` and moves them by (dx, dy) in the store.
    void moveSelected(const std::vector<std::int32_t>& points, std::int32_t dx, std::int32_t dy)
    {
        StoreOutline(s, kCount, kPoints, kKinds);
        SetSelection(sel, {points, false}, kCount);
        for (const std::int32_t i : points) s.FPointArray[i] = {kPoints[i].X + dx, kPoints[i].Y + dy};
    }
    /// The figure's damage from its list of elements: every point of an element
    /// that uses a selected one, those at both places, grown on every side.
    TRect figureDamage(std::size_t figure, std::int32_t dx, std::int32_t dy, std::int32_t grow) const
    {
        std::int32_t l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
        auto add = [&](TPoint p) {
            l = std::min(l, p.X), t = std::min(t, p.Y), r = std::max(r, p.X), b = std::max(b, p.Y);
        };
        for (const auto& element : kFigures[figure]) {
            if (std::none_of(element.begin(), element.end(), [&](std::int32_t i) { return IsSelected(sel, i); }))
                continue;
            for (const std::int32_t i : element) {
                add(kPoints[i]);
                if (IsSelected(sel, i)) add({kPoints[i].X + dx, kPoints[i].Y + dy});
            }
        }
        if (l > r) return {};
        return {l - grow, t - grow, r + grow + 1, b + grow + 1};
    }
};

// One point: what a drag of that point alone asks for, grown by a selected handle.
TEST_F(SelectionDamageTest, OnePointAsksWhatItsOwnDragWould)
{
    for (std::int32_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        moveSelected({i}, 9, -4);
        const TPoint before = kPoints[i];
        const TPoint after{before.X + 9, before.Y - 4};
        const std::int32_t grow = std::max(host.reach, SelectedHandleReach(s.FGrabSize));
        EXPECT_EQ(SelectionMoveDamage(s, sel, 9, -4, host.reach),
                  std::vector<TRect>{PointDamage(s, i, before, after, grow)});
    }
}

TEST_F(SelectionDamageTest, ManyPointsAskForTheirFiguresNeighbourhoods)
{
    struct Case { const char* name; std::vector<std::int32_t> selected; std::vector<std::size_t> figures; };
    const Case cases[] = {
        {"a control point and a point of another figure", {2, 8}, {0, 1}},
        {"both control points, without their end points", {2, 3}, {0}},
        {"a curve's end point with its control points", {2, 3, 4}, {0}},
        {"a move-to and a point after the close", {0, 5}, {0}},
        {"every point", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2}},
        {"the lone move-to only", {10}, {2}},
    };
    const std::int32_t grow = std::max(host.reach, SelectedHandleReach(s.FGrabSize));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const TPoint d : {TPoint{3, 5}, TPoint{-60, 25}}) {
            SCOPED_TRACE(::testing::Message() << "by " << d.X << "," << d.Y);
            moveSelected(c.selected, d.X, d.Y);
            std::vector<TRect> want;
            for (const std::size_t f : c.figures) want.push_back(figureDamage(f, d.X, d.Y, grow));
            EXPECT_EQ(SelectionMoveDamage(s, sel, d.X, d.Y, host.reach), want);
        }
    }
}

// Figures whose rectangles meet, in store order, are asked for as one; past
// kMaxDamageRects rectangles the bounds of all are asked for.
TEST_F(SelectionDamageTest, NeighbouringFiguresJoinAndManyBecomeTheirBounds)
{
    auto squares = [&](std::int32_t count, std::int32_t pitch) {
        std::vector<TPoint> p;
        std::vector<std::uint8_t> k;
        for (std::int32_t f = 0; f < count; ++f) {
            const std::int32_t x = 20 + f * pitch;
            for (const TPoint q : {TPoint{x, 20}, TPoint{x + 10, 20}, TPoint{x + 10, 30}}) p.push_back(q);
            k.insert(k.end(), {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE});
        }
        StoreOutline(s, static_cast<std::int32_t>(p.size()), p.data(), k.data());
        SelectAll(sel, s);
    };
    const std::int32_t grow = std::max(host.reach, SelectedHandleReach(s.FGrabSize));
    // Figures 10 wide, grown by 4 on each side: 19 wide, from x - 4 to x + 15 (outside).
    squares(3, 20);
    EXPECT_EQ(SelectionMoveDamage(s, sel, 0, 0, host.reach).size(), 3u) << "a pixel between them";
    squares(3, 19);
    EXPECT_EQ(SelectionMoveDamage(s, sel, 0, 0, host.reach).size(), 3u) << "side by side, not overlapping";
    squares(3, 18);
    EXPECT_EQ(SelectionMoveDamage(s, sel, 0, 0, host.reach),
              (std::vector<TRect>{{20 - grow, 20 - grow, 20 + 2 * 18 + 10 + grow + 1, 30 + grow + 1}}))
        << "one column shared";
    squares(static_cast<std::int32_t>(kMaxDamageRects), 30);
    EXPECT_EQ(SelectionMoveDamage(s, sel, 0, 0, host.reach).size(), kMaxDamageRects);
    squares(static_cast<std::int32_t>(kMaxDamageRects) + 1, 30);
    const std::int32_t right = 20 + static_cast<std::int32_t>(kMaxDamageRects) * 30 + 10;
    EXPECT_EQ(SelectionMoveDamage(s, sel, 0, 0, host.reach),
              (std::vector<TRect>{{20 - grow, 20 - grow, right + grow + 1, 30 + grow + 1}}));
}

// Where the stroke reaches less than a selected handle, the handle's square decides.
TEST_F(SelectionDamageTest, GrowsByTheLargerOfTheReachAndASelectedHandle)
{
    s.FGrabSize = 3;
    moveSelected({10}, 5, 0);
    const std::int32_t handle = SelectedHandleReach(s.FGrabSize);
    ASSERT_EQ(handle, 4);
    for (const std::int32_t reach : {0, 2, 6}) {
        SCOPED_TRACE(reach);
        const std::int32_t grow = std::max(reach, handle);
        EXPECT_EQ(SelectionMoveDamage(s, sel, 5, 0, reach),
                  (std::vector<TRect>{{400 - grow, 400 - grow, 405 + grow + 1, 400 + grow + 1}}));
    }
}

TEST_F(SelectionDamageTest, NothingForPointsThatAreNotDrawn)
{
    SetSelection(sel, {{7, 8}, false}, kCount);
    s.FPointCount = 7;
    EXPECT_TRUE(SelectionMoveDamage(s, sel, 5, 5, host.reach).empty());
    s.FPointCount = -1;
    EXPECT_TRUE(SelectionMoveDamage(s, sel, 5, 5, host.reach).empty());
}

TEST_F(SelectionDamageTest, SaturatesAtThe32BitEnds)
{
    moveSelected({10}, 0, 0);
    s.FPointArray[10] = {INT_MAX, INT_MIN};
    EXPECT_EQ(SelectionMoveDamage(s, sel, INT_MAX - 400, -std::int64_t{INT_MAX}, host.reach),
              (std::vector<TRect>{{400 - 4, INT_MIN, INT_MAX, -1 + 4 + 1}}))
        << "from (400,-1) to (INT_MAX,INT_MIN)";
}

// The handles drawn differently: a selected handle covers its point's hit square.
TEST_F(SelectionDamageTest, AChangeOfSelectionAsksForTheHandlesThatChange)
{
    const std::int32_t reach = SelectedHandleReach(s.FGrabSize);
    auto square = [&](std::int32_t i) { return InflatedRect(kPoints[i], reach); };
    auto bounds = [](TRect a, TRect b) {
        return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                     std::max(a.Bottom, b.Bottom)};
    };
    struct Case { const char* name; SelectedPoints before, after; bool pickShown; TRect damage; };
    const Case cases[] = {
        {"a point added", {{1}, false}, {{1, 7}, false}, false, square(7)},
        {"a point taken out", {{1, 7}, false}, {{1}, false}, false, square(7)},
        {"one out, another in", {{1, 2}, false}, {{2, 8}, false}, false, bounds(square(1), square(8))},
        {"a press's pick becoming a selection", {{4}, true}, {{4}, false}, false, square(4)},
        {"a press's pick for another: drawn alike", {{4}, true}, {{9}, true}, false, {}},
        {"a press's pick for another, where picks are shown", {{4}, true}, {{9}, true}, true,
         bounds(square(4), square(9))},
        {"a press's pick becoming a selection, where picks are shown", {{4}, true}, {{4}, false}, true, {}},
        {"nothing changed", {{3, 9}, false}, {{3, 9}, false}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSelection(sel, c.after, kCount);
        EXPECT_EQ(SelectionLookDamage(s, c.before, sel, c.pickShown), c.damage);
    }
    EXPECT_EQ(square(7), (TRect{196, 196, 204, 204})) << "with the grab of 3: X-4 .. X+3, the hit square";
}

}  // namespace
}  // namespace pathedit::test
