// Closing, opening, reversing and deleting figures, the figures a union is
// put in place of, which segment a press is on, which edits apply, and the
// rule every store keeps; tables in the outline notation.
#include <vector>

#include "core/edit_choices.h"
#include "core/figure_edits.h"
#include "core/point_edits.h"
#include "core/segment_picking.h"
#include "structure_fixture.h"

namespace pathedit::test {
namespace {

using FigureEdits = StructureTest;

// An edit acts on whole figures: one selected point anywhere in a figure is enough to pick it, and
// figures with no selected point come back as they were.
TEST_F(FigureEdits, CloseOpenAndDelete)
{
    struct Case {
        const char* name;
        // The three edits share this signature, so each row can carry its own edit and one loop
        // runs them all.
        StoreEdit (*edit)(const EditorState&, const Selection&);
        const char* before;
        const char* after;
    };
    // In the first row point 1 is selected but the flag lands on point 2, the last of its figure,
    // and the figure at 20,0 stays open. In the last row the selected points 1 and 4 take the
    // first and third figures with them, leaving only the middle one.
    const Case cases[] = {
        {"Close: the flag on the figure's last point", CloseFigures, "M0,0 L10,0* L10,10 M20,0 L30,0",
         "M0,0 L10,0* L10,10 Z M20,0 L30,0"},
        {"Close: a lone move-to cannot close", CloseFigures, "M0,0*", "unchanged"},
        {"Close: closed already", CloseFigures, "M0,0 L10,0* Z", "unchanged"},
        {"Open: the flag goes, the points stay", OpenFigures, "M0,0 L10,0 L10,10* Z M20,0 L30,0 Z",
         "M0,0 L10,0 L10,10* M20,0 L30,0 Z"},
        {"Open: a figure ending on its start keeps that point", OpenFigures, "M0,0* B10,0 10,10 0,0 Z",
         "M0,0* B10,0 10,10 0,0"},
        {"Delete Figure: every figure holding a selected point", DeleteFigures,
         "M0,0 L10,0* Z M20,0 L30,0 M40,0* L50,0", "M20,0 L30,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        EXPECT_EQ(result(c.edit(s, sel)), c.after);
    }
}

// Reversing moves no coordinates. It reorders the points, swaps the two control points of each
// curve, and a selection mark travels with its point to the new index.
TEST_F(FigureEdits, ReverseRunsFiguresTheOtherWayRound)
{
    // In the first row the old closing line becomes the first line, 0,0 to 100,100, and the old
    // first line becomes the close, 100,0 to 0,0. A first segment that is a curve cannot become
    // the close, which is a straight line, so that figure starts from its last point, -50,50, and
    // keeps its five points.
    const EditCase cases[] = {
        {"closed lines keep their start; the close still draws a line", "M0,0 L100,0 L100,100* Z",
         "M0,0 L100,100* L100,0 Z"},
        {"open: from its end", "M0,0* L100,0 B150,0 200,50 200,100", "M200,100 B200,50 150,0 100,0 L0,0*"},
        {"closed, ending on its start", "M0,0 B50,0* 50,50 0,50 B-50,50 -50,0 0,0 Z",
         "M0,0 B-50,0 -50,50 0,50 B50,50 50,0* 0,0 Z"},
        {"closed, its first segment a curve: from its last point, the close still a line",
         "M0,0* B50,0 50,50 0,50 L-50,50 Z", "M-50,50 L0,50 B50,50 50,0 0,0* Z"},
        {"a lone move-to", "M5,5*", "unchanged"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        EXPECT_EQ(result(ReverseFigures(s, sel)), c.after);
    }
}

TEST_F(FigureEdits, ReversingTwiceGivesTheFigureBack)
{
    // The closed figure with a curve first and a line as its close is not among these four: its
    // reversal starts at another point.
    for (const char* text : {"M0,0* L100,0 L100,100 Z", "M0,0 L100,0* B150,0 200,50 200,100",
                             "M0,0* B50,0 50,50 0,50 B-50,50 -50,0 0,0 Z", "M0,0* L10,0 L10,10 L0,0 Z"}) {
        SCOPED_TRACE(text);
        loadNotation(text);
        // The text is taken back from the store, so both sides of the comparison come from the
        // same writer.
        const std::string before = WriteNotation(s, sel);
        ApplyStoreEdit(s, sel, ReverseFigures(s, sel));
        // This reversal is worked out from the store and selection as the first one left them, so
        // the marks have to survive both passes.
        ApplyStoreEdit(s, sel, ReverseFigures(s, sel));
        EXPECT_EQ(WriteNotation(s, sel), before);
    }
}

TEST_F(FigureEdits, ReplaceFiguresPutsTheNewOnesAtTheFirstsPlace)
{
    const Notated united = ReadNotation("M0,0 L50,0 L50,50 Z");
    struct Case {
        const char* name;
        const char* before;
        bool allWhenNone, selectNew;
        const char* after;
    };
    // In the first row the selected points 3 and 9 pick the second and fourth figures. The new
    // triangle goes in at index 3, where the first of them began, and the other is dropped. The
    // last two columns are separate: one widens an empty selection to all figures, the other marks
    // the new points as selected.
    const Case cases[] = {
        {"the selected figures, the others kept in order", "M100,0 L110,0 L110,10 Z M1,1* L2,2 L1,2 Z M200,0 L210,0 Z M3,3 L4,4* Z",
         true, true, "M100,0 L110,0 L110,10 Z M0,0* L50,0* L50,50* Z M200,0 L210,0 Z"},
        {"nothing selected: all of them", "M100,0 L110,0 L110,10 Z M1,1 L2,2 L1,2 Z", true, false,
         "M0,0 L50,0 L50,50 Z"},
        {"nothing selected, none asked for", "M1,1 L2,2 L1,2 Z", false, false, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.before);
        const std::vector<FigureRange> spans = SelectedFigures(s, sel, c.allWhenNone);
        // With no figures to replace there is no place to put the new ones, so the row ends here
        // and ReplaceFigures is not called.
        if (spans.empty()) {
            EXPECT_EQ(std::string("unchanged"), c.after);
            continue;
        }
        EXPECT_EQ(result(ReplaceFigures(s, spans, united.points, united.kinds, c.selectNew)), c.after);
    }
    // What would not fit the store is refused.
    loadNotation("M0,0* L10,0 L10,10 Z");
    // One point more than the arrays hold, as a single open figure. The loaded triangle is
    // replaced whole and adds nothing, so the size reported is exactly that of the new points.
    std::vector<TPoint> many(kPointCapacity + 1, TPoint{1, 1});
    std::vector<std::uint8_t> kinds(many.size(), PT_LINETO);
    kinds[0] = PT_MOVETO;
    const StoreEdit e = ReplaceFigures(s, SelectedFigures(s, sel, true), many, kinds, true);
    EXPECT_EQ(e.outcome, EditOutcome::TooLarge);
    EXPECT_EQ(e.size, many.size());
}

TEST_F(FigureEdits, NearestSegmentFindsTheLineOrCurveUnderAPress)
{
    // A closed square of lines, then an open curve: its ends are not joined.
    //   (0,0) ---- (100,0)        (200,0) curve bulging up to y = -75 at its middle
    //     |           |              ...                  (400,0)
    //   (0,100) -- (100,100)
    loadNotation("M0,0 L100,0 L100,100 L0,100 Z M200,0 B200,-100 400,-100 400,0");
    struct Case {
        const char* name;
        TPoint press;
        // The figure is given by the index of its first point, so the curve after the four-point
        // square is 4, not 1. Segments count from 0 within the figure, and the closing line comes
        // last, 3 for the square.
        std::int32_t figure, segment;  // -1: none
        double t;
    };
    // The reach of 4 is exclusive: a press 3 away hits and one 4 away does not. The curve passes
    // through 300,-75 at t = 0.5, so the press at 300,-73 is 2 away.
    const Case cases[] = {
        {"on a line", {25, 2}, 0, 0, 0.25},
        {"the line the close draws", {1, 50}, 0, 3, 0.5},
        {"the curve's middle", {300, -73}, 4, 0, 0.5},
        {"just within reach", {50, -3}, 0, 0, 0.5},
        {"just out of reach", {50, -4}, -1, 0, 0},
        {"between an open figure's ends: no segment", {300, 0}, -1, 0, 0},
        {"inside the square, far from its sides", {50, 50}, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = NearestSegment(s, c.press, 4, geometry);
        if (c.figure < 0) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->figure, c.figure);
        EXPECT_EQ(hit->segment, c.segment);
        EXPECT_NEAR(hit->t, c.t, 0.01);
    }
}

TEST_F(FigureEdits, ChoicesNameWhatApplies)
{
    struct Case {
        const char* name;
        const char* outline;
        EditChoices want;
    };
    //                   deletes splits lines curves smooth closes opens
    const Case cases[] = {
        {"nothing selected", "M0,0 L9,0 Z", {}},
        {"one corner of a closed square", "M0,0 L9,0* L9,9 Z", {true, false, false, false, false, false, true}},
        {"a line selected, open", "M0,0* L9,0* L9,9", {true, true, false, true, false, true, false}},
        {"a curve selected", "M0,0* B3,0 9,3 9,9*", {true, true, true, false, false, true, false}},
        {"a point between a line and a curve", "M0,0 L9,0* B12,0 15,3 15,9", {true, false, false, false, true, true, false}},
        {"a line of no length", "M0,0* L0,0*", {true, true, false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadNotation(c.outline);
        const EditChoices got = ChoicesFor(s, sel);
        EXPECT_EQ(got.deletes, c.want.deletes);
        EXPECT_EQ(got.splits, c.want.splits);
        EXPECT_EQ(got.toLines, c.want.toLines);
        EXPECT_EQ(got.toCurves, c.want.toCurves);
        EXPECT_EQ(got.smooths, c.want.smooths);
        EXPECT_EQ(got.closes, c.want.closes);
        EXPECT_EQ(got.opens, c.want.opens);
    }
}

// The rule looks at kinds alone, so no editor state is needed. A store is empty or starts with a
// move-to, Bézier points come in threes, the close flag sits only on a line-to or the third point
// of a run, and a move-to must follow it.
TEST(StoreRule, ValidStoresAndTheOnesNoEditTakes)
{
    constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, B = PT_BEZIERTO, C = PT_CLOSEFIGURE;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> kinds;
        bool valid;
    };
    const Case cases[] = {
        {"no points", {}, true},
        {"figures of lines and curves", {M, L, B, B, B | C, M, L}, true},
        {"a lone move-to", {M}, true},
        {"a line first", {L, L}, false},
        {"a line after a close", {M, L | C, L}, false},
        {"two Bézier points", {M, B, B}, false},
        {"the close inside a Bézier run", {M, B | C, B, B}, false},
        {"a closed move-to", {M | C, L}, false},
        {"an unknown kind", {M, 8}, false},
        {"a closed line-to ends its figure", {M, L | C, M, L}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the row with no points the count is 0 and data() may be null, so the check has to
        // accept it without reading a kind.
        EXPECT_EQ(IsValidStore(c.kinds.data(), static_cast<std::int32_t>(c.kinds.size())), c.valid);
    }
}

}  // namespace
}  // namespace pathedit::test
