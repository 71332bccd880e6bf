/*
 * Carries out the structure commands on the stored outline. Most compute a StoreEdit from the
 * store and selection and hand it to apply(), which either explains a refusal or makes the change,
 * records it for undo and emits changed(). Commands that need curve geometry first get it from
 * curveGeometry() and stop if it is null. Removing overlaps runs in the background between two
 * changes of running_, and its result goes through apply() as well. Commands do nothing while
 * busy().
 */
#include "ui/structure_commands.h"

#include <QMessageBox>

#include <optional>

#include "core/figure_edits.h"
#include "core/outline_figures.h"
#include "core/point_edits.h"
#include "core/segment_picking.h"
#include "core/view_transform.h"
#include "geometry/store_figures.h"
#include "ui/background_work.h"

namespace pathedit {

StructureCommands::StructureCommands(QWidget& window, EditorState& store, Selection& selection, UndoHistory& history,
                                     geometry_module::GeometryModule& geometry)
    : QObject(&window), window_(window), store_(store), selection_(selection), history_(history), geometry_(geometry)
{
}

// Null means the user has already been told why, so callers just return.
CurveGeometry* StructureCommands::curveGeometry(const QString& name)
{
    CurveGeometry* g = geometry_.editGeometry();
    if (!g)
        tell(tr("%1 needs the geometry module, which could not be loaded, so the outline is left as it was.").arg(name),
             QString::fromStdString(geometry_.why()));
    return g;
}

void StructureCommands::tell(const QString& text, const QString& why)
{
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Information, window_.windowTitle(), text, QMessageBox::Ok, &window_);
    box->setInformativeText(why);
    box->setObjectName(QStringLiteral("structureMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Only Changed touches the store, the undo history or changed(). Unchanged is silent; the other
// two outcomes show a message and leave the outline alone.
void StructureCommands::apply(const QString& name, const StoreEdit& edit)
{
    switch (edit.outcome) {
    case EditOutcome::Unchanged:
        return;
    case EditOutcome::NotValid:
        tell(tr("%1 cannot change this outline.").arg(name),
             tr("Its points are not laid out as figures that each start with a move-to, with Bézier points in "
                "threes and the close flag only on a figure's last point."));
        return;
    case EditOutcome::TooLarge:
        tell(tr("%1 would make %2 points, more than the %3 the outline can hold.")
                 .arg(name)
                 .arg(edit.size)
                 .arg(kPointCapacity),
             tr("The outline is left as it was."));
        return;
    case EditOutcome::Changed:
        break;
    }
    // Taken before the edit is applied, since undo needs the state from before it; the entry is
    // pushed once the store holds the new outline.
    ReplacementStart before = history_.beforeReplacement();
    ApplyStoreEdit(store_, selection_, edit);
    history_.pushReplacement(name, std::move(before));
    emit changed();
}

void StructureCommands::deletePoints(bool keepShape)
{
    if (busy()) return;
    const QString name = keepShape ? tr("Delete") : tr("Delete Without Keeping Shape");
    if (CurveGeometry* g = curveGeometry(name)) apply(name, DeletePoints(store_, selection_, keepShape, *g));
}

void StructureCommands::insertMidpoints()
{
    if (busy()) return;
    if (CurveGeometry* g = curveGeometry(tr("Insert Point"))) apply(tr("Insert Point"), InsertMidpoints(store_, selection_, *g));
}

// False when busy, without the geometry module or with no segment near enough. True means a
// segment was hit, even if apply() then refuses the edit.
bool StructureCommands::insertAt(TPoint at)
{
    if (busy()) return false;
    CurveGeometry* g = curveGeometry(tr("Insert Point"));
    if (!g) return false;
    // On a segment as a press is on a point: within the reach of its hit
    // square, which is in client pixels at any zoom.
    const double reach = (static_cast<double>(store_.FGrabSize) + 1) / Scale(store_.FView);
    // With a grab size of 3 at scale 2 the reach is (3 + 1) / 2 = 2 units of the store.
    const auto hit = NearestSegment(store_, at, reach, *g);
    if (!hit) return false;
    apply(tr("Insert Point"), InsertPoint(store_, selection_, *hit, *g));
    return true;
}

void StructureCommands::makeLines()
{
    if (!busy()) apply(tr("Make Lines"), MakeLines(store_, selection_));
}

void StructureCommands::makeCurves()
{
    if (!busy()) apply(tr("Make Curves"), MakeCurves(store_, selection_));
}

void StructureCommands::smooth()
{
    if (!busy()) apply(tr("Smooth"), SmoothPoints(store_, selection_));
}

void StructureCommands::closeFigures()
{
    if (!busy()) apply(tr("Close Figure"), CloseFigures(store_, selection_));
}

void StructureCommands::openFigures()
{
    if (!busy()) apply(tr("Open Figure"), OpenFigures(store_, selection_));
}

void StructureCommands::reverseFigures()
{
    if (!busy()) apply(tr("Reverse Direction"), ReverseFigures(store_, selection_));
}

void StructureCommands::deleteFigures()
{
    if (!busy()) apply(tr("Delete Figure"), DeleteFigures(store_, selection_));
}

// Works on the figures that hold selected points, or on the whole outline when `all` is set or
// nothing is selected.
void StructureCommands::removeOverlaps(bool all)
{
    if (busy() || store_.FStartFlag) return;
    // Checked before figures are built from the store; the made-up NotValid edit gets apply()'s
    // usual message.
    if (!IsValidStore(store_)) {
        apply(tr("Remove Overlaps"), StoreEdit{EditOutcome::NotValid, {}, {}, {}, 0});
        return;
    }
    const bool selected = !all && HoldsSelected(selection_, 0, UsablePointCount(store_));
    const std::vector<FigureRange> spans = SelectedFigures(store_, selection_, !selected);
    if (spans.empty()) return;
    // The union works on a copy; the window takes no input until it ends.
    const geometry::Figures figures = geometry::FiguresOfStore(store_, spans);
    // Raised before changed() is emitted, so listeners that ask see the command running.
    running_ = true;
    emit changed();
    // The lambda borrows `figures` by reference, which holds because this call returns only with
    // the outcome.
    const std::optional<geometry::RemovedOverlaps> result = RunInBackground<geometry::RemovedOverlaps>(
        &window_, tr("Removing overlaps…"), "overlapProgress",
        [&](const WorkProgress& progress) { return geometry_.removeOverlaps(figures, progress); });
    running_ = false;
    // No result, or a status other than Failed and Done, leaves the outline as it was without a
    // message.
    if (result && result->status == geometry::BooleanStatus::Failed) {
        tell(tr("Remove Overlaps could not unite these figures, so the outline is left as it was."),
             QString::fromStdString(result->why));
    } else if (result && result->status == geometry::BooleanStatus::Done) {
        // `spans` were taken before the union ran, so they fit only while the store has not
        // changed since.
        apply(tr("Remove Overlaps"), ReplaceFigures(store_, spans, result->points, result->kinds, selected));
    }
    // Emitted whatever the outcome, because running_ has dropped; a run that alters the outline
    // emits it three times, at the start, in apply() and here.
    emit changed();
}

}  // namespace pathedit
