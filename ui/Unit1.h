// The program's one window: the path store and editor flags inline, the
// Generate and Edit buttons from the form definition, the handlers that
// generate, paint and edit the outline, and its files and clipboard.
#pragma once

#include <QNativeGestureEvent>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/drag_step.h"
#include "core/editor_host.h"
#include "core/editor_state.h"
#include "core/selection.h"
#include "core/selection_drag.h"
#include "svg/svg_reader.h"
#include "platform/canvas.h"
#include "platform/frame_image.h"
#include "platform/types.h"
#include "platform/pointer_confinement.h"
#include "ui/form_actions.h"
#include "ui/form_properties.h"
#include "ui/outline_text.h"
#include "ui/png_export_dialog.h"
#include "ui/structure_commands.h"
#include "ui/undo_history.h"
#include "ui/view_input.h"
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
    /// For tests and measurements: whole repaints in this many bands (0: as
    /// the machine's cores and the outline's size decide).
    void SetRepaintBandsForTesting(int bands) { FBandsForTesting = bands; }
    /// The form definition's window properties as loaded.
    const pathedit::FormProperties& Properties() const { return FProperties; }
    /// The steps that undo and redo walk.
    const pathedit::UndoHistory& History() const { return *FHistory; }
    /// The selected points.
    const pathedit::Selection& Selected() const { return FSelection; }
    /// A drag or a band is going on: only the mouse and Esc act.
    bool Gesturing() const { return pathedit::Gesturing(*this, FSelectionDrag); }
    /// The window's actions and its context menu.
    const pathedit::FormActions& Actions() const { return FActions; }
    /// The structural edits, Remove Overlaps among them.
    const pathedit::StructureCommands& Structure() const { return *FStructure; }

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
    /// Esc during a drag: the points go back and the drag ends; a band goes without selecting.
    void CancelDrag();
    /// Ctrl+A: every point, in edit mode.
    void SelectAll();
    /// Esc with no drag going on: nothing selected.
    void Deselect();
    /// The arrow keys: the selection moves by (dx, dy), nudges in a row one step.
    void Nudge(int dx, int dy);
    /// The outline on the clipboard as an SVG document (and as its text).
    void Copy();
    /// The store on the clipboard as C arrays for PolyDraw.
    void CopyCArrays();
    /// An SVG document or bare path data from the clipboard replaces the outline, as one step.
    void Paste();
    /// Asks for an SVG file and opens it.
    void Open();
    /// Writes the current file, or asks for one first; false when nothing was written.
    bool Save();
    /// Asks for a file and writes the outline there; false when nothing was written.
    bool SaveAs();
    /// One zoom step in or out, about the pointer when it is over the client
    /// area, else about the area's middle.
    void ZoomIn();
    void ZoomOut();
    /// The whole outline, centred, clear of the buttons.
    void FitToWindow();
    /// The start view: 100%, the document's origin at the client area's.
    void ActualSize();
    /// Structure view on or off, kept for the next run.
    void SetStructureShown(bool shown);
    /// Asks for a PNG file and a scale, and writes the outline there as an image.
    void ExportPng();

public:
    /// Reads `path` into the store as a new document with a history of its own, once
    /// unsaved work is saved or given up; bad input keeps the outline and is said in a message.
    bool OpenFile(const QString& path);
    /// Writes the outline to `path` as an SVG document, which becomes the current file; a failure
    /// keeps any old file whole, is said in a message and leaves the work unsaved. A file another
    /// program made is overwritten only once the user agrees.
    bool SaveFile(const QString& path);
    /// The file given on the command line, already read: a new document, no step.
    void ShowFileAtStart(const QString& path, const pathedit::SvgOutline& outline);
    /// Shows the document through `view`: a pan by less than the client area
    /// scrolls what is on screen and repaints only what it uncovers.
    void SetView(const TView& view);
    bool StructureShown() const { return FViewInput.structureShown; }
    /// The file opened or saved last, empty before any.
    const QString& FileName() const { return FFileName; }
    /// Closing would lose work: there is an outline, and it is not what the file holds
    /// (with no file: changed since the last generation).
    bool HasUnsavedChanges() const;
    /// Asks whether to save when closing would lose work; true when the window may close.
    bool ConfirmClose();

public:
    void FormCreate(QObject* Sender);
    void FormPaint(QObject* Sender);
    void FormMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormMouseMove(QObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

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
    void pushMoves(const pathedit::DragResult& moved);
    /// The document position under a client position: the same pixels until the window has a view.
    /// A document pixel where the view shows it.
    TPoint toClient(TPoint p) const;
    /// Select All, Deselect and the arrow keys; anything else the user does ends a run of nudges.
    void connectSelectionActions();
    /// Delete, Insert, lines and curves, Smooth, the figures' edits and Remove Overlaps.
    void connectStructureActions();
    /// Where a menu asked for by a key opens, in screen coordinates.
    QPoint keyboardMenuPlace() const;
    /// Enables what may run now (nothing but Esc during a drag) and names the undo steps.
    void updateActions();
    /// The file and clipboard actions, drops and the session's end.
    void connectFileActions();
    /// `path` is the file the outline now stands for, as it is there: named in the title, unmodified.
    void becomeCurrentFile(const QString& path);
    /// A read file becomes the document, with a history of its own.
    void startDocument(const QString& path, const pathedit::SvgOutline& outline);
    /// Asks Save, Discard or Cancel when there is work to lose; true when it may be replaced.
    bool settleUnsavedWork(const QString& question);
    /// Not the outline of the file, or of the last Generate with no file: the title's mark.
    bool isModified() const;
    /// The title, with the file's name and the modified mark once there is a file.
    void updateTitle();
    /// Puts a read outline into the store as one step named `step`, and says what it left out.
    void takeOutline(const QString& step, const pathedit::SvgOutline& outline);
    /// Tells what a read kept or left out, when it did not take all of the document.
    void showReadNote(const pathedit::SvgOutline& outline);
    void showProblem(const char* name, const QString& text, const QString& why);
    /// The client area an outline is fitted into: below the buttons.
    TRect fitArea() const;
    /// After Open, Paste or Text and Font: fits the view when the new
    /// outline does not show whole at the current one.
    void fitIfHidden();
    /// Zooms by `steps` about the client pixel `at`.
    void zoomAbout(int steps, QPoint at);
    /// Middle-button panning and the scroll at the edge during a drag; true when the event was theirs.
    bool panPress(QMouseEvent* e);
    bool panMove(QMouseEvent* e);
    bool panRelease(QMouseEvent* e);
    void autoScrollStep();
    bool gestureEvent(QNativeGestureEvent* e);
    /// The view's actions, timer and structure view's setting.
    void setUpView();
    /// The point under the pointer follows a view that moved during a drag.
    void followPointer();
    /// Structure view's highlight and readout for the pointer where it is now.
    void updateStructureMarks();
    /// The client pixels the highlight of point `index` covers.
    QRect highlightRect(std::int32_t index) const;
    /// Draws `area` of the client on the frame image: a whole repaint of a
    /// large outline in bands side by side, a part on the whole image.
    void paintArea(const QRect& area);
    /// How many bands a repaint of `area` is drawn in: 1, or min(cores, 8).
    int repaintBands(const QRect& area) const;
    /// Writes the outline as a PNG image at `choice`; false, with a message, when it was not written.
    bool exportPngTo(const pathedit::PngExportChoice& choice);
    /// A file dialog's choice; empty when it was cancelled.
    QString askFileName(bool forSaving);

    pathedit::FormProperties FProperties;
    pathedit::Selection FSelection;          ///< before the history, which brings it back
    pathedit::SelectionDrag FSelectionDrag;  ///< the gesture between a press and its release
    pathedit::UndoHistory* FHistory;  ///< a child of the window
    pathedit::StructureCommands* FStructure;  ///< a child of the window
    pathedit::FormActions FActions;   ///< children of the window
    pathedit::OutlineText FOutlineText;
    pathedit::DragOrigin FDragOrigin;
    std::optional<pathedit::OutlineText> FOverflowToldFor;  ///< the text whose cut the user was told of
    bool FRightPressInDrag = false;  ///< the last right press came during a drag: no menu for it
    std::unique_ptr<pathedit::PointerConfinement> FConfinement;  ///< X11 or Wayland, as Qt runs
    bool FLeftDown = false;  ///< a left press went to this window and its release has not come yet
    bool FWholeDragRepaints = false;  ///< see SetWholeDragRepaintsForTesting
    int FBandsForTesting = 0;         ///< see SetRepaintBandsForTesting
    pathedit::FrameImage FFrame;      ///< what repaints draw on before the window
    pathedit::ViewInput FViewInput;   ///< zoom, pan and structure view's state
    QString FFileName;    ///< absolute path of the file opened or saved last
    QString FLastFolder;  ///< where the file dialogs start when there is no file
    pathedit::PngExportChoice FPngExport;  ///< the last PNG file and scale asked for
    bool FAsking = false;           ///< the close prompt is up
    bool FDiscardAgreed = false;    ///< the session's end was told to discard; cleared by any action
};

/// The program's main window, created by the application object at start-up.
extern TForm1* Form1;
