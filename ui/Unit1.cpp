#include "ui/Unit1.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QRegion>
#include <QCursor>
#include <QMessageBox>
#include <QMouseEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "core/edit_choices.h"
#include "core/editor_events.h"
#include "core/selection_damage.h"
#include "platform/qt_types.h"
#include "platform/x11/frame_extents.h"
#include "ui/button_keys.h"
#include "ui/form_title.h"
#include "ui/mouse_input.h"
#include "ui/outline_generation.h"
#include "ui/outline_painting.h"
#include "ui/structure_readout.h"
#include "ui/selection_painting.h"
#include "ui/text_font_dialog.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), pathedit::EditorState(), Canvas(*this),
      FHistory(new pathedit::UndoHistory(*this, FSelection, this)),
      FStructure(new pathedit::StructureCommands(*this, *this, FSelection, *FHistory)),
      FActions(pathedit::CreateFormActions(*this)),
      FConfinement(pathedit::MakePointerConfinement(*this))
{
    setupUi(this);
    pathedit::ClickOnEnter(*Button1);
    pathedit::ClickOnEnter(*Button2);
    FProperties = pathedit::ReadFormProperties(*this);
    pathedit::ApplyFormProperties(*this, FProperties);
    // Never so small that a button is cut; the form's own size stays the first.
    setMinimumSize(Button2->geometry().right() + 1 + Button1->x(), Button2->geometry().bottom() + 1 + Button1->y());
    Color = FProperties.color;
    Canvas.Font.Name = FProperties.font.Name;
    Canvas.Font.Height = FProperties.font.Height;
    Canvas.Font.Charset = FProperties.font.Charset;
    Canvas.Font.Color = FProperties.font.Color;
    // The repaint erases the whole area itself, into the backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves reach FormMouseMove with no button held too, as the platform sends them.
    setMouseTracking(true);
    connect(FActions.generate, &QAction::triggered, this, &TForm1::Button1Click);
    connect(FActions.edit, &QAction::triggered, this, &TForm1::Button2Click);
    connect(FActions.undo, &QAction::triggered, this, &TForm1::Undo);
    connect(FActions.redo, &QAction::triggered, this, &TForm1::Redo);
    connect(FActions.textAndFont, &QAction::triggered, this, &TForm1::TextAndFont);
    connect(FActions.contextMenu, &QAction::triggered, this, &TForm1::ShowContextMenu);
    connect(FActions.cancelDrag, &QAction::triggered, this, &TForm1::CancelDrag);
    connectFileActions();
    setUpView();
    connectSelectionActions();
    connectStructureActions();
    // With no window manager nobody gives the window back its focus once the
    // menu is gone, and the keys would stop working until the next click.
    connect(FActions.menu, &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(this, [this] {
            if (isVisible() && !isActiveWindow()) activateWindow();
        }, Qt::QueuedConnection);
    });
    connect(FHistory, &pathedit::UndoHistory::cleanChanged, this, &TForm1::updateTitle);
    FormCreate(this);
    updateActions();
}

TForm1::~TForm1()
{
    // The history is a child, deleted after this object's members: its stack
    // says it is clean once more as it goes, and the title must not hear it.
    FHistory->disconnect(this);
}

void TForm1::FormCreate(QObject*)
{
    setWindowTitle(pathedit::FormTitle());
    DoubleBuffered = true;
    pathedit::InitEditorState(*this);
}

void TForm1::Button1Click() { generate(tr("Generate")); }

void TForm1::Button2Click()
{
    FHistory->endNudges();
    endDrag();
    pathedit::Button2Click(*this, *this);
    updateActions();
}

// Only the keyboard reaches the buttons during a drag (Space or Enter on the
// focused one), and a close can come from outside: the mouse is captured.
// Carried on, the drag would move a point of a fresh outline that nobody
// pressed, so it ends first as a left release ends it: its move is a step of
// its own and the pointer goes free.
void TForm1::endDrag()
{
    if (!Gesturing()) return;
    FLeftDown = false;
    FormMouseUp(this, mbLeft, {}, 0, 0);
}

void TForm1::generate(const QString& step)
{
    if (FStructure->busy()) return;
    FHistory->endNudges();
    endDrag();
    auto before = FHistory->beforeReplacement();
    const pathedit::GenerationResult made = pathedit::GenerateOutline(Canvas, *this, FOutlineText);
    pathedit::ClearSelection(FSelection);  // of points that are no more
    FHistory->pushReplacement(step, std::move(before));
    // With no file, what Generate makes it makes again: nothing to lose from
    // here. A file's outline is another matter.
    if (FFileName.isEmpty()) FHistory->setClean();
    Invalidate();
    updateActions();
    QStringList said;
    if (!made.missing.isEmpty()) said << pathedit::MissingCharactersNote(made.missing);
    if (made.recorded > made.kept)
        said << tr("The text makes %1 points, more than the %2 the outline can hold. "
                   "The first %3 points are kept, whole letters only.")
                    .arg(made.recorded)
                    .arg(pathedit::kPointCapacity)
                    .arg(made.kept);
    if (!said.isEmpty() && FOverflowToldFor != FOutlineText) {
        FOverflowToldFor = FOutlineText;
        auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), said.join(QLatin1Char(' ')),
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("overflowMessage"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}

void TForm1::Undo()
{
    if (Gesturing() || FStructure->busy() || !FHistory->canUndo()) return;
    FHistory->undo();
    Invalidate();
    updateActions();
}

void TForm1::Redo()
{
    if (Gesturing() || FStructure->busy() || !FHistory->canRedo()) return;
    FHistory->redo();
    Invalidate();
    updateActions();
}

void TForm1::TextAndFont()
{
    if (Gesturing()) return;
    auto* dialog = new pathedit::TextFontDialog(FOutlineText, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { ApplyOutlineText(dialog->value()); });
    dialog->open();
}

void TForm1::ApplyOutlineText(const pathedit::OutlineText& text)
{
    FOutlineText = text;
    generate(tr("Text and Font"));
    fitIfHidden();
}

void TForm1::ShowContextMenu()
{
    if (!Gesturing()) FActions.menu->popup(keyboardMenuPlace());
}

QPoint TForm1::keyboardMenuPlace() const
{
    // At the pointer when it is over the window, else just below the buttons.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    return mapToGlobal(rect().contains(pointer) ? pointer : QPoint(8, 32));
}

void TForm1::CancelDrag()
{
    pathedit::CancelSelectionDrag(*this, *this, FSelectionDrag, FDragOrigin, FSelection);
    updateActions();
}

void TForm1::SelectAll()
{
    if (Gesturing() || !FIsEdit) return;
    pathedit::SelectAllPoints(*this, *this, FSelection);
    updateActions();
}

void TForm1::Deselect()
{
    if (Gesturing()) return;
    pathedit::SelectNoPoints(*this, *this, FSelection);
    updateActions();
}

void TForm1::Nudge(int dx, int dy)
{
    if (Gesturing()) return;
    if (const auto moved = pathedit::NudgeSelection(*this, *this, FSelection, dx, dy)) FHistory->pushNudge(*moved);
    updateActions();
}

void TForm1::connectSelectionActions()
{
    // Connected first, so that a run of nudges ends before any other action runs.
    for (QAction* a : actions()) {
        const bool nudge = std::any_of(FActions.nudges.begin(), FActions.nudges.end(),
                                       [a](const auto& n) { return n.action == a; });
        if (!nudge) connect(a, &QAction::triggered, FHistory, &pathedit::UndoHistory::endNudges);
    }
    connect(FActions.selectAll, &QAction::triggered, this, &TForm1::SelectAll);
    connect(FActions.deselect, &QAction::triggered, this, &TForm1::Deselect);
    for (const auto& n : FActions.nudges) connect(n.action, &QAction::triggered, this, [this, n] { Nudge(n.dx, n.dy); });
}

void TForm1::connectStructureActions()
{
    pathedit::StructureCommands* edits = FStructure;
    connect(FActions.deletePoints, &QAction::triggered, edits, [edits] { edits->deletePoints(true); });
    connect(FActions.deleteWithLines, &QAction::triggered, edits, [edits] { edits->deletePoints(false); });
    connect(FActions.insertPoint, &QAction::triggered, edits, &pathedit::StructureCommands::insertMidpoints);
    connect(FActions.makeLines, &QAction::triggered, edits, &pathedit::StructureCommands::makeLines);
    connect(FActions.makeCurves, &QAction::triggered, edits, &pathedit::StructureCommands::makeCurves);
    connect(FActions.smooth, &QAction::triggered, edits, &pathedit::StructureCommands::smooth);
    connect(FActions.closeFigure, &QAction::triggered, edits, &pathedit::StructureCommands::closeFigures);
    connect(FActions.openFigure, &QAction::triggered, edits, &pathedit::StructureCommands::openFigures);
    connect(FActions.reverseDirection, &QAction::triggered, edits, &pathedit::StructureCommands::reverseFigures);
    connect(FActions.deleteFigure, &QAction::triggered, edits, &pathedit::StructureCommands::deleteFigures);
    // Out of edit mode no selection shows: every figure.
    connect(FActions.removeOverlaps, &QAction::triggered, this, [this] {
        if (!Gesturing()) FStructure->removeOverlaps(!FIsEdit);
    });
    connect(edits, &pathedit::StructureCommands::changed, this, [this] {
        Invalidate();
        updateActions();
    });
}

void TForm1::pushMoves(const pathedit::DragResult& moved)
{
    if (moved.point) FHistory->pushMove(*moved.point);
    if (moved.group) FHistory->pushGroupMove(*moved.group);
}

void TForm1::updateActions()
{
    const bool idle = !Gesturing() && !FStructure->busy();
    for (QAction* a : {FActions.generate, FActions.edit, FActions.textAndFont, FActions.contextMenu,
                       FActions.paste, FActions.open, FActions.quit})
        a->setEnabled(idle);
    // An empty outline has nothing to copy, save or export.
    const bool outline = UsablePointCount(*this) > 0;
    for (QAction* a : {FActions.copy, FActions.copyCArrays, FActions.save, FActions.saveAs, FActions.exportPng})
        a->setEnabled(idle && outline);
    const bool editing = idle && FIsEdit && !FStartFlag;
    FActions.selectAll->setEnabled(editing && outline);
    FActions.deselect->setEnabled(idle && !FSelection.indices.empty());
    for (const auto& n : FActions.nudges) n.action->setEnabled(editing && !FSelection.indices.empty());
    const pathedit::EditChoices can = editing ? pathedit::ChoicesFor(*this, FSelection) : pathedit::EditChoices{};
    for (QAction* a : {FActions.deletePoints, FActions.deleteWithLines, FActions.reverseDirection, FActions.deleteFigure})
        a->setEnabled(can.deletes);
    FActions.insertPoint->setEnabled(can.splits);
    FActions.makeLines->setEnabled(can.toLines);
    FActions.makeCurves->setEnabled(can.toCurves);
    FActions.smooth->setEnabled(can.smooths);
    FActions.closeFigure->setEnabled(can.closes);
    FActions.openFigure->setEnabled(can.opens);
    FActions.removeOverlaps->setEnabled(idle && outline && !FStartFlag);
    FActions.edit->setChecked(FIsEdit);
    Button2->setChecked(FIsEdit);
    FActions.undo->setEnabled(idle && FHistory->canUndo());
    FActions.redo->setEnabled(idle && FHistory->canRedo());
    FActions.undo->setText(pathedit::UndoActionText(FHistory->undoText()));
    FActions.redo->setText(pathedit::RedoActionText(FHistory->redoText()));
    FActions.cancelDrag->setEnabled(!idle);
    for (QAction* a : {FActions.zoomIn, FActions.zoomOut, FActions.fit, FActions.actualSize, FActions.showStructure})
        a->setEnabled(idle);
    FDiscardAgreed = false;
    updateTitle();
    if (FViewInput.structureShown) updateStructureMarks();
}

void TForm1::FormPaint(QObject*)
{
    if (!FViewInput.structureShown) {
        pathedit::PaintOutline(Canvas, *this);
    } else {
        const pathedit::StructureMarks marks{FViewInput.highlighted};
        pathedit::PaintOutline(Canvas, *this, &marks);
    }
    // Selected points over the rest, structure view's marks included.
    pathedit::PaintSelection(Canvas, *this, FSelection);
}

void TForm1::FormMouseDown(QObject*, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    FHistory->endNudges();
    const TPoint at{X, Y};  // client pixels: the core picks with them and maps them through the view
    pushMoves(pathedit::SelectionMouseDown(*this, *this, FSelection, FSelectionDrag, FDragOrigin, Button, Shift, at.X,
                                           at.Y));
    updateActions();
    if (FViewInput.structureShown) updateStructureMarks();
}

void TForm1::FormMouseMove(QObject*, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    const TPoint at{X, Y};  // client pixels: the core picks with them and maps them through the view
    pathedit::SelectionMouseMove(*this, *this, FSelection, FSelectionDrag, Shift, at.X, at.Y);
    if (FViewInput.structureShown) updateStructureMarks();
}

void TForm1::FormMouseUp(QObject*, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    // Client pixels: the core picks with them and maps them through the view.
    const pathedit::DragResult ended =
        pathedit::SelectionMouseUp(*this, *this, FSelection, FSelectionDrag, FDragOrigin, Button, Shift, X, Y);
    pushMoves(ended);
    // A double-click on a segment, away from its points: a point goes there.
    if (ended.insertAt) FStructure->insertAt(*ended.insertAt);
    updateActions();
    if (FViewInput.structureShown) updateStructureMarks();
}

void TForm1::Invalidate() { update(); }

void TForm1::invalidate() { Invalidate(); }

void TForm1::invalidateRect(const TRect& r)
{
    if (FWholeDragRepaints) {
        Invalidate();
        return;
    }
    update(pathedit::ClippedRect(r, rect()));  // r may reach far beyond the client area
}

std::int32_t TForm1::strokeReach()
{
    // Structure view's highlight frame reaches 7 pixels from a point's middle.
    constexpr std::int32_t kStructureReach = 7;
    const std::int32_t reach = pathedit::OutlineReachInView(FView);
    return FViewInput.structureShown ? std::max(reach, kStructureReach) : reach;
}

TRect TForm1::windowRect()
{
    // The frame as the window manager reports it, around the client area's
    // place on screen; Qt's own frame geometry where there is no such report.
    QRect outer = frameGeometry();
    if (const auto frame = pathedit::CurrentFrameExtents(*this)) {
        const QPoint client = mapToGlobal(QPoint(0, 0));
        outer = QRect(client - QPoint(frame->left, frame->top),
                      size() + QSize(frame->left + frame->right, frame->top + frame->bottom));
    }
    return {outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
}

void TForm1::confinePointer(const TRect& rect) { FConfinement->confine(rect); }

void TForm1::freePointer() { FConfinement->free(); }

namespace {

/// The parts a repaint of `region` draws one by one: its rectangles where they
/// are few and cover much less than their bounds (a drag of points far apart,
/// a band's outline, a pan's strip and the buttons' old places), else the
/// bounds alone.
QList<QRect> partsToPaint(const QRegion& region)
{
    constexpr int kMostParts = 16;
    const QRect bounds = region.boundingRect();
    if (region.rectCount() < 2 || region.rectCount() > kMostParts) return {bounds};
    qint64 covered = 0;
    for (const QRect& r : region) covered += qint64{r.width()} * r.height();
    if (covered * 4 > qint64{bounds.width()} * bounds.height() * 3) return {bounds};
    return {region.begin(), region.end()};
}

}  // namespace

void TForm1::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    // A whole repaint on one thread goes straight to the window, as it always
    // has: the frame image is only made once a part or bands need it.
    if (e->region().boundingRect() == rect() && repaintBands(rect()) == 1) {
        painter.fillRect(rect(), pathedit::ToQColor(Color));
        {
            TCanvas::PaintScope scope(Canvas, painter);
            FormPaint(this);
        }
        if (FSelectionDrag.kind == pathedit::SelectionDrag::kBand)
            pathedit::PaintBand(painter, toClient(FSelectionDrag.press), toClient(FSelectionDrag.bandTo));
        return;
    }
    // Each part is drawn and copied before the next, which may change pixels
    // outside itself on the frame image.
    for (const QRect& area : partsToPaint(e->region())) {
        paintArea(area);
        painter.drawImage(area.topLeft(), FFrame.image(), area);
    }
}

int TForm1::repaintBands(const QRect& area) const
{
    // Large outlines share a whole repaint's rows among threads, and a part of
    // a quarter of the window or more (a drag of many points), in rows of the
    // part; below this the threads' start costs more than they save.
    constexpr std::int32_t kPointsWorthBands = 4096;
    const bool large = std::int64_t{area.width()} * area.height() * 4 >= std::int64_t{width()} * height();
    if (FBandsForTesting > 0) return area == rect() ? FBandsForTesting : 1;
    if (!large || UsablePointCount(*this) < kPointsWorthBands) return 1;
    return FFrame.threads();
}

void TForm1::paintArea(const QRect& area)
{
    const int bands = repaintBands(area);
    // A part is drawn on the image of the whole client size: Qt's rasterizer
    // then meets the same device edges as in a whole repaint, and only
    // figures near the part (or its bands) are drawn. Bands are clipped to their rows,
    // which moves no edge: the scan converter steps each edge from its own
    // top, and the pen is never a hairline, whose pixels would depend on it.
    FFrame.paint(size(), area, pathedit::ToQColor(Color), bands,
                 [&](const std::vector<QPainter*>& painters, const std::vector<QRect>& rows, pathedit::BandRunner& runner) {
                     if (painters.size() == 1) {
                         TCanvas::PaintScope scope(Canvas, *painters.front(), area);
                         FormPaint(this);
                     } else {
                         TCanvas::PaintScope scope(Canvas, painters, rows, runner);
                         FormPaint(this);
                     }
                     if (FSelectionDrag.kind != pathedit::SelectionDrag::kBand) return;
                     for (QPainter* p : painters)
                         pathedit::PaintBand(*p, toClient(FSelectionDrag.press), toClient(FSelectionDrag.bandTo));
                 });
}

void TForm1::press(QMouseEvent* e, bool doubleClick)
{
    const auto button = pathedit::ToMouseButton(e->button());
    if (!button || FStructure->busy()) return;
    FViewInput.pointer = {pathedit::ToClientCoordinate(e->position().x()), pathedit::ToClientCoordinate(e->position().y())};
    if (*button == mbLeft) FLeftDown = true;
    // Its menu, on this press or on its release, would open over the drag it ends.
    if (*button == mbRight) FRightPressInDrag = Gesturing();
    FormMouseDown(this, *button, pathedit::ToShiftState(e->modifiers(), e->buttons(), doubleClick),
                  pathedit::ToClientCoordinate(e->position().x()),
                  pathedit::ToClientCoordinate(e->position().y()));
}

void TForm1::mousePressEvent(QMouseEvent* e)
{
    panPress(e);
    press(e, false);
}

// Qt reports a double-click's second press as its own event; the handler
// takes it like any other press.
void TForm1::mouseDoubleClickEvent(QMouseEvent* e) { press(e, true); }

void TForm1::mouseMoveEvent(QMouseEvent* e)
{
    if (panMove(e)) return;
    FormMouseMove(this, pathedit::ToShiftState(e->modifiers(), e->buttons(), false),
                  pathedit::ToClientCoordinate(e->position().x()),
                  pathedit::ToClientCoordinate(e->position().y()));
}

void TForm1::mouseReleaseEvent(QMouseEvent* e)
{
    panRelease(e);
    const auto button = pathedit::ToMouseButton(e->button());
    if (!button) return;
    if (*button == mbLeft) FLeftDown = false;
    FormMouseUp(this, *button, pathedit::ToShiftState(e->modifiers(), e->buttons(), false),
                pathedit::ToClientCoordinate(e->position().x()),
                pathedit::ToClientCoordinate(e->position().y()));
}

void TForm1::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
    // Whether the platform asks on the press or on the release, a right
    // button that came down during a drag brings no menu.
    const bool endsADrag = e->reason() == QContextMenuEvent::Mouse && FRightPressInDrag;
    if (Gesturing() || endsADrag) return;
    const QPoint at = e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : keyboardMenuPlace();
    // Once the press that asks for it is handled: a menu shown inside that
    // press takes the button's release, after which Qt 6.4 on X11 loses the
    // next press at the same spot, and a second right-click opened nothing.
    QMetaObject::invokeMethod(this, [this, at] {
        if (!Gesturing()) FActions.menu->popup(at);
    }, Qt::QueuedConnection);
}

// Losing the window's activation while the left button is down cancels the
// capture; the drag then ends as a left release ends it.
void TForm1::captureLost()
{
    if (!FLeftDown) return;
    FLeftDown = false;
    FormMouseUp(this, mbLeft, {}, 0, 0);
}

bool TForm1::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::NativeGesture:
        if (gestureEvent(static_cast<QNativeGestureEvent*>(e))) return true;
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        captureLost();
        break;
    // Moved or resized during a drag (the window manager's keys, another
    // program): the pointer is held to the window where it is now.
    case QEvent::Move:
    case QEvent::Resize:
        if (FConfinement->active()) FConfinement->follow(windowRect());
        if (e->type() == QEvent::Resize) pathedit::PlaceReadout(*FViewInput.readout, *this);
        break;
    default:
        break;
    }
    return QWidget::event(e);
}
