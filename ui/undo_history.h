// The window's undo steps: point moves and outline replacements on its store,
// on a QUndoStack bounded in steps and in memory, the oldest dropped first.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstddef>
#include <memory>

#include "core/drag_step.h"
#include "core/editor_state.h"
#include "core/outline_snapshot.h"

namespace pathedit {

class StoredSnapshot;

class UndoHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int kStepLimit = 200;
    static constexpr std::size_t kByteLimit = std::size_t{64} << 20;

    /// Steps act on `store`, which must outlive the history.
    explicit UndoHistory(EditorState& store, QObject* parent = nullptr);
    ~UndoHistory() override;

    /// A drag that already moved a point in the store.
    void pushMove(const PointMove& move);

    /// The outline as it is before a replacement; pass it to pushReplacement
    /// once the store holds the new one.
    std::shared_ptr<const StoredSnapshot> beforeReplacement();
    /// A replacement named `name` that already happened in the store. A
    /// replacement that left the outline as it was is no step.
    void pushReplacement(const QString& name, std::shared_ptr<const StoredSnapshot> before);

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

    EditorState& store_;
    std::size_t bytes_ = 0;  // before the stack: its steps count down into it as they go
    QUndoStack stack_;
    std::shared_ptr<const StoredSnapshot> lastAfter_;  // what the last replacement left
};

}  // namespace pathedit
