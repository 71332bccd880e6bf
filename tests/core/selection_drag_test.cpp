// Selecting with the mouse and moving the selection: the plain press that the
// drag of one point has always had, Shift+click, the grab of a selection, the
// band, the double-click, Esc, the Shift constraint and the arrow keys.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/picking.h"
#include "core/point_damage.h"
#include "core/selection_damage.h"
#include "core/selection_drag.h"
#include "editor_fixture.h"

namespace pathedit::test {
namespace {

//  0 M (100,100) ---- 1 L (200,100)      4 M (300,100)  5 B (330,60)  6 B (370,60)
//   |                  |  8 M (203,101)                  7 B|close (400,100)
//  3 L|close (100,200) 2 L (200,200)     8 .. 10: a triangle whose move-to lies
//                                        in point 1's hit square: 1 wins a plain press
//  9 L (250,150), 10 L|close (203,150)   11 M (500,300): a lone move-to
const TPoint kPoints[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {300, 100}, {330, 60},
                          {370, 60},  {400, 100}, {203, 101}, {250, 150}, {203, 150}, {500, 300}};
// Kinds and points are parallel arrays. Indices 3, 7 and 10 carry a close, and 5, 6 and 7 form one
// curve whose control points are 5 and 6.
const std::uint8_t kKinds[] = {PT_MOVETO,   PT_LINETO,  PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                               PT_MOVETO,   PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE,
                               PT_MOVETO,   PT_LINETO,  PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO};
// Must equal the length of both arrays, since the store is filled and the loops run by it.
constexpr std::int32_t kCount = 12;

// Plays the part of the window: it passes press, move and release on with the same store, host,
// selection and drag state. A gesture begun by one call is thus carried on by the next, and a test
// may look at the state in between.
class SelectionDragTest : public EditorTest {
protected:
    Selection sel;
    SelectionDrag drag;
    // Filled through the press and handed to the release and to Esc, but not to a move. It must
    // outlive the whole gesture, so it sits in the fixture beside the drag.
    DragOrigin origin;

    void SetUp() override
    {
        EditorTest::SetUp();
        StoreOutline(s, kCount, kPoints, kKinds);
        // With edit mode off a press is ignored, so the gestures below need it on.
        s.FIsEdit = true;
    }
    // A press has a result too, because one that arrives during a gesture first ends that gesture
    // and returns its step.
    DragResult pressAt(TPoint at, TShiftState shift = {})
    {
        return SelectionMouseDown(s, host, sel, drag, origin, mbLeft, shift, at.X, at.Y);
    }
    void moveTo(TPoint at, TShiftState shift = {}) { SelectionMouseMove(s, host, sel, drag, shift, at.X, at.Y); }
    // The default place is (0,0), far from where the drags end. A drag keeps the position of its
    // last move, so tests of drags may leave the place out; bands and insertions are given theirs.
    DragResult releaseAt(TPoint at = {}, TMouseButton b = mbLeft)
    {
        return SelectionMouseUp(s, host, sel, drag, origin, b, {}, at.X, at.Y);
    }
    // Selects as a deliberate choice, not as the pick of a plain press, hence the false. Callers
    // list the indices in ascending order, as the selection is compared with them later.
    void choose(std::vector<std::int32_t> points) { SetSelection(sel, {std::move(points), false}, s.FPointCount); }
    // Looks through the calls recorded since the list was last cleared, so it also finds a
    // confinement that has been lifted again.
    bool confinedEver() const
    {
        for (const std::string& c : host.calls)
            if (c.rfind("confine", 0) == 0) return true;
        return false;
    }
    static TPoint plus(TPoint p, std::int32_t dx, std::int32_t dy) { return {p.X + dx, p.Y + dy}; }
};

constexpr TShiftState kShift = TShiftState{} | ssShift;

// With nothing else selected a press is the one it has always been: the
// lowest index under it, dragged alone, confined, and its move one step.
TEST_F(SelectionDragTest, APlainPressDragsItsPointAloneAsAlways)
{
    struct Case { const char* name; std::vector<std::int32_t> selectedBefore; };
    const Case cases[] = {
        {"nothing selected", {}},
        {"other points selected", {5, 6, 9}},
        {"the point itself selected alone", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before has moved point 1, so the outline is stored anew.
        StoreOutline(s, kCount, kPoints, kKinds);
        choose(c.selectedBefore);
        host.calls.clear();
        pressAt({202, 101});  // in the hit squares of 1 and 8: 1 is lower
        EXPECT_EQ(s.FPointNumber, 1);
        EXPECT_TRUE(s.FMoveFlag);
        EXPECT_EQ(host.calls, std::vector<std::string>{"confine 100,50,771,504"});
        EXPECT_EQ(sel.indices, std::vector<std::int32_t>{1});
        EXPECT_TRUE(sel.byPress) << "drawn as every other point";
        // The press has asked for repaints of its own. They are dropped so that the comparison
        // below sees the move's rectangle alone.
        host.damaged.clear();
        moveTo({260, 130});
        EXPECT_EQ(s.FPointArray[1], (TPoint{260, 130})) << "the point jumps under the pointer";
        EXPECT_EQ(host.damaged, std::vector<TRect>{PointDamage(s, 1, {200, 100}, {260, 130}, host.reach)});
        const DragResult r = releaseAt();
        EXPECT_EQ(r.point, (PointMove{1, {200, 100}, {260, 130}}));
        EXPECT_FALSE(r.group);
        EXPECT_FALSE(s.FMoveFlag);
        EXPECT_EQ(host.calls.back(), "free");
        for (std::int32_t i = 0; i < kCount; ++i) {
            if (i != 1) { EXPECT_EQ(s.FPointArray[i], kPoints[i]) << i; }
        }
    }
}

// The steps build on one another, so the selection is not reset between them. Adding 0 after 1 and
// 5 gives 0, 1, 5: the indices stay in ascending order whatever the order of the clicks.
TEST_F(SelectionDragTest, ShiftClickAddsOrTakesOutAndDragsNothing)
{
    struct Step { const char* name; TPoint at; std::vector<std::int32_t> selected; };
    const Step steps[] = {
        {"adds the lowest point under it", {202, 101}, {1}},
        {"adds a second", {330, 60}, {1, 5}},
        {"adds a first", {100, 100}, {0, 1, 5}},
        {"takes one out", {331, 61}, {0, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        host.damaged.clear();
        pressAt(step.at, kShift);
        EXPECT_EQ(sel.indices, step.selected);
        // Picking after the press finds the same point the press found, because a Shift+click
        // moves nothing.
        const TPoint toggled = kPoints[PickPoint(s, step.at)];
        EXPECT_EQ(host.damaged, std::vector<TRect>{InflatedRect(toggled, SelectedHandleReach(s.FGrabSize))})
            << "the toggled handle, and nothing else, is repainted";
        EXPECT_FALSE(sel.byPress) << "stands out";
        EXPECT_FALSE(s.FMoveFlag);
        EXPECT_EQ(s.FPointNumber, -1);
        // A Shift+click must not leave a gesture behind, so a move that follows it has no effect
        // on the points or the result.
        moveTo(plus(step.at, 40, 40));
        const DragResult r = releaseAt();
        EXPECT_FALSE(r.point || r.group);
        EXPECT_FALSE(confinedEver());
    }
    for (std::int32_t i = 0; i < kCount; ++i) EXPECT_EQ(s.FPointArray[i], kPoints[i]) << i;
}

// A press on one of two or more selected points grabs them all: points of
// several figures, control points with and without their end points.
TEST_F(SelectionDragTest, AGrabbedSelectionMovesAsOneByWholePixels)
{
    struct Case { const char* name; std::vector<std::int32_t> selected; };
    const Case cases[] = {
        {"points of two figures", {1, 5, 11}},
        {"two control points without their end point", {5, 6}},
        {"a curve's end point with its control points", {5, 6, 7}},
        {"a whole figure and a lone control point", {0, 1, 2, 3, 6}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreOutline(s, kCount, kPoints, kKinds);
        choose(c.selected);
        host.calls.clear();
        const std::int32_t grabbed = c.selected.back();
        const TPoint at = kPoints[grabbed];
        // The press is 2 right of the point and 3 above it. That distance is not kept: a pointer
        // at 30,-40 from the point's old place moves the selection by exactly 30,-40, not by
        // 28,-37.
        pressAt(plus(at, 2, -3));
        EXPECT_TRUE(s.FMoveFlag);
        EXPECT_EQ(s.FPointNumber, grabbed);
        EXPECT_EQ(host.calls, std::vector<std::string>{"confine 100,50,771,504"}) << "held to the window as any drag";
        // Two moves show that each is measured from where the press found the points. If the steps
        // were added up, the result would be 42,-33.
        moveTo(plus(at, 12, 7));
        moveTo(plus(at, 30, -40));  // the grabbed point goes under the pointer, the rest by as much
        for (std::int32_t i = 0; i < kCount; ++i) {
            const bool moved = IsSelected(sel, i);
            EXPECT_EQ(s.FPointArray[i], moved ? plus(kPoints[i], 30, -40) : kPoints[i]) << i;
            EXPECT_EQ(s.FPointKindArray[i], kKinds[i]) << "kinds never change";
        }
        const DragResult r = releaseAt();
        // Asserted because the lines after it read the group.
        ASSERT_TRUE(r.group);
        EXPECT_EQ(r.group->indices, c.selected);
        EXPECT_EQ(r.group->offset, (PointOffset{30, -40}));
        EXPECT_FALSE(r.point);
        EXPECT_EQ(sel.indices, c.selected) << "still selected";
        EXPECT_FALSE(s.FMoveFlag);
        EXPECT_EQ(host.calls.back(), "free");
    }
}

// Points 1 and 8 both lie under the pointer. A plain press takes the lowest index, but with two or
// more points selected a selected one comes first; otherwise overlapping points could not be
// dragged as a group.
TEST_F(SelectionDragTest, ASelectedPointIsGrabbedBeforeALowerUnselectedOne)
{
    choose({8, 9});
    pressAt({203, 101});  // 1's hit square holds it too, and 1 is lower
    EXPECT_EQ(s.FPointNumber, 8);
    moveTo({213, 111});
    EXPECT_EQ(s.FPointArray[1], kPoints[1]);
    EXPECT_EQ(s.FPointArray[8], (TPoint{213, 111}));
    EXPECT_EQ(s.FPointArray[9], (TPoint{260, 160}));
    releaseAt();
}

// The press is one pixel off point 2 in both directions, yet nothing moves: only a move places
// points. Released without one, the click narrows the selection to the point it hit.
TEST_F(SelectionDragTest, AGrabbedSelectionReleasedInPlaceBecomesThatPointAlone)
{
    choose({0, 1, 2});
    pressAt({201, 201});
    const DragResult r = releaseAt();
    EXPECT_FALSE(r.point || r.group) << "no step";
    EXPECT_EQ(sel.indices, std::vector<std::int32_t>{2});
}

TEST_F(SelectionDragTest, ABandSelectsWhatItEncloses)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> before;
        TShiftState shift;
        TPoint from, to;
        std::vector<std::int32_t> after;
    };
    // The band includes its border. The corner (200,200) takes in points 1, 2 and 3, which lie on
    // x or y = 200, while (199,199) leaves them out. With Shift the result is the union of both
    // sets and not a toggle, so points already selected stay. The starting corners lie away from
    // the points, as a press on one would start a drag instead.
    const Case cases[] = {
        {"around the square, its far corner on the band", {}, {}, {95, 95}, {200, 200}, {0, 1, 2, 3}},
        {"one pixel short of the square's far sides", {}, {}, {95, 95}, {199, 199}, {0}},
        {"drawn up and to the left, points on its near sides", {}, {}, {340, 120}, {300, 60}, {4, 5}},
        {"one pixel inside those sides", {}, {}, {340, 120}, {301, 61}, {}},
        {"replaces what was selected", {5, 6}, {}, {95, 95}, {205, 205}, {0, 1, 2, 3, 8, 10}},
        {"with Shift adds", {5, 6}, kShift, {95, 95}, {205, 205}, {0, 1, 2, 3, 5, 6, 8, 10}},
        {"with Shift takes out nothing", {0, 3}, kShift, {95, 95}, {110, 210}, {0, 3}},
        {"around nothing empties", {5, 6}, {}, {600, 350}, {640, 380}, {}},
        {"pressed and released in place empties", {5, 6}, {}, {600, 350}, {600, 350}, {}},
        {"with Shift in place keeps", {5, 6}, kShift, {600, 350}, {600, 350}, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.before);
        host.calls.clear();
        pressAt(c.from, c.shift);
        EXPECT_EQ(drag.kind, SelectionDrag::kBand);
        EXPECT_EQ(s.FPointNumber, -1);
        EXPECT_FALSE(s.FMoveFlag);
        // A stop on the way, half as wide as the final band, checks that the selection follows the
        // last corner and not the places passed.
        moveTo({(c.from.X + c.to.X) / 2, c.to.Y});
        moveTo(c.to);
        EXPECT_EQ(sel.indices, c.before) << "the band selects on its release";
        const DragResult r = releaseAt(c.to);
        EXPECT_FALSE(r.point || r.group);
        EXPECT_EQ(sel.indices, c.after);
        EXPECT_FALSE(sel.byPress);
        EXPECT_FALSE(confinedEver()) << "a band leaves the pointer free";
        for (std::int32_t i = 0; i < kCount; ++i) EXPECT_EQ(s.FPointArray[i], kPoints[i]) << i;
    }
}

// Each band step asks for its outline before and after, one pixel wide.
TEST_F(SelectionDragTest, ABandRepaintsItsOutline)
{
    pressAt({600, 350});
    // Drops what the press itself asked for, leaving the single step to compare.
    host.damaged.clear();
    moveTo({640, 380});
    const std::vector<TRect> before = BandOutline({600, 350}, {600, 350});
    const std::vector<TRect> after = BandOutline({600, 350}, {640, 380});
    // The old outline is asked for first and then the new one. The old one is still a single pixel
    // here, as the band has only been pressed.
    std::vector<TRect> want = before;
    want.insert(want.end(), after.begin(), after.end());
    EXPECT_EQ(host.damaged, want);
    // The four strips are the top, bottom, left and right sides. Both corners belong to the band
    // and a rectangle's right and bottom are exclusive, so a band from 600 to 640 ends at 641.
    EXPECT_EQ(after, (std::vector<TRect>{{600, 350, 641, 351}, {600, 380, 641, 381}, {600, 350, 601, 381},
                                         {640, 350, 641, 381}}));
    EXPECT_EQ(host.repaints, 0);
    releaseAt();
}

// A double-click comes as a press, a release and a second press marked ssDouble. The figure is
// chosen only on the second release, and only if nothing moved, so the same press can still begin
// a drag of one point.
TEST_F(SelectionDragTest, ADoubleClickInPlaceSelectsTheFigureAndItsDragMovesOnePoint)
{
    const TShiftState second = TShiftState{} | ssDouble | ssLeft;
    pressAt({330, 60});
    releaseAt();
    pressAt({330, 60}, second);
    EXPECT_EQ(s.FPointNumber, 5);
    releaseAt();
    EXPECT_EQ(sel.indices, (std::vector<std::int32_t>{4, 5, 6, 7}));
    EXPECT_FALSE(sel.byPress);

    // Again with the whole figure selected: the second press still takes its point alone.
    pressAt({370, 60});
    // This first click already narrows the figure's selection to point 6.
    releaseAt();
    pressAt({370, 60}, second);
    moveTo({380, 70});
    const DragResult r = releaseAt();
    // A single point's move, not a group's, shows that the second press did not grab the figure.
    EXPECT_EQ(r.point, (PointMove{6, {370, 60}, {380, 70}}));
    EXPECT_EQ(sel.indices, std::vector<std::int32_t>{6});
    EXPECT_EQ(s.FPointArray[5], kPoints[5]);
}

TEST_F(SelectionDragTest, ADoubleClickOnNoPointReleasedInPlaceAsksForAnInsertionThere)
{
    const TShiftState second = TShiftState{} | ssDouble | ssLeft;
    struct Case {
        const char* name;
        TShiftState press;
        TPoint moveTo;  // {0, 0}: no move
        bool asks;
    };
    const TPoint at{150, 101};  // on the square's top side, away from its points
    const Case cases[] = {
        {"released in place", second, {}, true},
        {"moved before the release: a band", second, {160, 120}, false},
        {"with Shift: a band that adds", second | ssShift, {}, false},
        {"a single click", TShiftState{} | ssLeft, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose({0});
        pressAt(at, c.press);
        if (c.moveTo != TPoint{}) moveTo(c.moveTo);
        // The release comes where the pointer was last, as it would from a real mouse.
        const DragResult r = releaseAt(c.moveTo != TPoint{} ? c.moveTo : at);
        EXPECT_EQ(r.insertAt.has_value(), c.asks);
        if (c.asks) {
            EXPECT_EQ(*r.insertAt, at);
            EXPECT_TRUE(sel.indices.empty()) << "as a click on no point";
        }
    }
}

TEST_F(SelectionDragTest, EscPutsTheSelectionBackAndMakesNoStep)
{
    // Point 5 is under the press and selected with two others, so this is a drag of the group.
    choose({0, 5, 9});
    pressAt({330, 60});
    moveTo({400, 400});
    // Cancelling asks for one repaint of the whole window, counted from here, instead of
    // rectangles.
    const int repaints = host.repaints;
    EXPECT_TRUE(CancelSelectionDrag(s, host, drag, origin, sel));
    for (std::int32_t i = 0; i < kCount; ++i) EXPECT_EQ(s.FPointArray[i], kPoints[i]) << i;
    EXPECT_FALSE(s.FMoveFlag);
    EXPECT_EQ(host.calls.back(), "free");
    EXPECT_EQ(host.repaints, repaints + 1);
    moveTo({420, 420});
    EXPECT_EQ(s.FPointArray[5], kPoints[5]) << "the drag is over";
    // The button is still down after Esc, so its release arrives later and must neither make a
    // step nor change the selection.
    const DragResult r = releaseAt();
    EXPECT_FALSE(r.point || r.group);
    EXPECT_EQ(sel.indices, (std::vector<std::int32_t>{0, 5, 9}));

    pressAt({600, 350});
    // This band would enclose the whole outline, so if Esc failed to end it the release would
    // plainly change the selection.
    moveTo({50, 50});
    EXPECT_TRUE(CancelSelectionDrag(s, host, drag, origin, sel)) << "Esc ends a band too";
    releaseAt({50, 50});
    EXPECT_EQ(sel.indices, (std::vector<std::int32_t>{0, 5, 9})) << "a band ended by Esc selects nothing";
    EXPECT_FALSE(CancelSelectionDrag(s, host, drag, origin, sel)) << "nothing to cancel";
}

// Named rows on both sides of each border, at 22.5 degrees from an axis.
TEST(ConstrainOffset, TakesTheNearestOfTheEightDirections)
{
    struct Case { const char* name; PointOffset in, out; };
    // The border is at tan 22.5 degrees, about 0.414, so 41 to 100 stays on the axis and 42 to 100
    // goes to the diagonal. An axis keeps the longer part; a diagonal takes the mean of the two
    // lengths, (100 + 42) / 2 = 71. A half rounds away from zero: 31.5 becomes 32, on either side.
    const Case cases[] = {
        {"nothing", {0, 0}, {0, 0}},
        {"right, a little down", {100, 41}, {100, 0}},
        {"just past 22.5 degrees: the diagonal", {100, 42}, {71, 71}},
        {"down, a little left", {-41, 100}, {0, 100}},
        {"just past 22.5 degrees from down", {-42, 100}, {-71, 71}},
        {"up and left", {-30, -33}, {-32, -32}},
        {"left", {-7, 2}, {-7, 0}},
        {"up", {1, -9}, {0, -9}},
        {"far, wider than the 32-bit range", {std::int64_t{INT_MAX} * 2, 3}, {std::int64_t{INT_MAX} * 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConstrainOffset(c.in), c.out);
    }
}

TEST_F(SelectionDragTest, ShiftHoldsADragToALineFromWhereThePressFoundIt)
{
    struct Case { const char* name; TPoint to; PointOffset moved; };
    const Case cases[] = {
        {"horizontal", {50, 7}, {50, 0}},
        {"vertical", {-7, 50}, {0, 50}},
        {"diagonal", {40, -37}, {39, -39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool group : {false, true}) {
            SCOPED_TRACE(group ? "a grabbed selection" : "one point");
            StoreOutline(s, kCount, kPoints, kKinds);
            choose(group ? std::vector<std::int32_t>{2, 6} : std::vector<std::int32_t>{});
            // The press is off point 2 by (1,-1), while the constraint counts from the point
            // itself. The diagonal row's (40,-37) gives 38.5, rounded to 39; counted from the
            // press it would be (39,-36) and give 38.
            pressAt({201, 199});
            moveTo(plus(kPoints[2], c.to.X, c.to.Y), kShift);
            const auto dx = static_cast<std::int32_t>(c.moved.dx), dy = static_cast<std::int32_t>(c.moved.dy);
            EXPECT_EQ(s.FPointArray[2], plus(kPoints[2], dx, dy));
            EXPECT_EQ(s.FPointArray[6], group ? plus(kPoints[6], dx, dy) : kPoints[6]);
            // Shift is read afresh at each move, so the same place without it gives the free
            // position.
            moveTo(plus(kPoints[2], c.to.X, c.to.Y));
            EXPECT_EQ(s.FPointArray[2], plus(kPoints[2], c.to.X, c.to.Y)) << "Shift let go: free again";
            releaseAt();
        }
    }
}

TEST_F(SelectionDragTest, ArrowKeysNudgeTheSelection)
{
    choose({1, 6});
    host.damaged.clear();
    const auto moved = NudgeSelection(s, host, sel, 10, -1);
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, (GroupMove{{1, 6}, {10, -1}}));
    EXPECT_EQ(s.FPointArray[1], (TPoint{210, 99}));
    EXPECT_EQ(s.FPointArray[6], (TPoint{380, 59}));
    EXPECT_EQ(s.FPointArray[5], kPoints[5]);
    EXPECT_FALSE(host.damaged.empty()) << "a nudge asks for its damage";
    EXPECT_EQ(host.repaints, 0);
    // The returned move is enough for undo and redo: false takes the offset off again, and true
    // puts it back on.
    ApplyGroupMove(s, *moved, false);
    EXPECT_EQ(s.FPointArray[1], kPoints[1]);
    EXPECT_EQ(s.FPointArray[6], kPoints[6]);
    ApplyGroupMove(s, *moved, true);
    EXPECT_EQ(s.FPointArray[6], (TPoint{380, 59}));

    struct Case { const char* name; std::function<void()> set; };
    const Case nothing[] = {
        {"nothing selected", [&] { ClearSelection(sel); }},
        {"edit mode off", [&] { s.FIsEdit = false; }},
        {"during a drag", [&] { s.FMoveFlag = true; }},
        {"before an outline", [&] { s.FStartFlag = true; }},
    };
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.name);
        StoreOutline(s, kCount, kPoints, kKinds);
        // Puts back what an earlier row has switched. FStartFlag is not among these, so the row
        // that sets it has to stay last.
        s.FIsEdit = true;
        s.FMoveFlag = false;
        choose({1, 6});
        c.set();
        EXPECT_FALSE(NudgeSelection(s, host, sel, 1, 0));
        EXPECT_EQ(s.FPointArray[1], kPoints[1]);
    }
}

// At the 32-bit ends the selection stops as a whole, so that every point
// keeps its place relative to the others and undo is exact.
TEST_F(SelectionDragTest, TheSelectionStopsAsAWholeAtThe32BitEnds)
{
    // Point 5 has 4 pixels of room to the right and 2 upwards. A nudge by (10,-10) is cut to
    // (4,-2), each axis on its own, and point 1 moves by the same amount.
    s.FPointArray[5] = {INT_MAX - 4, INT_MIN + 2};
    choose({1, 5});
    auto moved = NudgeSelection(s, host, sel, 10, -10);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->offset, (PointOffset{4, -2}));
    EXPECT_EQ(s.FPointArray[5], (TPoint{INT_MAX, INT_MIN}));
    EXPECT_EQ(s.FPointArray[1], (TPoint{204, 98}));
    EXPECT_FALSE(NudgeSelection(s, host, sel, 1, -1)) << "no room left that way";

    pressAt({204, 98});
    moveTo({100, 200});
    EXPECT_EQ(s.FPointArray[1], (TPoint{100, 200}));
    EXPECT_EQ(s.FPointArray[5], (TPoint{INT_MAX - 104, INT_MIN + 102}));
    // Point 5 was already at both ends when the press came, so no room is left to the right or
    // upwards from there. The offset is cut to (0,0), and both points return to where the press
    // found them.
    moveTo({32767, -32768});
    EXPECT_EQ(s.FPointArray[5], (TPoint{INT_MAX, INT_MIN})) << "held at the end";
    EXPECT_EQ(s.FPointArray[1], (TPoint{204, 98}));
    EXPECT_FALSE(releaseAt().group) << "back where it was: no step";
}

// A second left press with no release between (only a synthetic one can
// come so) ends the gesture going on first, as its release would.
TEST_F(SelectionDragTest, APressDuringADragEndsItFirst)
{
    choose({0, 1});
    pressAt({100, 100});
    moveTo({110, 100});
    // The second press returns the first drag's step, 10 to the right, and then begins a drag of
    // its own on point 11. If the step were not returned, that move would be lost to undo.
    const DragResult ended = pressAt({500, 300});
    ASSERT_TRUE(ended.group);
    EXPECT_EQ(ended.group->offset, (PointOffset{10, 0}));
    EXPECT_EQ(s.FPointNumber, 11);
    EXPECT_EQ(sel.indices, std::vector<std::int32_t>{11});
    releaseAt();
}

TEST_F(SelectionDragTest, IgnoredPressesChangeNothing)
{
    struct Case { const char* name; bool start, edit; TMouseButton button; };
    const Case cases[] = {
        {"before an outline", true, true, mbLeft},
        {"edit mode off", false, false, mbLeft},
        {"right button", false, true, mbRight},
        {"middle button", false, true, mbMiddle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose({5, 6});
        s.FStartFlag = c.start;
        s.FIsEdit = c.edit;
        // Point 5 is selected and lies under this press. A Shift press that was taken would remove
        // it from the selection, so the unchanged list shows that the press was ignored.
        SelectionMouseDown(s, host, sel, drag, origin, c.button, kShift, 330, 60);
        EXPECT_EQ(drag.kind, SelectionDrag::kNone);
        EXPECT_EQ(sel.indices, (std::vector<std::int32_t>{5, 6}));
        EXPECT_FALSE(s.FMoveFlag);
        releaseAt();
    }
}

}  // namespace
}  // namespace pathedit::test
