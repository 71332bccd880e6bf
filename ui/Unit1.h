// The program's one window: the path store and editor flags inline, the
// Generate and Edit buttons from the form definition, and the handlers that
// generate, paint and edit the outline.
#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "core/drag_step.h"
#include "core/editor_host.h"
#include "core/editor_state.h"
#include "platform/canvas.h"
#include "platform/types.h"
#include "platform/pointer_confinement.h"
#include "ui/form_actions.h"
#include "ui/form_properties.h"
#include "ui/outline_text.h"
#include "ui/undo_history.h"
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
    /// The steps that undo and redo walk.
    const pathedit::UndoHistory& History() const { return *FHistory; }
    /// The window's actions and its context menu.
    const pathedit::FormActions& Actions() const { return FActions; }

    /// What Generate draws from now on: text, face and size.
    void SetOutlineText(const pathedit::OutlineText& text) { FOutlineText = text; }
    const pathedit::OutlineText& OutlineText() const { return FOutlineText; }

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Undo();
    void Redo();
    /// Opens the Text and Font dialog; its OK generates the new text as one step.
    void TextAndFont();
    /// Takes the text, face and size, and generates them as one step.
    void ApplyOutlineText(const pathedit::OutlineText& text);
    /// Opens the context menu from the keyboard, at the pointer when it is over the window.
    void ShowContextMenu();
    /// Esc during a drag: the point goes back and the drag ends.
    void CancelDrag();

public:
    void FormCreate(QObject* Sender);
    void FormPaint(QObject* Sender);
    void FormMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormMouseMove(QObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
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
    /// Ends a drag in progress as a left release would; nothing when none is.
    void endDrag();
    /// Regenerates the outline from FOutlineText as one step named `step`.
    void generate(const QString& step);
    void pushMove(const std::optional<pathedit::PointMove>& move);
    /// Where a menu asked for by a key opens, in screen coordinates.
    QPoint keyboardMenuPlace() const;
    /// Enables what may run now (nothing but Esc during a drag) and names the undo steps.
    void updateActions();

    pathedit::FormProperties FProperties;
    pathedit::UndoHistory* FHistory;  ///< a child of the window
    pathedit::FormActions FActions;   ///< children of the window
    pathedit::OutlineText FOutlineText;
    pathedit::DragOrigin FDragOrigin;
    std::optional<pathedit::OutlineText> FOverflowToldFor;  ///< the text whose cut the user was told of
    bool FRightPressInDrag = false;  ///< the last right press came during a drag: no menu for it
    std::unique_ptr<pathedit::PointerConfinement> FConfinement;  ///< X11 or Wayland, as Qt runs
    bool FLeftDown = false;  ///< a left press went to this window and its release has not come yet
    bool FWholeDragRepaints = false;  ///< see SetWholeDragRepaintsForTesting
};

/// The program's main window, created by the application object at start-up.
extern TForm1* Form1;
