// The program's one window: the path store and editor flags inline, the
// Generate and Edit buttons from the form definition, and the handlers that
// generate, paint and edit the outline.
#pragma once

#include <QWidget>

#include <memory>

#include "core/editor_host.h"
#include "core/editor_state.h"
#include "platform/canvas.h"
#include "platform/types.h"
#include "platform/pointer_confinement.h"
#include "ui/form_properties.h"
#include "ui_Unit1.h"

class TForm1 : public QWidget,
               private Ui::TForm1,
               private pathedit::EditorState,
               private pathedit::EditorHost {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    using Ui::TForm1::Button1;
    using Ui::TForm1::Button2;

    TCanvas Canvas;
    /// Repaints compose off screen and reach the screen in one step. Qt's
    /// backing store always does this for widgets, so it only records the request.
    bool DoubleBuffered = false;
    /// The window colour the repaint erases with before FormPaint.
    TColor Color = clBtnFace;

    /// Marks the whole client area for repainting.
    void Invalidate();

    /// The path store and flags, read-only, for tests and measurements.
    const pathedit::EditorState& Editor() const { return *this; }
    /// For tests and measurements only, never the program itself: the store to
    /// put an outline into (then Invalidate), and whole-window repaints for
    /// drag steps, to compare with what damage-limited ones cost.
    pathedit::EditorState& EditorForTesting() { return *this; }
    void SetWholeDragRepaintsForTesting(bool whole) { FWholeDragRepaints = whole; }
    /// The form definition's window properties as loaded.
    const pathedit::FormProperties& Properties() const { return FProperties; }

public Q_SLOTS:
    void Button1Click();
    void Button2Click();

public:
    void FormCreate(QObject* Sender);
    void FormPaint(QObject* Sender);
    void FormMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormMouseMove(QObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // The editor's requests of its window.
    void invalidate() override;
    void invalidateRect(const TRect& r) override;
    std::int32_t strokeReach() override;
    TRect windowRect() override;
    void confinePointer(const TRect& rect) override;
    void freePointer() override;

    void press(QMouseEvent* e, bool doubleClick);
    void captureLost();

    pathedit::FormProperties FProperties;
    std::unique_ptr<pathedit::PointerConfinement> FConfinement;  ///< X11 or Wayland, as Qt runs
    bool FLeftDown = false;  ///< a left press went to this window and its release has not come yet
    bool FWholeDragRepaints = false;  ///< see SetWholeDragRepaintsForTesting
};

/// The program's main window, created by the application object at start-up.
extern TForm1* Form1;
