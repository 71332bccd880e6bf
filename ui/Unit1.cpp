#include "ui/Unit1.h"

#include <QMouseEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "core/editor_events.h"
#include "platform/qt_types.h"
#include "platform/x11/frame_extents.h"
#include "ui/mouse_input.h"
#include "ui/outline_generation.h"
#include "ui/outline_painting.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), pathedit::EditorState(), Canvas(*this), FConfinement(pathedit::MakePointerConfinement(*this))
{
    setupUi(this);
    FProperties = pathedit::ReadFormProperties(*this);
    pathedit::ApplyFormProperties(*this, FProperties);
    Color = FProperties.color;
    Canvas.Font.Name = FProperties.font.Name;
    Canvas.Font.Height = FProperties.font.Height;
    Canvas.Font.Charset = FProperties.font.Charset;
    Canvas.Font.Color = FProperties.font.Color;
    // The repaint erases the whole area itself, into the backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves reach FormMouseMove with no button held too, as the platform sends them.
    setMouseTracking(true);
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(QObject*)
{
    setWindowTitle(QStringLiteral("パスデータの編集"));
    DoubleBuffered = true;
    pathedit::InitEditorState(*this);
}

void TForm1::Button1Click()
{
    pathedit::GenerateOutline(Canvas, *this);
    Invalidate();
}

void TForm1::Button2Click() { pathedit::Button2Click(*this, *this); }

void TForm1::FormPaint(QObject*) { pathedit::PaintOutline(Canvas, *this); }

void TForm1::FormMouseDown(QObject*, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    pathedit::FormMouseDown(*this, *this, Button, Shift, X, Y);
}

void TForm1::FormMouseMove(QObject*, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    pathedit::FormMouseMove(*this, *this, Shift, X, Y);
}

void TForm1::FormMouseUp(QObject*, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    pathedit::FormMouseUp(*this, *this, Button, Shift, X, Y);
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

std::int32_t TForm1::strokeReach() { return pathedit::OutlineReach(); }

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

void TForm1::paintEvent(QPaintEvent* e)
{
    // Only the area asked for: a drag step asks for the pixels it can change.
    const QRect area = e->rect();
    const auto paint = [this, &area](QPainter& painter) {
        painter.fillRect(area, pathedit::ToQColor(Color));
        TCanvas::PaintScope scope(Canvas, painter, area);
        FormPaint(this);
    };
    QPainter painter(this);
    if (area == rect()) {
        paint(painter);
        return;
    }
    // A part is drawn on an image of the whole client size, under a clip to
    // the part, and copied: Qt's rasterizer then cuts edges at the same
    // rectangle as in a whole repaint. Cutting them at the part's own edges
    // it now and then places a crossing a pixel off there.
    QImage client(size(), QImage::Format_RGB32);
    {
        QPainter onImage(&client);
        paint(onImage);
    }
    painter.drawImage(area.topLeft(), client, area);
}

void TForm1::press(QMouseEvent* e, bool doubleClick)
{
    const auto button = pathedit::ToMouseButton(e->button());
    if (!button) return;
    if (*button == mbLeft) FLeftDown = true;
    FormMouseDown(this, *button, pathedit::ToShiftState(e->modifiers(), e->buttons(), doubleClick),
                  pathedit::ToClientCoordinate(e->position().x()),
                  pathedit::ToClientCoordinate(e->position().y()));
}

void TForm1::mousePressEvent(QMouseEvent* e) { press(e, false); }

// Qt reports a double-click's second press as its own event; the handler
// takes it like any other press.
void TForm1::mouseDoubleClickEvent(QMouseEvent* e) { press(e, true); }

void TForm1::mouseMoveEvent(QMouseEvent* e)
{
    FormMouseMove(this, pathedit::ToShiftState(e->modifiers(), e->buttons(), false),
                  pathedit::ToClientCoordinate(e->position().x()),
                  pathedit::ToClientCoordinate(e->position().y()));
}

void TForm1::mouseReleaseEvent(QMouseEvent* e)
{
    const auto button = pathedit::ToMouseButton(e->button());
    if (!button) return;
    if (*button == mbLeft) FLeftDown = false;
    FormMouseUp(this, *button, pathedit::ToShiftState(e->modifiers(), e->buttons(), false),
                pathedit::ToClientCoordinate(e->position().x()),
                pathedit::ToClientCoordinate(e->position().y()));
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
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        captureLost();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}
