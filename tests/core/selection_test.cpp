// The selection as plain data: which points each way of selecting takes, kept
// ascending with its bitmap in step, and never naming a point past the store.
#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "core/selection.h"
#include "editor_fixture.h"

namespace pathedit::test {
namespace {

//  0 M (10,10)  1 L (50,10)  2 L|close (30,40)      figure 0..2
//  3 L (20,60)  4 L|close (10,50): after the close, 0 -> 3 -> 4, the same figure
//  5 M (100,10) 6 B (120,0) 7 B (140,0) 8 B|close (160,10)   figure 5..8
//  9 M (200,200), a lone move-to                               figure 9
const TPoint kPoints[] = {{10, 10}, {50, 10}, {30, 40}, {20, 60}, {10, 50},
                          {100, 10}, {120, 0}, {140, 0}, {160, 10}, {200, 200}};
// Runs parallel to kPoints, entry for entry. A close is a flag on the kind of a figure's last
// point, not a point of its own, so entries 2, 4 and 8 hold two values in one.
const std::uint8_t kKinds[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_LINETO,
                               PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO,
                               PT_BEZIERTO | PT_CLOSEFIGURE, PT_MOVETO};
// Must stay the length of both arrays: StoreOutline gets them as bare pointers, with this as the
// only count.
constexpr std::int32_t kCount = 10;

// Gives each test an empty selection beside a store already holding the ten-point outline.
class SelectionTest : public EditorTest {
protected:
    Selection sel;
    void SetUp() override
    {
        EditorTest::SetUp();
        // Comes after the base set-up, since the outline is loaded into the editor state that the
        // base fixture provides.
        StoreOutline(s, kCount, kPoints, kKinds);
    }
    // Compares the index list and then the rule tying it to the bitmap, so a row with the right
    // indices and a stale bitmap still fails. The rule is checked against kCount, not the store's
    // current count.
    void expectSelected(const std::vector<std::int32_t>& want)
    {
        EXPECT_EQ(sel.indices, want);
        EXPECT_TRUE(IsValidSelection(sel, kCount)) << "indices ascending, in the store, the bitmap in step";
    }
};

TEST_F(SelectionTest, EachWayOfSelectingTakesItsPoints)
{
    // The selection and the state are passed in, so these lambdas capture nothing. byPress is the
    // flag expected once act has run.
    struct Case {
        const char* name;
        std::function<void(Selection&, const EditorState&)> act;
        std::vector<std::int32_t> selected;
        bool byPress;
    };
    const Case cases[] = {
        {"one point, by a press", [](Selection& x, const EditorState& e) { SelectOnly(x, 4, e.FPointCount, true); },
         {4}, true},
        {"one point replaces the rest",
         [](Selection& x, const EditorState& e) {
             // Starts from all ten points, so ending with 7 alone shows that the others were
             // dropped.
             SelectAll(x, e);
             SelectOnly(x, 7, e.FPointCount, false);
         },
         {7}, false},
        {"toggled in out of order stays ascending",
         [](Selection& x, const EditorState& e) {
             for (std::int32_t i : {8, 2, 5}) ToggleSelected(x, i, e.FPointCount);
         },
         {2, 5, 8}, false},
        {"toggled twice is out again, and a toggle is no press's pick",
         [](Selection& x, const EditorState& e) {
             // The press sets byPress, and the two toggles of 6 must leave it cleared even though
             // the selected points end up the same as after the press.
             SelectOnly(x, 3, e.FPointCount, true);
             ToggleSelected(x, 6, e.FPointCount);
             ToggleSelected(x, 6, e.FPointCount);
         },
         {3}, false},
        {"all", [](Selection& x, const EditorState& e) { SelectAll(x, e); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"figure from its move-to, past a close inside it",
         [](Selection& x, const EditorState& e) { SelectFigure(x, e, 0); }, {0, 1, 2, 3, 4}, false},
        {"figure from its last point", [](Selection& x, const EditorState& e) { SelectFigure(x, e, 4); },
         {0, 1, 2, 3, 4}, false},
        {"figure from a control point", [](Selection& x, const EditorState& e) { SelectFigure(x, e, 6); },
         {5, 6, 7, 8}, false},
        {"a lone move-to is its own figure", [](Selection& x, const EditorState& e) { SelectFigure(x, e, 9); },
         {9}, false},
        {"band, every edge inside",
         [](Selection& x, const EditorState& e) { SelectInRect(x, e, {10, 10, 50, 40}, false); }, {0, 1, 2}, false},
        {"band one pixel short of 1 and 2",
         [](Selection& x, const EditorState& e) { SelectInRect(x, e, {10, 10, 49, 39}, false); }, {0}, false},
        {"band replaces",
         [](Selection& x, const EditorState& e) {
             // Point 9 at (200,200) lies outside the band, so it would remain if the band added
             // instead of replacing. The band's edges run through 5 at (100,10) and 7 at (140,0),
             // while 8 at x 160 is outside.
             SelectOnly(x, 9, e.FPointCount, false);
             SelectInRect(x, e, {100, 0, 140, 10}, false);
         },
         {5, 6, 7}, false},
        {"band adds, merged in order",
         [](Selection& x, const EditorState& e) {
             // Selects 9 and 1 so that the band's 5, 6 and 7 belong between them; appending them
             // would break the ascending order.
             ToggleSelected(x, 9, e.FPointCount);
             ToggleSelected(x, 1, e.FPointCount);
             SelectInRect(x, e, {100, 0, 140, 10}, true);
         },
         {1, 5, 6, 7, 9}, false},
        {"an empty band empties", [](Selection& x, const EditorState& e) {
             SelectAll(x, e);
             SelectInRect(x, e, {300, 300, 400, 400}, false);
         }, {}, false},
        {"cleared", [](Selection& x, const EditorState& e) {
             SelectAll(x, e);
             ClearSelection(x);
         }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one selection, and those that toggle or add count on finding it empty.
        ClearSelection(sel);
        c.act(sel, s);
        expectSelected(c.selected);
        EXPECT_EQ(sel.byPress, c.byPress);
        // Asks about each stored point, not just the expected ones, so a stray bit shows up as
        // well as a missing one.
        for (std::int32_t i = 0; i < kCount; ++i)
            EXPECT_EQ(IsSelected(sel, i), std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end()) << i;
    }
}

// A selection names stored points only, whatever it is given.
TEST_F(SelectionTest, NeverNamesAPointPastTheStore)
{
    // These actions capture the fixture, as some pass a count of their own and one changes the
    // store itself.
    struct Case { const char* name; std::function<void()> act; std::vector<std::int32_t> selected; };
    // With INT_MAX as the count, index kPointCapacity passes a check against the count, so only
    // the capacity can turn it away. In the restored row -3 is negative, the second 1 repeats, 0
    // comes after 1, and 12 is past the count of 10. Skipping 12 must not raise the order's mark,
    // or the 7 after it would be lost too.
    const Case cases[] = {
        {"one point past the count", [&] { SelectOnly(sel, kCount, kCount, true); }, {}},
        {"a negative index", [&] { ToggleSelected(sel, -1, kCount); }, {}},
        {"past the arrays", [&] { ToggleSelected(sel, kPointCapacity, INT_MAX); }, {}},
        {"a figure of no point", [&] { SelectFigure(sel, s, kCount); }, {}},
        {"restored, out of order, repeated or out of range entries left out",
         [&] { SetSelection(sel, {{-3, 1, 1, 0, 4, 12, 7, kPointCapacity}, true}, kCount); }, {1, 4, 7}},
        {"the store got shorter", [&] {
             SelectAll(sel, s);
             KeepSelectionWithin(sel, 4);
         }, {0, 1, 2, 3}},
        {"the store got shorter, then a band adds", [&] {
             SelectAll(sel, s);
             // Lowers the count without trimming the selection, which still names 3 to 9 when the
             // band adds to it. Those leftovers have to go, although the band's rectangle covers
             // the places of all ten points.
             s.FPointCount = 3;
             SelectInRect(sel, s, {0, 0, 1000, 1000}, true);
             // The store is shared by the rows, and the next one selects all of it again.
             s.FPointCount = kCount;
         }, {0, 1, 2}},
        {"a failed retrieval empties", [&] {
             SelectAll(sel, s);
             // A negative count stands for no points at all, so nothing may stay selected.
             KeepSelectionWithin(sel, -1);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSelection(sel);
        c.act();
        expectSelected(c.selected);
    }
}

TEST_F(SelectionTest, RestoresWhatItKept)
{
    ToggleSelected(sel, 8, kCount);
    ToggleSelected(sel, 3, kCount);
    const SelectedPoints kept = SelectedPointsOf(sel);
    // Changes the live selection after the copy was taken, so the restore has something to replace
    // and the copy is shown to be independent.
    SelectAll(sel, s);
    SetSelection(sel, kept, kCount);
    expectSelected({3, 8});
    EXPECT_FALSE(sel.byPress);
    SetSelection(sel, {{5}, true}, kCount);
    EXPECT_TRUE(sel.byPress);
    // The flag passed in is true, but with no index to go with it the restored selection must not
    // keep it.
    SetSelection(sel, {{}, true}, kCount);
    EXPECT_FALSE(sel.byPress) << "nothing selected is no press's pick";
}

TEST_F(SelectionTest, AnInvalidSelectionIsToldApart)
{
    struct Case { const char* name; std::function<void(Selection&)> spoil; };
    // Each row breaks one part of the rule on a selection of 2 and 4: the order, a bit for 9 with
    // no index, or index 2 with no bit.
    const Case cases[] = {
        {"out of order", [](Selection& x) { std::swap(x.indices[0], x.indices[1]); }},
        {"a bit without its index", [](Selection& x) { x.marked.set(9); }},
        {"an index without its bit", [](Selection& x) { x.marked.reset(2); }},
        {"past the count", [](Selection& x) {
             // Adds both the index and its bit, so order and bitmap still agree (2, 4, 10) and
             // only the check against the count can fail.
             x.indices.push_back(kCount);
             x.marked.set(kCount);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row left a selection that breaks the rule, so this one is built anew
        // instead of being cleared.
        sel = Selection{};
        SetSelection(sel, {{2, 4}, false}, kCount);
        // Without this, a selection that was invalid from the start would let the row pass for the
        // wrong reason.
        ASSERT_TRUE(IsValidSelection(sel, kCount));
        c.spoil(sel);
        EXPECT_FALSE(IsValidSelection(sel, kCount));
    }
}

}  // namespace
}  // namespace pathedit::test
