// The window's actions with their standard keys, added to the window so the
// keys work wherever the focus is, and the context menu that lists them.
#pragma once

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <array>

namespace pathedit {

struct FormActions {
    QAction* generate = nullptr;
    QAction* edit = nullptr;  ///< checked in edit mode
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* textAndFont = nullptr;
    QAction* copy = nullptr;        ///< the outline as an SVG document
    QAction* copyCArrays = nullptr; ///< the store as C source for PolyDraw
    QAction* paste = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* zoomIn = nullptr;       ///< about the pointer, or the middle of the client area
    QAction* zoomOut = nullptr;
    QAction* fit = nullptr;          ///< the whole outline, centred, clear of the buttons
    QAction* actualSize = nullptr;   ///< back to the start view
    QAction* showStructure = nullptr;  ///< checked while control points, starts and the readout show
    QAction* exportPng = nullptr;    ///< the outline as a PNG image, at a scale asked for
    QAction* quit = nullptr;         ///< closes the window, asking first; not in the menu
    QAction* contextMenu = nullptr;  ///< the Menu key and Shift+F10; not in the menu
    QAction* cancelDrag = nullptr;   ///< Esc during a drag; not in the menu
    QAction* selectAll = nullptr;    ///< every point, in edit mode
    QAction* deselect = nullptr;     ///< Esc when no drag is going on, and Ctrl+Shift+A
    /// An arrow key moves the selection one pixel, with Shift ten; not in the menu.
    struct Nudge {
        QAction* action = nullptr;
        int dx = 0;
        int dy = 0;
    };
    std::array<Nudge, 8> nudges{};
    // Structural edits, in the menu's Points and Figures submenus.
    QAction* deletePoints = nullptr;      ///< Delete and Backspace: the selected points, the shape kept
    QAction* deleteWithLines = nullptr;   ///< Ctrl+Delete: the same, joined with lines
    QAction* insertPoint = nullptr;       ///< Insert: the middle of each selected segment
    QAction* makeLines = nullptr;         ///< Shift+L
    QAction* makeCurves = nullptr;        ///< Shift+U
    QAction* smooth = nullptr;            ///< Shift+S
    QAction* closeFigure = nullptr;
    QAction* openFigure = nullptr;
    QAction* reverseDirection = nullptr;
    QAction* deleteFigure = nullptr;
    QAction* removeOverlaps = nullptr;    ///< Ctrl+Shift+O
    QMenu* pointsMenu = nullptr;
    QMenu* figuresMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* menu = nullptr;
};

/// Makes the actions and the menu as children of `window`, which owns them.
FormActions CreateFormActions(QWidget& window);

/// "Undo" alone, or "Undo Move Point 17" when there is a step to take back.
QString UndoActionText(const QString& step);
QString RedoActionText(const QString& step);

}  // namespace pathedit
