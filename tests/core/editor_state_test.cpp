// Initial state, the edit-mode toggle and the state transitions of the editor.
#include <cstddef>
#include <cstring>
#include <new>

#include "editor_fixture.h"

namespace pathedit::test {
namespace {

// The window holds the state inline, fields in this order, arrays included.
static_assert(sizeof(EditorState::FPointArray) == kPointCapacity * sizeof(TPoint));
// The sizes match only while each kind takes exactly one byte, so a wider kind type fails to
// compile here.
static_assert(sizeof(EditorState::FPointKindArray) == kPointCapacity);
// Each assertion from here to FMoveFlag compares one pair of neighbours, so together they pin the
// whole field order. The strict less-than still allows padding between fields.
static_assert(offsetof(EditorState, FPointArray) < offsetof(EditorState, FPointKindArray));
static_assert(offsetof(EditorState, FPointKindArray) < offsetof(EditorState, FPointCount));
static_assert(offsetof(EditorState, FPointCount) < offsetof(EditorState, FPointNumber));
static_assert(offsetof(EditorState, FPointNumber) < offsetof(EditorState, FGrabSize));
static_assert(offsetof(EditorState, FGrabSize) < offsetof(EditorState, FStartFlag));
static_assert(offsetof(EditorState, FStartFlag) < offsetof(EditorState, FIsEdit));
static_assert(offsetof(EditorState, FIsEdit) < offsetof(EditorState, FMoveFlag));
static_assert(sizeof(bool) == 1);

TEST(EditorStateInit, StartsZeroedThenWindowCreationSetsTheFlags)
{
    // Fill the memory first so that a field the initialiser forgets shows up.
    auto raw = std::make_unique<unsigned char[]>(sizeof(EditorState));
    // The fill has to come before the placement new below, which builds the state in these same
    // bytes.
    std::memset(raw.get(), 0xA5, sizeof(EditorState));
    // The empty parentheses request value-initialisation. Without them, a field lacking an
    // initialiser of its own could keep the 0xA5 pattern.
    auto* s = new (raw.get()) EditorState();
    EXPECT_EQ(s->FPointCount, 0);
    EXPECT_EQ(s->FPointNumber, 0);
    EXPECT_FALSE(s->FMoveFlag);
    // The last entry of each array is read to show that the zeroing reaches the far end.
    EXPECT_EQ(s->FPointArray[kPointCapacity - 1], (TPoint{0, 0}));
    EXPECT_EQ(s->FPointKindArray[kPointCapacity - 1], 0);

    InitEditorState(*s);
    EXPECT_EQ(s->FGrabSize, 3);
    // Zero is a valid index, so the constructed value would name the first point; -1 stands for no
    // pick.
    EXPECT_EQ(s->FPointNumber, -1);
    EXPECT_TRUE(s->FStartFlag);
    EXPECT_FALSE(s->FIsEdit);
    EXPECT_FALSE(s->FMoveFlag);
    EXPECT_EQ(s->FPointCount, 0);
    // The unique_ptr owns only raw bytes and runs no EditorState destructor, so it is called by
    // hand before the storage goes.
    s->~EditorState();
}

TEST(UsablePointCount, ClampsToTheArrays)
{
    struct Case { std::int32_t stored, usable; };
    // Negative counts, such as a failed retrieval's -1, give 0. 65535, 65536 and 65537 straddle
    // the capacity, and only the last is cut.
    const Case cases[] = {{INT32_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {65535, 65535},
                          {65536, 65536}, {65537, 65536}, {INT32_MAX, 65536}};
    auto s = std::make_unique<EditorState>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        s->FPointCount = c.stored;
        EXPECT_EQ(UsablePointCount(*s), c.usable);
    }
}

// The toggle flips edit mode and repaints in every state, changing nothing else.
TEST_F(EditorTest, EditToggleWorksInEveryStateAndTouchesNothingElse)
{
    struct Case { const char* name; bool start, edit, move; };
    const Case cases[] = {
        {"empty", true, false, false},
        {"empty, edit already on", true, true, false},
        {"outline", false, false, false},
        {"editing", false, true, false},
        {"dragging", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.FStartFlag = c.start;
        s.FIsEdit = c.edit;
        s.FMoveFlag = c.move;
        s.FPointNumber = c.move ? 0 : -1;
        auto before = std::make_unique<EditorState>(s);
        // The host is not reset between cases, so its counter keeps growing and is compared
        // relative to this value.
        const int repaints = host.repaints;

        Button2Click(s, host);
        EXPECT_EQ(s.FIsEdit, !c.edit);
        EXPECT_EQ(host.repaints, repaints + 1);
        // Copying over the one field allowed to differ lets the comparison below cover all the
        // rest, both arrays in full included.
        before->FIsEdit = s.FIsEdit;
        EXPECT_EQ(std::memcmp(before.get(), &s, sizeof s), 0) << "a field besides FIsEdit changed";

        Button2Click(s, host);
        EXPECT_EQ(s.FIsEdit, c.edit);
        EXPECT_EQ(host.repaints, repaints + 2);
    }
    // This holds over all ten clicks, two for each case.
    EXPECT_TRUE(host.damaged.empty()) << "the toggle repaints the whole window";
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(EditorTest, EditModeChosenBeforeTheFirstOutlineHoldsOnceItExists)
{
    Button2Click(s, host);
    // Entry 0 of the zeroed array also lies at (0,0), so the coordinates alone would match; the
    // same press picks a point once an outline is loaded.
    press(0, 0);  // no outline yet: ignored
    EXPECT_EQ(s.FPointNumber, -1);
    load({{0, 0}});
    EXPECT_TRUE(s.FIsEdit);
    press(0, 0);
    EXPECT_EQ(s.FPointNumber, 0);
    EXPECT_TRUE(s.FMoveFlag);
}

// Storing a fresh outline mid-drag replaces the points but leaves the edit
// and drag fields alone, as generation does.
TEST_F(EditorTest, StoringAnOutlineKeepsEditAndDragFields)
{
    editing({{10, 10}, {50, 50}});
    press(50, 50);
    // Point 1 now stands at (200,200), so finding it at (50,50) afterwards shows that the store
    // replaced it.
    move(200, 200);
    const TPoint fresh[] = {{10, 10}, {50, 50}};
    const std::uint8_t kinds[] = {PT_MOVETO, PT_LINETO | PT_CLOSEFIGURE};
    StoreOutline(s, 2, fresh, kinds);
    EXPECT_EQ(s.FPointArray[1], (TPoint{50, 50}));
    EXPECT_TRUE(s.FIsEdit);
    EXPECT_TRUE(s.FMoveFlag);
    // The index now refers to the new outline's point 1, which the next move would drag.
    EXPECT_EQ(s.FPointNumber, 1);
    EXPECT_FALSE(s.FStartFlag);
}

}  // namespace
}  // namespace pathedit::test
