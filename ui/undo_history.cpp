#include "ui/undo_history.h"

#include <QCoreApplication>
#include <QUndoCommand>

#include <utility>

namespace pathedit {

/// A snapshot whose bytes count towards its history's total for as long as
/// it lives; steps that share it count it once.
class StoredSnapshot {
public:
    StoredSnapshot(OutlineSnapshot snapshot, std::size_t& total)
        : snapshot_(std::move(snapshot)), total_(total), bytes_(SnapshotBytes(snapshot_) + sizeof(*this))
    {
        total_ += bytes_;
    }
    ~StoredSnapshot() { total_ -= bytes_; }
    StoredSnapshot(const StoredSnapshot&) = delete;
    StoredSnapshot& operator=(const StoredSnapshot&) = delete;

    const OutlineSnapshot& get() const { return snapshot_; }

private:
    OutlineSnapshot snapshot_;
    std::size_t& total_;
    std::size_t bytes_;
};

/// A selection kept by steps, counted like a snapshot.
class StoredSelection {
public:
    StoredSelection(SelectedPoints points, std::size_t& total)
        : points_(std::move(points)), total_(total),
          bytes_(points_.indices.capacity() * sizeof(std::int32_t) + sizeof(*this))
    {
        total_ += bytes_;
    }
    ~StoredSelection() { total_ -= bytes_; }
    StoredSelection(const StoredSelection&) = delete;
    StoredSelection& operator=(const StoredSelection&) = delete;

    const SelectedPoints& get() const { return points_; }

private:
    SelectedPoints points_;
    std::size_t& total_;
    std::size_t bytes_;
};

namespace {

using Kept = std::shared_ptr<const StoredSelection>;

/// A step whose memory can be given back; a released step can no longer be
/// undone or redone, so it stays below the oldest step that can.
class Step : public QUndoCommand {
public:
    /// Undone, the step brings back `before` as the selection; redone, `after`.
    Step(const QString& text, Selection& selection, const EditorState& store, Kept before, Kept after,
         std::size_t& total)
        : QUndoCommand(text), total_(total), selection_(selection), count_(store), before_(std::move(before)),
          after_(std::move(after))
    {
        total_ += kOverhead;
    }
    ~Step() override { total_ -= kOverhead; }

    void redo() final
    {
        redoStore();
        if (after_) SetSelection(selection_, after_->get(), count_.FPointCount);
    }
    void undo() final
    {
        undoStore();
        if (before_) SetSelection(selection_, before_->get(), count_.FPointCount);
    }
    virtual void release()
    {
        released_ = true;
        before_.reset();
        after_.reset();
    }
    bool released() const { return released_; }

protected:
    virtual void redoStore() = 0;
    virtual void undoStore() = 0;

private:
    // The command object, its text and Qt's private part, roughly.
    static constexpr std::size_t kOverhead = 256;
    std::size_t& total_;
    Selection& selection_;
    const EditorState& count_;  // the store, for the count a restored selection keeps within
    Kept before_;
    Kept after_;
    bool released_ = false;
};

class MoveStep final : public Step {
public:
    MoveStep(EditorState& store, Selection& selection, const PointMove& move, Kept selected, std::size_t& total)
        : Step(QCoreApplication::translate("UndoHistory", "Move Point %1").arg(move.index), selection, store,
               selected, selected, total),
          store_(store), move_(move)
    {
    }

private:
    // The drag has already put the point there; doing it again is harmless.
    void redoStore() override { ApplyPointMove(store_, move_.index, move_.to); }
    void undoStore() override { ApplyPointMove(store_, move_.index, move_.from); }

    EditorState& store_;
    PointMove move_;
};

/// Points moved by one offset: a drag of the selection, or a run of nudges.
class GroupMoveStep final : public Step {
public:
    static constexpr int kNudgeId = 1;

    GroupMoveStep(EditorState& store, Selection& selection, Kept selected, Kept moved, PointOffset offset,
                  int nudgeRun, std::size_t& total)
        : Step(name(moved->get().indices), selection, store, selected, selected, total), store_(store),
          moved_(std::move(moved)), offset_(offset), nudgeRun_(nudgeRun)
    {
    }

    int id() const override { return nudgeRun_ >= 0 ? kNudgeId : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const GroupMoveStep*>(other);  // the same id: a nudge
        if (released() || next->nudgeRun_ != nudgeRun_ || next->moved_->get().indices != moved_->get().indices)
            return false;
        offset_.dx += next->offset_.dx;
        offset_.dy += next->offset_.dy;
        // Nudged away and back: nothing to undo any more.
        setObsolete(offset_ == PointOffset{});
        return true;
    }
    void release() override
    {
        Step::release();
        moved_.reset();
    }

private:
    static QString name(const std::vector<std::int32_t>& moved)
    {
        if (moved.size() == 1) return QCoreApplication::translate("UndoHistory", "Move Point %1").arg(moved.front());
        return QCoreApplication::translate("UndoHistory", "Move %1 Points").arg(moved.size());
    }
    // Pushed, the move is already in the store; after an undo, redo does it again.
    void redoStore() override
    {
        if (!inStore_ && moved_) ApplyGroupMove(store_, {moved_->get().indices, offset_}, true);
        inStore_ = true;
    }
    void undoStore() override
    {
        if (inStore_ && moved_) ApplyGroupMove(store_, {moved_->get().indices, offset_}, false);
        inStore_ = false;
    }

    EditorState& store_;
    Kept moved_;
    PointOffset offset_;
    int nudgeRun_;  // -1: a drag, which merges with nothing
    bool inStore_ = true;
};

class ReplaceStep final : public Step {
public:
    ReplaceStep(EditorState& store, Selection& selection, const QString& name, ReplacementStart before,
                std::shared_ptr<const StoredSnapshot> after, Kept selectedAfter, std::size_t& total)
        : Step(name, selection, store, before.selection, std::move(selectedAfter), total), store_(store),
          before_(std::move(before.outline)), after_(std::move(after))
    {
    }
    void release() override
    {
        Step::release();
        before_.reset();
        after_.reset();
    }

private:
    void redoStore() override
    {
        if (after_) RestoreSnapshot(store_, after_->get());
    }
    void undoStore() override
    {
        if (before_) RestoreSnapshot(store_, before_->get());
    }

    EditorState& store_;
    std::shared_ptr<const StoredSnapshot> before_;
    std::shared_ptr<const StoredSnapshot> after_;
};

const Step* stepAt(const QUndoStack& stack, int index)
{
    return index >= 0 && index < stack.count() ? static_cast<const Step*>(stack.command(index)) : nullptr;
}

}  // namespace

UndoHistory::UndoHistory(EditorState& store, Selection& selection, QObject* parent)
    : QObject(parent), store_(store), selection_(selection)
{
    stack_.setUndoLimit(kStepLimit);
    connect(&stack_, &QUndoStack::cleanChanged, this, &UndoHistory::cleanChanged);
}

UndoHistory::UndoHistory(EditorState& store, QObject* parent)
    : QObject(parent), ownSelection_(std::make_unique<Selection>()), store_(store), selection_(*ownSelection_)
{
    stack_.setUndoLimit(kStepLimit);
    connect(&stack_, &QUndoStack::cleanChanged, this, &UndoHistory::cleanChanged);
}

UndoHistory::~UndoHistory() = default;

std::shared_ptr<const StoredSelection> UndoHistory::keepSelection() { return keepSelection(SelectedPointsOf(selection_)); }

std::shared_ptr<const StoredSelection> UndoHistory::keepSelection(SelectedPoints points)
{
    // Steps in a row mostly have the same selection: kept once between them.
    if (lastSelection_ && lastSelection_->get() == points) return lastSelection_;
    lastSelection_ = std::make_shared<const StoredSelection>(std::move(points), bytes_);
    return lastSelection_;
}

void UndoHistory::pushMove(const PointMove& move)
{
    stack_.push(new MoveStep(store_, selection_, move, keepSelection(), bytes_));  // the stack owns its commands
    keepWithinBytes();
}

void UndoHistory::pushGroupMove(const GroupMove& move) { pushSelectionMove(move, false); }

void UndoHistory::pushNudge(const GroupMove& move) { pushSelectionMove(move, true); }

void UndoHistory::pushSelectionMove(const GroupMove& move, bool nudge)
{
    if (move.indices.empty() || move.offset == PointOffset{}) return;
    Kept selected = keepSelection();
    // The moved points are the selection's, so they are kept once.
    Kept moved = move.indices == selected->get().indices ? selected : std::make_shared<const StoredSelection>(
                                                                          SelectedPoints{move.indices, false}, bytes_);
    stack_.push(new GroupMoveStep(store_, selection_, std::move(selected), std::move(moved), move.offset,
                                  nudge ? nudgeRun_ : -1, bytes_));
    keepWithinBytes();
}

ReplacementStart UndoHistory::beforeReplacement()
{
    // Consecutive replacements share the snapshot between them.
    if (lastAfter_ && HoldsSnapshot(store_, lastAfter_->get())) return {lastAfter_, keepSelection()};
    return {std::make_shared<const StoredSnapshot>(TakeSnapshot(store_), bytes_), keepSelection()};
}

void UndoHistory::pushReplacement(const QString& name, ReplacementStart before)
{
    if (!before.outline || HoldsSnapshot(store_, before.outline->get())) return;
    auto after = std::make_shared<const StoredSnapshot>(TakeSnapshot(store_), bytes_);
    lastAfter_ = after;
    stack_.push(new ReplaceStep(store_, selection_, name, std::move(before), std::move(after), keepSelection(), bytes_));
    keepWithinBytes();
}

void UndoHistory::clear()
{
    stack_.clear();  // its steps give their bytes back as they go
    lastAfter_.reset();
    lastSelection_.reset();
    endNudges();
}

bool UndoHistory::canUndo() const
{
    const Step* step = stepAt(stack_, stack_.index() - 1);
    return step && !step->released();
}

bool UndoHistory::canRedo() const
{
    const Step* step = stepAt(stack_, stack_.index());
    return step && !step->released();
}

QString UndoHistory::undoText() const { return canUndo() ? stack_.undoText() : QString(); }

QString UndoHistory::redoText() const { return canRedo() ? stack_.redoText() : QString(); }

void UndoHistory::undo()
{
    endNudges();
    if (canUndo()) stack_.undo();
}

void UndoHistory::redo()
{
    endNudges();
    if (canRedo()) stack_.redo();
}

void UndoHistory::keepWithinBytes()
{
    // QUndoStack drops its oldest commands only by count; past the byte
    // budget the oldest steps give their snapshots back instead, the newest
    // always kept.
    for (int i = 0; bytes_ > kByteLimit && i < stack_.count() - 1; ++i) {
        // The stack hands its commands out as const; they are ours, made non-const.
        auto* step = static_cast<Step*>(const_cast<QUndoCommand*>(stack_.command(i)));
        if (!step->released()) step->release();
    }
    if (lastAfter_ && lastAfter_.use_count() == 1) lastAfter_.reset();
    if (lastSelection_ && lastSelection_.use_count() == 1) lastSelection_.reset();
}

}  // namespace pathedit
