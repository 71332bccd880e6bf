// Deleting, inserting, lines into curves and back, and smoothing, each as a
// table of outlines before and after in the outline notation; the fit and
// the splits that keep a shape come from a stand-in whose answers are known.
#include <climits>
#include <vector>

#include "core/point_edits.h"
#include "structure_fixture.h"

namespace pathedit::test {
namespace {

using PointEdits = StructureTest;

TEST_F(PointEdits, DeleteTakesOutTheSelectedPoints)
{
    // The stand-in fits every join with control points (1000,1000) and (2000,2000).
    const EditCase cases[] = {
        {"a corner of a closed square: its lines join", "M0,0 L100,0* L100,100 L0,100 Z",
         "M0,0 L100,100 L0,100 Z"},
        {"the move-to: the next point starts the figure", "M0,0* L100,0 L100,100 L0,100 Z",
         "M100,0 L100,100 L0,100 Z"},
        {"a closed figure's last point: the close draws the line", "M0,0 L100,0 L100,100 L0,100* Z",
         "M0,0 L100,0 L100,100 Z"},
        {"an open figure's end goes with its segment", "M0,0 L100,0 L100,100*", "M0,0 L100,0"},
        {"an open figure's start: the next point starts it", "M0,0* L100,0 L100,100", "M100,0 L100,100"},
        {"points in a row: one line in their place", "M0,0 L10,0* L20,0* L30,0", "M0,0 L30,0"},
        {"between two curves: one fitted curve", "M0,0 B0,50 50,100 100,100* B150,100 200,50 200,0",
         "M0,0 B1000,1000 2000,2000 200,0"},
        {"between a line and a curve: fitted", "M0,0 L100,0* B150,0 200,50 200,100",
         "M0,0 B1000,1000 2000,2000 200,100"},
        {"between a line and a curve of a closed figure", "M0,0 L100,0* B100,50 50,100 0,100 Z",
         "M0,0 B1000,1000 2000,2000 0,100 Z"},
        {"a closed figure's control point goes onto its end", "M0,0 L100,0 B100,50 50,100* 0,100 Z",
         "M0,0 L100,0 B100,50 0,100 0,100 Z"},
        {"a control point goes onto its own end", "M0,0 B0,50* 50,100 100,100", "M0,0 B0,0 50,100 100,100"},
        {"the other control point onto the other end", "M0,0 B0,50 50,100* 100,100",
         "M0,0 B0,50 100,100 100,100"},
        {"both control points: a line", "M0,0 B0,50* 50,100* 100,100", "M0,0 L100,100"},
        {"a figure's only curve loses an end: the figure goes", "M0,0 B0,50 50,100 100,100* M200,0 L300,0",
         "M200,0 L300,0"},
        {"a figure left with one point goes", "M0,0 L100,0* L100,100* M200,0 L300,0", "M200,0 L300,0"},
        {"a lone move-to goes", "M5,5* M200,0 L300,0", "M200,0 L300,0"},
        {"every figure: nothing left", "M0,0* L1,1* Z", ""},
        {"figures without a selected point stay as they are",
         "M0,0 L9,0 L9,9 M20,0 L30,0* L30,10 Z M50,0 B60,0 70,10 70,20 Z",
         "M0,0 L9,0 L9,9 M20,0 L30,10 Z M50,0 B60,0 70,10 70,20 Z"},
        {"nothing selected: nothing to do", "M0,0 L100,0 L100,100 Z", "unchanged"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        // The true asks for the shape to be kept: a join that touches a curve is fitted, while two
        // lines still become one plain line. The next tests pass false to get lines throughout.
        EXPECT_EQ(result(DeletePoints(s, sel, true, geometry)), c.after);
    }
}

// Only the start is selected, yet the last point at the same place has to go with it, or a corner
// would stay at (100,0). The figure then starts at (0,100), and one fitted curve from (0,-100)
// back to there replaces the last arc and the first.
TEST_F(PointEdits, DeleteOfAClosedCurveFiguresStartTakesItsTwinAndFitsTheJoin)
{
    // A circle of four arcs whose last point lies on its start, as glyphs end
    // their curved figures: the start and that last point are one place.
    loadNotation("M100,0* B100,55 55,100 0,100 B-55,100 -100,55 -100,0 B-100,-55 -55,-100 0,-100 "
                 "B55,-100 100,-55 100,0 Z");
    EXPECT_EQ(result(DeletePoints(s, sel, true, geometry)),
              "M0,100 B-55,100 -100,55 -100,0 B-100,-55 -55,-100 0,-100 B1000,1000 2000,2000 0,100 Z");
    // These two size checks assert rather than expect, because the lines after them index into the
    // lists.
    ASSERT_EQ(geometry.fitsAsked.size(), 1u);
    const std::vector<SegmentShape>& chain = geometry.fitsAsked[0];
    ASSERT_EQ(chain.size(), 2u) << "the arcs on either side of the start, in order";
    // The chain runs in drawing order across the figure's start: the last arc, (0,-100) to
    // (100,0), comes before the first arc, (100,0) to (0,100). The end of one must be the start of
    // the next, or the fit would be given two loose pieces.
    EXPECT_EQ(chain[0].p[0], (TPoint{0, -100}));
    EXPECT_EQ(chain[0].p[3], (TPoint{100, 0}));
    EXPECT_EQ(chain[1].p[0], (TPoint{100, 0}));
    EXPECT_EQ(chain[1].p[3], (TPoint{0, 100}));
    EXPECT_TRUE(chain[0].curve && chain[1].curve);
}

TEST_F(PointEdits, DeleteWithoutShapeJoinsWithLines)
{
    // In the second row the deleted start leaves a straight way from (-50,0) to the new start
    // (0,50). The close already draws that line, so the expected text has no line-to for it.
    const EditCase cases[] = {
        {"between two curves", "M0,0 B0,50 50,100 100,100* B150,100 200,50 200,0", "M0,0 L200,0"},
        {"a closed figure's curves round its start", "M0,0* B50,0 50,50 0,50 B-25,50 -50,25 -50,0 B-50,-25 -25,0 0,0 Z",
         "M0,50 B-25,50 -50,25 -50,0 Z"},
        {"control points still go onto their ends", "M0,0 B0,50* 50,100 100,100", "M0,0 B0,0 50,100 100,100"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        EXPECT_EQ(result(DeletePoints(s, sel, false, geometry)), c.after);
    }
    // One look after the loop covers the three rows, because GoogleTest builds a fresh fixture,
    // and with it an empty list of fits, for each test.
    EXPECT_TRUE(geometry.fitsAsked.empty()) << "no shape is kept, so nothing is fitted";
}

TEST_F(PointEdits, DeleteKeepsAChainsOnlyDrawnSegmentExactly)
{
    // A line of no length beside a curve: the curve alone draws, and stays as it is.
    loadNotation("M0,0 L0,0* B0,50 50,100 100,100");
    // The original control points (0,50) and (50,100) come back. A fit would have put (1000,1000)
    // and (2000,2000) in their place, so the text alone shows that the curve was taken over as it
    // was.
    EXPECT_EQ(result(DeletePoints(s, sel, true, geometry)), "M0,0 B0,50 50,100 100,100");
    EXPECT_TRUE(geometry.fitsAsked.empty());
}

// One place on an outline to insert at. Segments count from 0 within their figure; a curve is one
// segment although it stores three points, and the line drawn by a close counts as the last one,
// so a closed triangle has segments 0 to 2.
struct HitCase {
    const char* name;
    const char* before;
    // The figure is named by the store index of its move-to, not by its rank: in "M0,0 L9,0 M20,0
    // L40,0" the second figure is 2, and 1 names no figure.
    std::int32_t figure, segment;
    // How far along the segment the point goes, from 0 to 1: 0.25 on the line from (0,0) to
    // (100,0) gives (25,0).
    double t;
    const char* after;
};

// The new point ends up as the only selected one, whatever was selected before. A hit is refused
// as unchanged when its figure or segment does not exist, or when the rounded point falls on an
// end: 0.1 along a line one pixel long rounds to 0, its start.
TEST_F(PointEdits, InsertPutsAPointWhereTheHitIs)
{
    const HitCase cases[] = {
        {"a line splits in two", "M0,0 L100,0 L100,100 Z", 0, 0, 0.25, "M0,0 L25,0* L100,0 L100,100 Z"},
        {"the line the close draws", "M0,0 L100,0 L100,100 Z", 0, 2, 0.5, "M0,0 L100,0 L100,100 L50,50* Z"},
        // de Casteljau at 0.5: (0,20) (20,60) (60,80), then (10,40) (40,70), meeting at (25,55).
        {"a curve splits exactly", "M0,0 B0,40 40,80 80,80", 0, 0, 0.5, "M0,0 B0,20 10,40 25,55* B40,70 60,80 80,80"},
        {"a closed figure's last curve back to its start", "M0,0 L80,0 B80,40 40,80 0,0 Z", 0, 1, 0.5,
         "M0,0 L80,0 B80,20 70,40 55,45* B40,50 20,40 0,0 Z"},
        {"the second figure; the old selection gives way", "M0,0* L9,0 M20,0 L40,0", 2, 0, 0.5,
         "M0,0 L9,0 M20,0 L30,0* L40,0"},
        {"rounded onto an end: no room", "M0,0 L1,0", 0, 0, 0.1, "unchanged"},
        {"no such segment", "M0,0 L10,0", 0, 1, 0.5, "unchanged"},
        {"no figure starts there", "M0,0 L10,0", 1, 0, 0.5, "unchanged"},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        EXPECT_EQ(result(InsertPoint(s, sel, {c.figure, c.segment, c.t, 0}, geometry)), c.after);
    }
}

// A segment counts as selected when both of its end points are; a curve's control points need no
// star. Unlike an insertion at a hit, the old selection stays and the new points join it. All
// middles are taken from the outline as it was, so new points are not split again.
TEST_F(PointEdits, InsertSplitsEachSelectedSegmentAtItsMiddle)
{
    const EditCase cases[] = {
        {"a line with both ends selected", "M0,0* L100,0* L100,100 Z", "M0,0* L50,0* L100,0* L100,100 Z"},
        {"the closing line and its neighbours", "M0,0* L100,0* L100,100* Z",
         "M0,0* L50,0* L100,0* L100,50* L100,100* L50,50* Z"},
        {"a curve, at t = 0.5", "M0,0* B0,40 40,80 80,80*", "M0,0* B0,20 10,40 25,55* B40,70 60,80 80,80*"},
        {"one end selected: no segment", "M0,0* L100,0 L100,100", "unchanged"},
        {"too short for a point between", "M0,0* L1,0*", "unchanged"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        EXPECT_EQ(result(InsertMidpoints(s, sel, geometry)), c.after);
    }
}

// Both edits work on segments whose two end points are selected and leave the others alone. They
// need no geometry helper: a line simply drops the two control points, and a curve gets them at
// one and two thirds of the way.
TEST_F(PointEdits, MakeLinesAndMakeCurves)
{
    struct Case {
        const char* name;
        bool toCurves;
        const char* before;
        const char* after;
    };
    // For the line from (0,0) to (10,5) the thirds are (3.33,1.67) and (6.67,3.33), rounded to
    // (3,2) and (7,3). The line of a close has no end point of its own in the store, so its curve
    // adds three points, the last one lying on the start.
    const Case cases[] = {
        {"a curve becomes a line", false, "M0,0* B0,50 50,100 100,100*", "M0,0* L100,100*"},
        {"a closed figure's last curve: a line to its start", false, "M0,0* L80,0* B80,40 40,80 0,0* Z",
         "M0,0* L80,0* L0,0* Z"},
        {"only the segments with both ends selected", false,
         "M0,0* B0,50 50,100 100,100* B150,100 200,50 200,0", "M0,0* L100,100* B150,100 200,50 200,0"},
        {"no curve selected", false, "M0,0* L10,0*", "unchanged"},
        {"a line becomes a curve with controls at thirds", true, "M0,0* L90,0* L90,90",
         "M0,0* B30,0 60,0 90,0* L90,90"},
        {"thirds rounded", true, "M0,0* L10,5*", "M0,0* B3,2 7,3 10,5*"},
        {"the line the close draws: a last curve, its end on the start and selected as it is", true, "M0,0* L90,0 L90,90* Z",
         "M0,0* L90,0 L90,90* B60,60 30,30 0,0* Z"},
        {"a line of no length stays", true, "M0,0* L0,0*", "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        EXPECT_EQ(result(c.toCurves ? MakeCurves(s, sel) : MakeLines(s, sel)), c.after);
    }
}

TEST_F(PointEdits, SmoothPutsTheControlPointsOnOneLine)
{
    // In the row for a closed figure's start, the curve arrives along (0.71,0.71) and leaves along
    // (0,1), which gives the common direction (0.38,0.92). The control point 50 away goes to
    // (119,46), and the one 70.7 away goes to (73,-65). Beside a line, the line's direction is
    // kept and only the control point turns.
    const EditCase cases[] = {
        // In from (50,100), out to (100,50): the line through the point bisects
        // the two ways, (1,-1) / sqrt 2; each stays 50 away.
        {"between two curves", "M0,0 B0,50 50,100 100,100* B100,50 150,0 200,0",
         "M0,0 B0,50 65,135 100,100* B135,65 150,0 200,0"},
        {"already smooth: nothing moves", "M0,0 B0,50 50,100 100,100* B150,100 200,50 200,0", "unchanged"},
        {"after a line: the curve's control point goes along it", "M0,100 L100,100* B100,50 150,0 200,0",
         "M0,100 L100,100* B150,100 150,0 200,0"},
        {"before a line, in line with it already", "M0,0 B0,50 100,50 100,100* L100,200", "unchanged"},
        {"before a line, bent", "M0,0 B0,50 50,100 100,100* L100,200", "M0,0 B0,50 100,50 100,100* L100,200"},
        {"a closed figure's start, between its last and first curves",
         "M100,0* B100,50 50,100 0,100 B-50,100 -100,50 -100,0 B-100,-50 -50,-100 0,-100 B50,-100 50,-50 100,0 Z",
         "M100,0* B119,46 50,100 0,100 B-50,100 -100,50 -100,0 B-100,-50 -50,-100 0,-100 B50,-100 73,-65 100,0 Z"},
        {"an open figure's end has one side", "M0,0 B0,50 50,100 100,100*", "unchanged"},
        {"two lines: no control point", "M0,0 L100,0* L100,100", "unchanged"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        EXPECT_EQ(result(SmoothPoints(s, sel)), c.after);
    }
}

TEST_F(PointEdits, EditsRefuseAStoreThatBreaksTheRule)
{
    // After a close, a line: painting replays it from the move-to, but no edit takes such data.
    const TPoint points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Point 1 closes its figure, and points 2 and 3 follow as line-tos without a move-to of their
    // own.
    const std::uint8_t kinds[] = {PT_MOVETO, PT_LINETO | PT_CLOSEFIGURE, PT_LINETO, PT_LINETO};
    StoreOutline(s, 4, points, kinds);
    // Everything is selected so that the edits have work to do. With an empty selection an answer
    // of "unchanged" could hide that the store was never checked.
    SelectAll(sel, s);
    EXPECT_EQ(result(DeletePoints(s, sel, true, geometry)), "not valid");
    EXPECT_EQ(result(InsertMidpoints(s, sel, geometry)), "not valid");
    EXPECT_EQ(result(MakeCurves(s, sel)), "not valid");
    EXPECT_EQ(result(SmoothPoints(s, sel)), "not valid");
    EXPECT_EQ(result(InsertPoint(s, sel, {0, 0, 0.5, 0}, geometry)), "not valid");
}

/// A store of `count` points: closed squares of four lines, all selected.
void fillSquares(EditorState& s, Selection& sel, std::int32_t count)
{
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    for (std::int32_t i = 0; i < count; ++i) {
        // Four indices in a row share one square, 20 wide and 30 from the next. Index 6 is corner
        // 2 of square 1: x is 30, so the point is (50,20).
        const std::int32_t x = (i / 4) * 30, corner = i % 4;
        points.push_back({x + (corner == 1 || corner == 2 ? 20 : 0), corner >= 2 ? 20 : 0});
        // The fourth corner carries the close, which draws the fourth side without a point. The
        // count must therefore be a multiple of four, or the last square stays open.
        kinds.push_back(corner == 0 ? PT_MOVETO : corner == 3 ? PT_LINETO | PT_CLOSEFIGURE : PT_LINETO);
    }
    StoreOutline(s, count, points.data(), kinds.data());
    SelectAll(sel, s);
}

TEST_F(PointEdits, AFullStoreRefusesWhatWouldNotFitAndTakesTheRest)
{
    fillSquares(s, sel, kPointCapacity);
    struct Case {
        const char* name;
        // The four edits are computed while the table is built, each from the same full store.
        // That works because an edit only returns its result; the store changes in ApplyStoreEdit.
        StoreEdit edit;
        EditOutcome outcome;
        // The number of points the outline would need, reported even when the edit is refused and
        // carries no points.
        std::size_t size;
    };
    // A square has 4 points. A midpoint on each side makes 8, twice the capacity over the whole
    // store. As curves, three stored lines gain 2 points each and the closing line gains 3, so 4
    // becomes 13.
    const Case cases[] = {
        {"Insert adds a point on each of four sides", InsertMidpoints(s, sel, geometry), EditOutcome::TooLarge,
         2 * std::size_t{kPointCapacity}},
        {"Make Curves adds two points a side, three for the close", MakeCurves(s, sel), EditOutcome::TooLarge,
         std::size_t{kPointCapacity} / 4 * 13},
        {"Delete of every point leaves nothing", DeletePoints(s, sel, true, geometry), EditOutcome::Changed, 0},
        {"Make Lines finds no curve", MakeLines(s, sel), EditOutcome::Unchanged, kPointCapacity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.edit.outcome, c.outcome);
        EXPECT_EQ(c.edit.size, c.size);
        if (c.outcome == EditOutcome::TooLarge) {
            EXPECT_TRUE(c.edit.points.empty()) << "nothing to put in the store";
        }
    }
    // One point of the last square out of a full store.
    ClearSelection(sel);
    // The last index is the corner that carries the close. Deleting it has to hand the close to
    // the corner before it, which the validity check below would miss only if the remaining
    // triangle were still a legal outline.
    ToggleSelected(sel, kPointCapacity - 1, s.FPointCount);
    const StoreEdit fewer = DeletePoints(s, sel, true, geometry);
    ASSERT_EQ(fewer.outcome, EditOutcome::Changed);
    EXPECT_EQ(fewer.size, std::size_t{kPointCapacity} - 1);
    // Applying the edit also replaces the selection, whose index kPointCapacity - 1 no longer
    // names a point in the shorter store.
    ApplyStoreEdit(s, sel, fewer);
    EXPECT_EQ(s.FPointCount, kPointCapacity - 1);
    EXPECT_TRUE(IsValidStore(s));
    EXPECT_TRUE(sel.indices.empty());
}

}  // namespace
}  // namespace pathedit::test
