// A drag as one step: the release tells what moved, Esc puts the point back,
// and only presses that pick a point start tracking.
#include <optional>

#include "core/drag_step.h"
#include "editor_fixture.h"

namespace pathedit::test {
namespace {

class DragStepTest : public EditorTest {
protected:
    DragOrigin origin;

    std::optional<PointMove> pressAt(std::int32_t x, std::int32_t y, TMouseButton b = mbLeft)
    {
        return PressPoint(s, host, origin, b, {}, x, y);
    }
    std::optional<PointMove> releaseWith(TMouseButton b = mbLeft)
    {
        return ReleasePoint(s, host, origin, b, {}, 0, 0);
    }
};

TEST_F(DragStepTest, ReleaseReportsTheMoveFromWhereThePressFoundThePoint)
{
    editing({{10, 10}, {50, 50}});
    EXPECT_EQ(pressAt(52, 48), std::nullopt);
    move(60, 70);
    move(80, 90);
    EXPECT_EQ(releaseWith(), (PointMove{1, {50, 50}, {80, 90}}));
    EXPECT_EQ(releaseWith(), std::nullopt) << "one drag, one step";
}

TEST_F(DragStepTest, NoStepWhenThePointEndsWhereItWas)
{
    struct Case { const char* name; std::vector<TPoint> moves; };
    const Case cases[] = {
        {"press and release in place", {}},
        {"moved on the spot it had", {{50, 50}}},
        {"away and back", {{90, 90}, {50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editing({{10, 10}, {50, 50}});
        pressAt(51, 51);
        for (TPoint m : c.moves) move(m.X, m.Y);
        EXPECT_EQ(releaseWith(), std::nullopt);
    }
}

TEST_F(DragStepTest, PressesThatPickNothingStartNoStep)
{
    editing({{10, 10}});
    struct Case { const char* name; bool start, edit; TMouseButton button; TPoint at; };
    const Case cases[] = {
        {"before an outline", true, true, mbLeft, {10, 10}},
        {"edit mode off", false, false, mbLeft, {10, 10}},
        {"right button", false, true, mbRight, {10, 10}},
        {"between handles", false, true, mbLeft, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.FStartFlag = c.start;
        s.FIsEdit = c.edit;
        pressAt(c.at.X, c.at.Y, c.button);
        EXPECT_EQ(origin.index, -1);
    }
}

// The release of another button ends the drag and its step; the left
// release that follows has nothing more to report.
TEST_F(DragStepTest, AnyReleaseEndsTheStep)
{
    editing({{10, 10}});
    pressAt(10, 10);
    pressAt(10, 10, mbRight);
    EXPECT_EQ(origin.index, 0) << "a right press keeps the drag";
    move(30, 30);
    EXPECT_EQ(releaseWith(mbRight), (PointMove{0, {10, 10}, {30, 30}}));
    move(40, 40);
    EXPECT_EQ(releaseWith(mbLeft), std::nullopt);
}

TEST_F(DragStepTest, EscPutsThePointBackFreesThePointerAndRepaints)
{
    editing({{10, 10}, {50, 50}});
    pressAt(50, 50);
    move(120, 130);
    const int repaints = host.repaints;
    EXPECT_TRUE(CancelDrag(s, host, origin));
    EXPECT_EQ(s.FPointArray[1], (TPoint{50, 50}));
    EXPECT_FALSE(s.FMoveFlag);
    EXPECT_FALSE(host.confined);
    EXPECT_EQ(host.repaints, repaints + 1);
    move(200, 200);
    EXPECT_EQ(s.FPointArray[1], (TPoint{50, 50})) << "the drag is over";
    EXPECT_EQ(releaseWith(), std::nullopt) << "a cancelled drag is no step";
}

TEST_F(DragStepTest, EscWithoutADragDoesNothing)
{
    editing({{10, 10}});
    EXPECT_FALSE(CancelDrag(s, host, origin));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.repaints, 0);
}

// An outline replaced mid-drag: the move so far is a step of its own, and the
// drag goes on from where its point stands in the new outline.
TEST_F(DragStepTest, AnOutlineChangeMidDragSplitsTheDrag)
{
    editing({{10, 10}, {50, 50}});
    pressAt(50, 50);
    move(60, 60);
    EXPECT_EQ(EndDragStep(s, origin), (PointMove{1, {50, 50}, {60, 60}}));
    load({{5, 5}, {55, 55}});  // the replacement keeps the drag fields
    TrackDrag(s, origin);
    move(70, 70);
    EXPECT_EQ(releaseWith(), (PointMove{1, {55, 55}, {70, 70}}));
}

TEST_F(DragStepTest, AMoveAppliesOnlyToStoredPoints)
{
    editing({{10, 10}});
    EXPECT_TRUE(ApplyPointMove(s, 0, {3, 4}));
    EXPECT_EQ(s.FPointArray[0], (TPoint{3, 4}));
    for (std::int32_t index : {-1, 1, kPointCapacity}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(ApplyPointMove(s, index, {9, 9}));
    }
    EXPECT_EQ(s.FPointArray[1], (TPoint{0, 0}));
}

}  // namespace
}  // namespace pathedit::test
