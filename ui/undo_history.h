// The window's undo steps: point moves, moves of the selection (a run of
// nudges merged into one) and outline replacements on its store, each
// bringing back the selection it had, on a QUndoStack bounded in steps and in
// memory, the oldest dropped first.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstddef>
#include <memory>

#include "core/drag_step.h"
#include "core/editor_state.h"
#include "core/outline_snapshot.h"
#include "core/selection.h"
#include "core/selection_drag.h"

namespace pathedit {

class StoredSnapshot;
class StoredSelection;

/// The outline and the selection before a replacement, for pushReplacement.
struct ReplacementStart {
    std::shared_ptr<const StoredSnapshot> outline;
    std::shared_ptr<const StoredSelection> selection;
};

class UndoHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int kStepLimit = 200;
    static constexpr std::size_t kByteLimit = std::size_t{64} << 20;

    /// Steps act on `store` and bring back `selection`; both must outlive the history.
    UndoHistory(EditorState& store, Selection& selection, QObject* parent = nullptr);
    /// Steps act on `store`, with a selection of the history's own.
    explicit UndoHistory(EditorState& store, QObject* parent = nullptr);
    ~UndoHistory() override;

    /// A drag that already moved a point in the store; the selection now is the step's.
    void pushMove(const PointMove& move);
    /// A drag of the selection that already moved its points; the selection now is the step's.
    void pushGroupMove(const GroupMove& move);
    /// A nudge that already moved the selection: one step with the nudges
    /// before it, of the same points, unless something came between (endNudges).
    void pushNudge(const GroupMove& move);
    /// Whatever comes next is no longer part of the nudges before it.
    void endNudges() { ++nudgeRun_; }

    /// The outline and selection as they are before a replacement; pass them
    /// to pushReplacement once the store holds the new outline.
    ReplacementStart beforeReplacement();
    /// A replacement named `name` that already happened in the store, the
    /// selection as it is now after it. A replacement that left the outline as
    /// it was is no step.
    void pushReplacement(const QString& name, ReplacementStart before);

    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;  ///< the step undo would take back, e.g. "Move Point 17"
    QString redoText() const;
    void undo();
    void redo();

    /// Forgets every step, for a new document: nothing to undo or redo, and clean.
    void clear();

    /// No change since the start, or since the state last marked clean.
    bool isClean() const { return stack_.isClean(); }
    /// The store as it is now is the one that has nothing to lose (generated, opened or saved).
    void setClean() { stack_.setClean(); }
    /// Steps held, released ones included, and the heap bytes they keep.
    int steps() const { return stack_.count(); }
    std::size_t bytes() const { return bytes_; }

Q_SIGNALS:
    void cleanChanged(bool clean);

private:
    void keepWithinBytes();
    void pushSelectionMove(const GroupMove& move, bool nudge);
    /// The selection as it is now, shared with the last one kept when they are the same.
    std::shared_ptr<const StoredSelection> keepSelection();
    std::shared_ptr<const StoredSelection> keepSelection(SelectedPoints points);

    std::unique_ptr<Selection> ownSelection_;  // for a history made without one
    EditorState& store_;
    Selection& selection_;
    std::size_t bytes_ = 0;  // before the stack: its steps count down into it as they go
    QUndoStack stack_;
    std::shared_ptr<const StoredSnapshot> lastAfter_;  // what the last replacement left
    std::shared_ptr<const StoredSelection> lastSelection_;  // the selection kept last
    int nudgeRun_ = 0;  // nudges merge only within one run
};

}  // namespace pathedit
