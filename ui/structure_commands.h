// The window's structural edits: each runs the core's edit on the store and
// the selection and keeps it as one undo step named after it, says why when
// the result would not fit the store, and Remove Overlaps runs its union off
// the window's thread (see background_work.h).
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include "core/editor_state.h"
#include "core/selection.h"
#include "core/store_edit.h"
#include "geometry/module_loader.h"
#include "ui/undo_history.h"

namespace pathedit {

class StructureCommands : public QObject {
    Q_OBJECT

public:
    /// Edits act on `store` and `selection` and go into `history`; all must
    /// outlive this, and so must `geometry`, where the curve geometry comes from.
    StructureCommands(QWidget& window, EditorState& store, Selection& selection, UndoHistory& history,
                      geometry_module::GeometryModule& geometry = geometry_module::ProgramModule());

    /// Delete (keeping the shape) or Delete Without Keeping Shape.
    void deletePoints(bool keepShape);
    /// Insert: the middle of each selected segment.
    void insertMidpoints();
    /// A double-click released in place at `at` (document pixels): a point on
    /// the segment there, if one passes within a point's reach. False when none does.
    bool insertAt(TPoint at);
    void makeLines();
    void makeCurves();
    void smooth();
    void closeFigures();
    void openFigures();
    void reverseFigures();
    void deleteFigures();
    /// The selected figures, or all with `all` or when none is selected, as
    /// the outline of their union. The union runs on a thread of its own
    /// while the window waits, taking no input; once it takes longer than
    /// half a second a progress dialog shows, whose Cancel (or a request to
    /// close the window) leaves the outline as it was.
    void removeOverlaps(bool all);

    /// Remove Overlaps is running: nothing else may change the store.
    bool busy() const { return running_; }

Q_SIGNALS:
    /// The store or the selection changed, or a long edit started or ended.
    void changed();

private:
    /// Puts `edit` into the store as a step named `name`, or tells why it cannot.
    void apply(const QString& name, const StoreEdit& edit);
    void tell(const QString& text, const QString& why = {});
    /// The module's curve geometry, or null once the user is told why the edit `name` cannot be made.
    CurveGeometry* curveGeometry(const QString& name);

    QWidget& window_;
    EditorState& store_;
    Selection& selection_;
    UndoHistory& history_;
    geometry_module::GeometryModule& geometry_;
    bool running_ = false;
};

}  // namespace pathedit
