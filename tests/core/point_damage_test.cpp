// The rectangle a drag step asks to be repainted: the moved point's segments
// and curves as painting replays them, grown by the stroke's reach and the
// handle square, saturated at the 32-bit ends.
#include <climits>
#include <initializer_list>
#include <vector>

#include "core/point_damage.h"
#include "damage_outline.h"
#include "editor_fixture.h"

namespace pathedit::test {
namespace {

struct NeighbourCase {
    const char* name;
    std::int32_t index;
    std::vector<std::int32_t> bounding;  ///< the other points whose positions bound the damage
};
const NeighbourCase kNeighbourCases[] = {
    {"move-to: its first line, the closing segment, and the figure restarting from it", 0, {1, 4, 5, 6}},
    {"line-to before a curve: its line from 0 and the curve's four points", 1, {0, 2, 3, 4}},
    {"first control point: its curve", 2, {1, 3, 4}},
    {"second control point: its curve", 3, {1, 2, 4}},
    {"curve end with the close flag: its curve and the closing segment to 0", 4, {0, 1, 2, 3}},
    {"line after a close: it starts from the move-to", 5, {0, 6}},
    {"closing point: its line and the closing segment to 0", 6, {0, 5}},
    {"move-to of an open figure: closed by painting from its last point", 7, {8, 9}},
    {"last point of an open figure: its line and painting's closing segment", 9, {7, 8}},
    {"lone move-to: only itself", 10, {}},
};

class PointDamageTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StoreOutline(s, kCount, kPoints, kKinds);
    }
};

// With no reach and no grab, the damage is exactly the bounds of the point
// before and after and of the row's points: the last pixel row and column are
// inside, so Right and Bottom lie one past them.
TEST_F(PointDamageTest, BoundsTheSegmentsAndCurvesThatUseThePoint)
{
    s.FGrabSize = 0;
    for (const NeighbourCase& c : kNeighbourCases) {
        SCOPED_TRACE(c.name);
        const TPoint before = kPoints[c.index];
        const TPoint after{before.X + 7, before.Y - 3};
        std::int32_t left = std::min(before.X, after.X), right = std::max(before.X, after.X);
        std::int32_t top = std::min(before.Y, after.Y), bottom = std::max(before.Y, after.Y);
        for (const std::int32_t i : c.bounding) {
            left = std::min(left, kPoints[i].X);
            right = std::max(right, kPoints[i].X);
            top = std::min(top, kPoints[i].Y);
            bottom = std::max(bottom, kPoints[i].Y);
        }
        // Either position may be in the store when the damage is asked for.
        for (const TPoint stored : {before, after}) {
            s.FPointArray[c.index] = stored;
            EXPECT_EQ(PointDamage(s, c.index, before, after, 0), (TRect{left, top, right + 1, bottom + 1}));
        }
        s.FPointArray[c.index] = before;
    }
}

// Point 1 from (50,10) to (70,0): bounds 10..70 by 0..50, grown by the larger
// of the reach and the grab on every side.
TEST_F(PointDamageTest, GrowsByTheLargerOfTheReachAndTheGrab)
{
    struct Case { const char* name; std::int32_t grab, reach; TRect damage; };
    const Case cases[] = {
        {"reach 4 over grab 3", 3, 4, {6, -4, 75, 55}},
        {"grab 6 over reach 4", 6, 4, {4, -6, 77, 57}},
        {"a negative reach and grab grow nothing", -5, -9, {10, 0, 71, 51}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.FGrabSize = c.grab;
        EXPECT_EQ(PointDamage(s, 1, {50, 10}, {70, 0}, c.reach), c.damage);
    }
}

TEST_F(PointDamageTest, SaturatesAtThe32BitEnds)
{
    struct Case { const char* name; TPoint after; std::int32_t reach; TRect damage; };
    const Case cases[] = {
        {"to the lowest corner", {INT_MIN, INT_MIN}, 4, {INT_MIN, INT_MIN, 65, 55}},
        {"to the highest corner", {INT_MAX, INT_MAX}, 4, {6, 6, INT_MAX, INT_MAX}},
        {"the largest reach", {50, 10}, INT_MAX, {10 - INT_MAX, 10 - INT_MAX, INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointDamage(s, 1, {50, 10}, c.after, c.reach), c.damage);
    }
}

// Entries that painting does not draw change no pixel when they move.
TEST_F(PointDamageTest, NothingForAnIndexOutsideTheUsablePoints)
{
    struct Case { const char* name; std::int32_t count, index; };
    const Case cases[] = {
        {"past the count", 4, 5},
        {"at the count", 4, 4},
        {"negative index", kCount, -1},
        {"failed retrieval", -1, 0},
        {"past the arrays", INT32_MAX, kPointCapacity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.FPointCount = c.count;
        EXPECT_EQ(PointDamage(s, c.index, {0, 0}, {99, 99}, 4), TRect{});
    }
}

// The count cuts figure A in its curve: the figure ends there, and the cut
// run of Bézier points is walked as far as it goes (painting refuses such data).
TEST_F(PointDamageTest, AFigureCutByTheCountEndsAtTheCount)
{
    s.FGrabSize = 0;
    s.FPointCount = 3;
    // 0 -> 1, then the cut curve 1 -> 2, then the closing 2 -> 0.
    EXPECT_EQ(PointDamage(s, 2, {60, 20}, {60, 20}, 0), (TRect{10, 10, 61, 21}));
    EXPECT_EQ(PointDamage(s, 0, {10, 10}, {10, 10}, 0), (TRect{10, 10, 61, 21}));
}

}  // namespace
}  // namespace pathedit::test
