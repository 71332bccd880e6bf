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

namespace {

/// A step whose memory can be given back; a released step can no longer be
/// undone or redone, so it stays below the oldest step that can.
class Step : public QUndoCommand {
public:
    Step(const QString& text, std::size_t& total) : QUndoCommand(text), total_(total) { total_ += kOverhead; }
    ~Step() override { total_ -= kOverhead; }

    virtual void release() { released_ = true; }
    bool released() const { return released_; }

private:
    // The command object, its text and Qt's private part, roughly.
    static constexpr std::size_t kOverhead = 256;
    std::size_t& total_;
    bool released_ = false;
};

class MoveStep final : public Step {
public:
    MoveStep(EditorState& store, const PointMove& move, std::size_t& total)
        : Step(QCoreApplication::translate("UndoHistory", "Move Point %1").arg(move.index), total),
          store_(store), move_(move)
    {
    }
    // The drag has already put the point there; doing it again is harmless.
    void redo() override { ApplyPointMove(store_, move_.index, move_.to); }
    void undo() override { ApplyPointMove(store_, move_.index, move_.from); }

private:
    EditorState& store_;
    PointMove move_;
};

class ReplaceStep final : public Step {
public:
    ReplaceStep(EditorState& store, const QString& name, std::shared_ptr<const StoredSnapshot> before,
                std::shared_ptr<const StoredSnapshot> after, std::size_t& total)
        : Step(name, total), store_(store), before_(std::move(before)), after_(std::move(after))
    {
    }
    void redo() override
    {
        if (after_) RestoreSnapshot(store_, after_->get());
    }
    void undo() override
    {
        if (before_) RestoreSnapshot(store_, before_->get());
    }
    void release() override
    {
        Step::release();
        before_.reset();
        after_.reset();
    }

private:
    EditorState& store_;
    std::shared_ptr<const StoredSnapshot> before_;
    std::shared_ptr<const StoredSnapshot> after_;
};

const Step* stepAt(const QUndoStack& stack, int index)
{
    return index >= 0 && index < stack.count() ? static_cast<const Step*>(stack.command(index)) : nullptr;
}

}  // namespace

UndoHistory::UndoHistory(EditorState& store, QObject* parent) : QObject(parent), store_(store)
{
    stack_.setUndoLimit(kStepLimit);
    connect(&stack_, &QUndoStack::cleanChanged, this, &UndoHistory::cleanChanged);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::pushMove(const PointMove& move)
{
    stack_.push(new MoveStep(store_, move, bytes_));  // the stack owns its commands
    keepWithinBytes();
}

std::shared_ptr<const StoredSnapshot> UndoHistory::beforeReplacement()
{
    // Consecutive replacements share the snapshot between them.
    if (lastAfter_ && HoldsSnapshot(store_, lastAfter_->get())) return lastAfter_;
    return std::make_shared<const StoredSnapshot>(TakeSnapshot(store_), bytes_);
}

void UndoHistory::pushReplacement(const QString& name, std::shared_ptr<const StoredSnapshot> before)
{
    if (!before || HoldsSnapshot(store_, before->get())) return;
    auto after = std::make_shared<const StoredSnapshot>(TakeSnapshot(store_), bytes_);
    lastAfter_ = after;
    stack_.push(new ReplaceStep(store_, name, std::move(before), std::move(after), bytes_));
    keepWithinBytes();
}

void UndoHistory::clear()
{
    stack_.clear();  // its steps give their bytes back as they go
    lastAfter_.reset();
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
    if (canUndo()) stack_.undo();
}

void UndoHistory::redo()
{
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
}

}  // namespace pathedit
