// Snapshots put the store back exactly: points, kinds, count, start flag.
#include "core/outline_snapshot.h"
#include "editor_fixture.h"

namespace pathedit::test {
namespace {

TEST_F(EditorTest, SnapshotRestoresPointsKindsCountAndStartFlag)
{
    // Taken before any outline is stored, so it carries a count of 0 and a raised start flag.
    const OutlineSnapshot empty = TakeSnapshot(s);
    editing({{1, 2}, {3, 4}, {5, 6}});
    s.FPointKindArray[2] |= PT_CLOSEFIGURE;
    const OutlineSnapshot three = TakeSnapshot(s);
    // The size follows the stored count: a point and a one-byte kind for each of three entries,
    // not the full arrays.
    EXPECT_EQ(SnapshotBytes(three), 3 * (sizeof(TPoint) + 1));

    load({{7, 8}});
    EXPECT_FALSE(HoldsSnapshot(s, three));
    RestoreSnapshot(s, three);
    EXPECT_TRUE(HoldsSnapshot(s, three));
    EXPECT_EQ(s.FPointCount, 3);
    EXPECT_EQ(s.FPointArray[2], (TPoint{5, 6}));
    EXPECT_EQ(s.FPointKindArray[2], PT_LINETO | PT_CLOSEFIGURE);

    // Going back to the empty state must raise the start flag again, which storing an outline had
    // cleared.
    RestoreSnapshot(s, empty);
    EXPECT_TRUE(s.FStartFlag) << "before the first outline, as the window started";
    EXPECT_EQ(s.FPointCount, 0);
    EXPECT_TRUE(s.FIsEdit) << "edit mode is not part of the outline";
}

// The count is saved raw, as -1, while the points saved follow the usable count, which is 0.
TEST_F(EditorTest, SnapshotOfAFailedCountKeepsItAndNoPoints)
{
    s.FPointCount = -1;
    s.FStartFlag = false;
    const OutlineSnapshot failed = TakeSnapshot(s);
    EXPECT_TRUE(failed.points.empty());
    // A valid count of 2 and a cleared start flag come first, so the restore has to bring the -1
    // back.
    load({{1, 1}, {2, 2}});
    RestoreSnapshot(s, failed);
    EXPECT_EQ(s.FPointCount, -1);
    EXPECT_FALSE(s.FStartFlag);
    EXPECT_TRUE(HoldsSnapshot(s, failed));
}

TEST_F(EditorTest, HoldsSnapshotSeesEveryDifference)
{
    editing({{1, 2}, {3, 4}});
    const OutlineSnapshot two = TakeSnapshot(s);
    // Lambdas without captures convert to this plain function pointer; each makes a single change
    // to the restored state.
    struct Case { const char* name; void (*change)(EditorState&); };
    const Case cases[] = {
        {"a point", [](EditorState& e) { e.FPointArray[1].Y = 5; }},
        {"a kind", [](EditorState& e) { e.FPointKindArray[1] = PT_BEZIERTO; }},
        {"the count", [](EditorState& e) { e.FPointCount = 1; }},
        {"the start flag", [](EditorState& e) { e.FStartFlag = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restoring first undoes the previous case's change, so that only one difference is tested
        // at a time.
        RestoreSnapshot(s, two);
        // If the restore itself failed, the check after the change would pass for the wrong
        // reason, so the test stops here.
        ASSERT_TRUE(HoldsSnapshot(s, two));
        c.change(s);
        EXPECT_FALSE(HoldsSnapshot(s, two));
    }
}

}  // namespace
}  // namespace pathedit::test
