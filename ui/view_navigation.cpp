// The window's view of the document: zooming, panning by the wheel, the
// touchpad and the middle button, Fit and Actual Size, the scroll at the edge
// during a drag, and structure view's setting.
#include <QCursor>
#include <QNativeGestureEvent>
#include <QSettings>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "core/picking.h"
#include "core/view_transform.h"
#include "ui/Unit1.h"
#include "ui/mouse_input.h"
#include "ui/structure_readout.h"

namespace {

/// Client pixels kept clear around a fitted outline.
constexpr std::int32_t kFitMargin = 16;
/// How close to the client area's edge a dragging pointer starts the view scrolling.
constexpr int kEdgeBand = 12;
constexpr int kAutoScrollMs = 30;

QSettings settings() { return QSettings(QStringLiteral("pathedit"), QStringLiteral("pathedit")); }

}  // namespace

void TForm1::SetView(const TView& view)
{
    const TView before = FView;
    if (view == before) return;
    FView = view;
    const std::int64_t dx = view.OffsetX - before.OffsetX, dy = view.OffsetY - before.OffsetY;
    if (view.ZoomStep == before.ZoomStep && std::abs(dx) < width() && std::abs(dy) < height() && isVisible() &&
        !FWholeDragRepaints) {
        // The backing store moves what it shows and asks for the strip
        // uncovered. Offsets are whole pixels, so the moved picture is the
        // one a repaint would draw there. The buttons stay: what of them
        // moved along is painted again.
        const QPoint by(static_cast<int>(dx), static_cast<int>(dy));
        scroll(by.x(), by.y(), rect());
        for (QWidget* child : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                               static_cast<QWidget*>(FViewInput.readout)}) {
            if (!child->isVisible()) continue;
            update(child->geometry().translated(by));
            update(child->geometry());
        }
    } else {
        Invalidate();
    }
    followPointer();
    if (FViewInput.structureShown) updateStructureMarks();
}

TPoint TForm1::toClient(TPoint p) const { return pathedit::ClientPixel(FView, p); }

void TForm1::followPointer()
{
    // The dragged point stays under the pointer, as if it had moved there.
    if (FMoveFlag) FormMouseMove(this, {}, FViewInput.pointer.x(), FViewInput.pointer.y());
}

void TForm1::zoomAbout(int steps, QPoint at)
{
    if (steps == 0) return;
    // Zooms in a row about one place start from the view before the first:
    // whole-pixel offsets rounded once each, so that zooming back in or out
    // to a step seen before shows the same picture again.
    auto& series = FViewInput.zoomFrom;
    if (!series || series->anchor != at || series->reached != FView) series = pathedit::ViewInput::ZoomSeries{FView, at, {}};
    const TView next = pathedit::ZoomedAbout(series->base, FView.ZoomStep + steps, at.x(), at.y());
    series->reached = next;
    SetView(next);
}

void TForm1::ZoomIn()
{
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    zoomAbout(1, rect().contains(pointer) ? pointer : rect().center());
}

void TForm1::ZoomOut()
{
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    zoomAbout(-1, rect().contains(pointer) ? pointer : rect().center());
}

TRect TForm1::fitArea() const
{
    const int top = std::max(Button1->geometry().bottom(), Button2->geometry().bottom()) + 1;
    return {0, top, width(), height()};
}

void TForm1::FitToWindow()
{
    TRect bounds;
    if (FStartFlag || !pathedit::OutlineBounds(FPointArray, UsablePointCount(*this), bounds)) return;
    SetView(pathedit::FitView(bounds, fitArea(), kFitMargin));
}

void TForm1::ActualSize() { SetView({}); }

void TForm1::fitIfHidden()
{
    TRect bounds;
    if (FStartFlag || !pathedit::OutlineBounds(FPointArray, UsablePointCount(*this), bounds)) return;
    if (!pathedit::ShowsWhole(FView, bounds, fitArea())) FitToWindow();
}

void TForm1::SetStructureShown(bool shown)
{
    FActions.showStructure->setChecked(shown);
    if (shown == FViewInput.structureShown) return;
    FViewInput.structureShown = shown;
    settings().setValue(QStringLiteral("view/showStructure"), shown);
    FViewInput.highlighted = -1;
    if (shown) updateStructureMarks();
    FViewInput.readout->setVisible(shown && FIsEdit && !FStartFlag);
    Invalidate();
}

QRect TForm1::highlightRect(std::int32_t index) const
{
    if (index < 0 || index >= UsablePointCount(*this)) return {};
    const pathedit::ScreenPoint p = pathedit::ToScreen(FView, FPointArray[index]);
    // The highlight's frame reaches 7 pixels each way.
    const QRect r(static_cast<int>(std::clamp<std::int64_t>(p.X - 7, -100000, 100000)),
                  static_cast<int>(std::clamp<std::int64_t>(p.Y - 7, -100000, 100000)), 14, 14);
    return r & rect();
}

void TForm1::updateStructureMarks()
{
    const bool shown = FViewInput.structureShown && FIsEdit && !FStartFlag;
    FViewInput.readout->setVisible(shown);
    std::int32_t over = -1;
    if (shown) over = FMoveFlag ? FPointNumber : pathedit::PickPoint(*this, {FViewInput.pointer.x(), FViewInput.pointer.y()});
    if (over != FViewInput.highlighted) {
        update(highlightRect(FViewInput.highlighted));
        FViewInput.highlighted = over;
        update(highlightRect(FViewInput.highlighted));
    }
    if (!shown) return;
    const TPoint pointer = pathedit::ToDocument(FView, FViewInput.pointer.x(), FViewInput.pointer.y());
    const QString text = pathedit::ReadoutText(*this, pointer, over, FMoveFlag ? &FDragOrigin : nullptr);
    if (text == FViewInput.readout->text()) return;
    FViewInput.readout->setText(text);
    pathedit::PlaceReadout(*FViewInput.readout, *this);
    // QLabel repaints its contents only; a glyph's edge can reach into its margin.
    FViewInput.readout->update();
}

void TForm1::wheelEvent(QWheelEvent* e)
{
    e->accept();
    const pathedit::WheelAsk ask = FViewInput.wheel.take(*e);
    const QPoint at = e->position().toPoint();
    if (ask.zoomSteps != 0) zoomAbout(ask.zoomSteps, at);
    if (!ask.pan.isNull()) SetView(pathedit::PannedBy(FView, ask.pan.x(), ask.pan.y()));
}

bool TForm1::panPress(QMouseEvent* e)
{
    if (e->button() != Qt::MiddleButton || FMoveFlag) return false;
    FViewInput.panFrom = e->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
    return true;
}

bool TForm1::panMove(QMouseEvent* e)
{
    const QPoint at(pathedit::ToClientCoordinate(e->position().x()), pathedit::ToClientCoordinate(e->position().y()));
    FViewInput.pointer = at;
    if (FMoveFlag) {
        // Held near an edge, inside the client area, the view scrolls so that
        // the point can go beyond what was shown. Past the edge (over the
        // title bar, say) the point goes where the pointer is, as it always has.
        const bool inside = rect().contains(at);
        const bool atEdge = inside && (at.x() < kEdgeBand || at.y() < kEdgeBand || at.x() >= width() - kEdgeBand ||
                                       at.y() >= height() - kEdgeBand);
        if (atEdge && !FViewInput.autoScroll->isActive()) FViewInput.autoScroll->start(kAutoScrollMs);
        if (!atEdge) FViewInput.autoScroll->stop();
        return false;
    }
    if (!FViewInput.panFrom || !(e->buttons() & Qt::MiddleButton)) return false;
    const QPoint by = at - *FViewInput.panFrom;
    FViewInput.panFrom = at;
    SetView(pathedit::PannedBy(FView, by.x(), by.y()));
    return true;
}

bool TForm1::panRelease(QMouseEvent* e)
{
    if (e->button() != Qt::MiddleButton || !FViewInput.panFrom) return false;
    FViewInput.panFrom.reset();
    unsetCursor();
    return true;
}

void TForm1::autoScrollStep()
{
    if (!FMoveFlag) {
        FViewInput.autoScroll->stop();
        return;
    }
    if (!rect().contains(FViewInput.pointer)) {
        FViewInput.autoScroll->stop();
        return;
    }
    // Faster the closer the pointer is to the edge.
    auto speed = [](int into) { return std::clamp(into * 2, 2, 48); };
    int dx = 0, dy = 0;
    if (FViewInput.pointer.x() < kEdgeBand) dx = speed(kEdgeBand - FViewInput.pointer.x());
    if (FViewInput.pointer.x() >= width() - kEdgeBand) dx = -speed(FViewInput.pointer.x() - (width() - kEdgeBand) + 1);
    if (FViewInput.pointer.y() < kEdgeBand) dy = speed(kEdgeBand - FViewInput.pointer.y());
    if (FViewInput.pointer.y() >= height() - kEdgeBand) dy = -speed(FViewInput.pointer.y() - (height() - kEdgeBand) + 1);
    if (dx == 0 && dy == 0) {
        FViewInput.autoScroll->stop();
        return;
    }
    SetView(pathedit::PannedBy(FView, dx, dy));
}

bool TForm1::gestureEvent(QNativeGestureEvent* e)
{
    if (e->gestureType() == Qt::BeginNativeGesture) FViewInput.pinch.reset();
    if (e->gestureType() != Qt::ZoomNativeGesture) return false;
    zoomAbout(FViewInput.pinch.take(e->value()), e->position().toPoint());
    return true;
}

void TForm1::setUpView()
{
    FViewInput.readout = pathedit::MakeReadout(*this);
    FViewInput.autoScroll = new QTimer(this);
    connect(FViewInput.autoScroll, &QTimer::timeout, this, &TForm1::autoScrollStep);
    connect(FActions.zoomIn, &QAction::triggered, this, &TForm1::ZoomIn);
    connect(FActions.zoomOut, &QAction::triggered, this, &TForm1::ZoomOut);
    connect(FActions.fit, &QAction::triggered, this, &TForm1::FitToWindow);
    connect(FActions.actualSize, &QAction::triggered, this, &TForm1::ActualSize);
    connect(FActions.showStructure, &QAction::toggled, this, &TForm1::SetStructureShown);
    SetStructureShown(settings().value(QStringLiteral("view/showStructure"), false).toBool());
}
