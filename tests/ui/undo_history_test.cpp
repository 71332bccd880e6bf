// The undo history's bounds: at most its step limit, at most its byte budget,
// the oldest steps going first, and whatever is kept restoring exactly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/outline_snapshot.h"
#include "core/path_store.h"
#include "core/selection.h"
#include "ui/undo_history.h"

namespace {

using namespace pathedit;

/// A full store of closed 4-point figures, every point shifted by `shift`.
void fill(EditorState& s, std::int32_t shift)
{
    std::vector<TPoint> points(kPointCapacity);
    std::vector<std::uint8_t> kinds(kPointCapacity);
    for (std::int32_t i = 0; i < kPointCapacity; ++i) {
        points[i] = {i % 640 + shift, i / 640};
        kinds[i] = i % 4 == 0 ? PT_MOVETO : i % 4 == 3 ? PT_LINETO | PT_CLOSEFIGURE : PT_LINETO;
    }
    StoreOutline(s, kPointCapacity, points.data(), kinds.data());
}

class History : public ::testing::Test {
protected:
    std::unique_ptr<EditorState> store = std::make_unique<EditorState>();
    UndoHistory history{*store};

    void SetUp() override { InitEditorState(*store); }
    void replaceWith(std::int32_t shift)
    {
        auto before = history.beforeReplacement();
        fill(*store, shift);
        history.pushReplacement(QStringLiteral("Generate"), std::move(before));
    }
    int undoAll()
    {
        int undone = 0;
        while (history.canUndo()) {
            history.undo();
            ++undone;
        }
        return undone;
    }
};

TEST_F(History, KeepsAtMostTheStepLimitTheOldestDroppedFirst)
{
    store->FPointCount = 1;
    store->FStartFlag = false;
    const int pushed = UndoHistory::kStepLimit + 50;
    for (int i = 0; i < pushed; ++i) {
        store->FPointArray[0] = {i + 1, 0};
        history.pushMove({0, {i, 0}, {i + 1, 0}});
    }
    EXPECT_EQ(history.steps(), UndoHistory::kStepLimit);
    EXPECT_EQ(undoAll(), UndoHistory::kStepLimit);
    EXPECT_EQ(store->FPointArray[0], (TPoint{pushed - UndoHistory::kStepLimit, 0}));
}

TEST_F(History, StaysWithinItsBytesAndWhatItKeepsRestoresExactly)
{
    // A replacement of a full store keeps one snapshot of it: the one before
    // it is the last one's after.
    replaceWith(0);
    const std::size_t first = history.bytes();
    replaceWith(1);
    const std::size_t perStep = history.bytes() - first;
    EXPECT_GE(perStep, kPointCapacity * (sizeof(TPoint) + 1));
    EXPECT_LT(perStep, kPointCapacity * (sizeof(TPoint) + 1) + 4096);

    const int pushed = 150;  // more than the budget holds
    for (int shift = 2; shift < pushed; ++shift) {
        replaceWith(shift);
        ASSERT_LE(history.bytes(), UndoHistory::kByteLimit);
    }
    const OutlineSnapshot last = TakeSnapshot(*store);
    const int undone = undoAll();
    EXPECT_GT(undone, 50) << "most of the budget holds steps";
    EXPECT_LT(undone, pushed) << "the oldest were dropped";
    OutlineSnapshot expected = TakeSnapshot(*store);
    fill(*store, pushed - 1 - undone);
    EXPECT_TRUE(HoldsSnapshot(*store, expected)) << "the oldest step kept goes back to its own before";
    RestoreSnapshot(*store, expected);
    while (history.canRedo()) history.redo();
    EXPECT_TRUE(HoldsSnapshot(*store, last));
}

// A drag of every point keeps their indices once, shared by the selection it
// brings back and the points it moves; further moves of the same selection
// share them too.
TEST_F(History, AMoveOfEveryPointKeepsItsIndicesOnce)
{
    fill(*store, 0);
    Selection selection;
    UndoHistory withSelection(*store, selection);
    SelectAll(selection, *store);
    const std::size_t indices = kPointCapacity * sizeof(std::int32_t);
    const std::size_t before = withSelection.bytes();
    withSelection.pushGroupMove({selection.indices, {3, 0}});
    const std::size_t first = withSelection.bytes() - before;
    EXPECT_GE(first, indices);
    EXPECT_LT(first, indices + 4096);
    withSelection.pushGroupMove({selection.indices, {0, 5}});
    EXPECT_LT(withSelection.bytes() - before - first, 4096u) << "the next move shares them";
    withSelection.undo();
    withSelection.undo();
    EXPECT_EQ(store->FPointArray[0], (TPoint{-3, -5})) << "each move undone by its own offset";
}

TEST_F(History, AReplacementThatChangesNothingIsNoStep)
{
    replaceWith(0);
    replaceWith(0);
    EXPECT_EQ(history.steps(), 1);
    EXPECT_EQ(history.undoText(), QStringLiteral("Generate"));
}

}  // namespace
