/*
 * Builds a window's actions and the context menu that shows most of them, and hands back plain
 * pointers to them. Each action passes through one helper that names it, gives it its keys and
 * adds it to the window; the menu then takes the same objects, so an enabled or checked state set
 * once shows in both places. The actions have to exist before the menu is filled, since a null
 * pointer would be added otherwise. No signal is connected here: what an action does is up to the
 * caller.
 */
#include "ui/form_actions.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace pathedit {
namespace {

// The window becomes the parent and deletes the action. Adding it to the window as well is what
// makes its keys work without a menu open, and for actions left out of the menu it is the only way
// to reach them. The first of `keys` is the primary one, which a menu shows beside the text.
QAction* makeAction(QWidget& window, const char* name, const QString& text, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(text, &window);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    window.addAction(action);
    return action;
}

/// The platform's keys for a standard action, and `extra` where they lack it.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QKeySequence& extra = {})
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // Appended last, so the platform's own key stays the one shown in the menu; where the platform
    // has none, `extra` becomes the first. With Ctrl+Shift+Z alone for Redo, the list becomes
    // Ctrl+Shift+Z, Ctrl+Y. The check keeps a key from being listed twice.
    if (!extra.isEmpty() && !keys.contains(extra)) keys.append(extra);
    return keys;
}

}  // namespace

QString UndoActionText(const QString& step)
{
    // A string of its own for the empty step, as filling %1 with nothing would leave a trailing
    // space. `step` goes in as it is, so it must already be in the user's language.
    if (step.isEmpty()) return QCoreApplication::translate("FormActions", "&Undo");
    return QCoreApplication::translate("FormActions", "&Undo %1").arg(step);
}

QString RedoActionText(const QString& step)
{
    if (step.isEmpty()) return QCoreApplication::translate("FormActions", "&Redo");
    return QCoreApplication::translate("FormActions", "&Redo %1").arg(step);
}

// Call it once for a window: a second set would claim the same keys, and Qt triggers neither of
// two enabled actions that share a shortcut.
FormActions CreateFormActions(QWidget& window)
{
    FormActions a;
    // Generate records the outline afresh, as a view's Refresh does.
    a.generate = makeAction(window, "actionGenerate", QCoreApplication::translate("FormActions", "&Generate"),
                            standardKeys(QKeySequence::Refresh));
    a.edit = makeAction(window, "actionEdit", QCoreApplication::translate("FormActions", "&Edit"),
                        {QKeySequence(Qt::CTRL | Qt::Key_E)});
    // Starts unchecked, and each trigger flips the state before the triggered signal goes out.
    a.edit->setCheckable(true);
    a.undo = makeAction(window, "actionUndo", UndoActionText({}), standardKeys(QKeySequence::Undo));
    // Without a desktop theme Qt's Redo on X11 is Ctrl+Shift+Z alone.
    a.redo = makeAction(window, "actionRedo", RedoActionText({}),
                        standardKeys(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)));
    a.textAndFont = makeAction(window, "actionTextAndFont",
                               QCoreApplication::translate("FormActions", "&Text and Font…"),
                               {QKeySequence(Qt::CTRL | Qt::Key_T)});
    a.copy = makeAction(window, "actionCopy", QCoreApplication::translate("FormActions", "&Copy"),
                        standardKeys(QKeySequence::Copy));
    a.copyCArrays = makeAction(window, "actionCopyCArrays",
                               QCoreApplication::translate("FormActions", "Copy as C Arra&ys"),
                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
    a.paste = makeAction(window, "actionPaste", QCoreApplication::translate("FormActions", "&Paste"),
                         standardKeys(QKeySequence::Paste));
    a.open = makeAction(window, "actionOpen", QCoreApplication::translate("FormActions", "&Open…"),
                        standardKeys(QKeySequence::Open));
    a.save = makeAction(window, "actionSave", QCoreApplication::translate("FormActions", "&Save"),
                        standardKeys(QKeySequence::Save));
    // Without a desktop theme Qt's Save As on X11 has no key at all.
    a.saveAs = makeAction(window, "actionSaveAs", QCoreApplication::translate("FormActions", "Save &As…"),
                          standardKeys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    a.exportPng = makeAction(window, "actionExportPng", QCoreApplication::translate("FormActions", "Export P&NG…"),
                             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    // Ctrl with = as well as with +: on most keyboards + needs Shift.
    a.zoomIn = makeAction(window, "actionZoomIn", QCoreApplication::translate("FormActions", "Zoom &In"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    a.zoomOut = makeAction(window, "actionZoomOut", QCoreApplication::translate("FormActions", "Zoo&m Out"),
                           {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    a.fit = makeAction(window, "actionFit", QCoreApplication::translate("FormActions", "&Fit"),
                       {QKeySequence(Qt::CTRL | Qt::Key_0)});
    a.actualSize = makeAction(window, "actionActualSize", QCoreApplication::translate("FormActions", "Actual Si&ze"),
                              {QKeySequence(Qt::CTRL | Qt::Key_1)});
    a.showStructure = makeAction(window, "actionShowStructure",
                                 QCoreApplication::translate("FormActions", "S&how Structure"),
                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)});
    a.showStructure->setCheckable(true);
    a.quit = makeAction(window, "actionQuit", QCoreApplication::translate("FormActions", "&Quit"),
                        standardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    a.contextMenu = makeAction(window, "actionContextMenu", QCoreApplication::translate("FormActions", "Menu"),
                               {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    a.cancelDrag = makeAction(window, "actionCancelDrag", QCoreApplication::translate("FormActions", "Cancel Drag"),
                              {QKeySequence(Qt::Key_Escape)});
    // Starts disabled because Deselect below also has Esc and starts enabled. With both enabled
    // the key would be ambiguous and reach neither, so disable one before enabling the other.
    a.cancelDrag->setEnabled(false);
    a.selectAll = makeAction(window, "actionSelectAll", QCoreApplication::translate("FormActions", "Select A&ll"),
                             standardKeys(QKeySequence::SelectAll));
    // Esc also ends a drag; the two are never enabled together.
    a.deselect = makeAction(window, "actionDeselect", QCoreApplication::translate("FormActions", "&Deselect"),
                            {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)});
    // One row for each arrow key, with the step in pixels; y grows downwards, so Up is -1. The
    // texts are only marked for translation here and are looked up in the loop.
    struct Direction { const char* name; const char* text; Qt::Key key; int dx, dy; };
    const Direction directions[] = {
        {"Left", QT_TRANSLATE_NOOP("FormActions", "Nudge Left"), Qt::Key_Left, -1, 0},
        {"Right", QT_TRANSLATE_NOOP("FormActions", "Nudge Right"), Qt::Key_Right, 1, 0},
        {"Up", QT_TRANSLATE_NOOP("FormActions", "Nudge Up"), Qt::Key_Up, 0, -1},
        {"Down", QT_TRANSLATE_NOOP("FormActions", "Nudge Down"), Qt::Key_Down, 0, 1},
    };
    // Used for both the step and the number in the text, so the two cannot disagree.
    constexpr int kFar = 10;
    std::size_t k = 0;
    for (const Direction& d : directions) {
        // Two actions for each direction. Left gives actionNudgeLeft with (-1, 0), then
        // actionNudgeLeftFar, "Nudge Left by 10", with (-10, 0).
        for (const bool far : {false, true}) {
            const QString name = QStringLiteral("actionNudge%1%2").arg(QLatin1String(d.name), far ? QStringLiteral("Far") : QString());
            const QString text = far ? QCoreApplication::translate("FormActions", "%1 by %2").arg(
                                           QCoreApplication::translate("FormActions", d.text)).arg(kFar)
                                     : QCoreApplication::translate("FormActions", d.text);
            // The temporary byte array lives until the call returns, and setObjectName has its own
            // copy by then. QKeyCombination is spelled out for the plain key so that both branches
            // have the same type.
            QAction* action = makeAction(window, name.toLatin1().constData(), text,
                                         {QKeySequence(far ? (Qt::SHIFT | d.key) : QKeyCombination(d.key))});
            // Plain steps land on even indexes and far ones on odd: Left 0 and 1, Right 2 and 3,
            // Up 4 and 5, Down 6 and 7. That fills the array of 8 exactly, so another direction
            // needs a larger array in the header.
            a.nudges[k++] = {action, far ? d.dx * kFar : d.dx, far ? d.dy * kFar : d.dy};
        }
    }

    a.deletePoints = makeAction(window, "actionDeletePoints", QCoreApplication::translate("FormActions", "&Delete"),
                                {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // Delete alone, with Ctrl and with Ctrl+Shift are three separate shortcuts, since Qt matches
    // the modifiers exactly; Delete Figure below takes the third.
    a.deleteWithLines = makeAction(window, "actionDeleteWithLines",
                                   QCoreApplication::translate("FormActions", "Delete &Without Keeping Shape"),
                                   {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    a.insertPoint = makeAction(window, "actionInsertPoint", QCoreApplication::translate("FormActions", "&Insert Point"),
                               {QKeySequence(Qt::Key_Insert)});
    a.makeLines = makeAction(window, "actionMakeLines", QCoreApplication::translate("FormActions", "Make &Lines"),
                             {QKeySequence(Qt::SHIFT | Qt::Key_L)});
    a.makeCurves = makeAction(window, "actionMakeCurves", QCoreApplication::translate("FormActions", "Make C&urves"),
                              {QKeySequence(Qt::SHIFT | Qt::Key_U)});
    a.smooth = makeAction(window, "actionSmooth", QCoreApplication::translate("FormActions", "&Smooth"),
                          {QKeySequence(Qt::SHIFT | Qt::Key_S)});
    // Close joins a figure's ends, as a join's key does elsewhere.
    a.closeFigure = makeAction(window, "actionCloseFigure", QCoreApplication::translate("FormActions", "&Close Figure"),
                               {QKeySequence(Qt::CTRL | Qt::Key_J)});
    a.openFigure = makeAction(window, "actionOpenFigure", QCoreApplication::translate("FormActions", "&Open Figure"),
                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J)});
    a.reverseDirection = makeAction(window, "actionReverseDirection",
                                    QCoreApplication::translate("FormActions", "&Reverse Direction"),
                                    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)});
    // Shares its underlined letter with Delete, which works because the two sit in different
    // submenus. Within one menu each letter should stay unique, or pressing it only moves between
    // the entries that have it.
    a.deleteFigure = makeAction(window, "actionDeleteFigure", QCoreApplication::translate("FormActions", "&Delete Figure"),
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)});
    a.removeOverlaps = makeAction(window, "actionRemoveOverlaps",
                                  QCoreApplication::translate("FormActions", "Remove O&verlaps"),
                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)});

    // Adding an action to a menu does not change its owner: the actions stay the window's
    // children, as the menu itself is.
    a.menu = new QMenu(&window);
    a.menu->setObjectName(QStringLiteral("contextMenu"));
    a.menu->addAction(a.generate);
    a.menu->addAction(a.edit);
    a.menu->addSeparator();
    a.menu->addAction(a.selectAll);
    a.menu->addAction(a.deselect);
    a.menu->addSeparator();
    // addMenu with a title creates the submenu as a child of the menu and returns it, so nothing
    // here needs deleting.
    a.pointsMenu = a.menu->addMenu(QCoreApplication::translate("FormActions", "Po&ints"));
    a.pointsMenu->setObjectName(QStringLiteral("pointsMenu"));
    // The order in this list is the order shown in the submenu.
    for (QAction* x : {a.deletePoints, a.deleteWithLines, a.insertPoint, a.makeLines, a.makeCurves, a.smooth})
        a.pointsMenu->addAction(x);
    a.figuresMenu = a.menu->addMenu(QCoreApplication::translate("FormActions", "&Figures"));
    a.figuresMenu->setObjectName(QStringLiteral("figuresMenu"));
    for (QAction* x : {a.closeFigure, a.openFigure, a.reverseDirection, a.deleteFigure})
        a.figuresMenu->addAction(x);
    a.figuresMenu->addSeparator();
    a.figuresMenu->addAction(a.removeOverlaps);
    a.menu->addSeparator();
    a.menu->addAction(a.undo);
    a.menu->addAction(a.redo);
    a.menu->addSeparator();
    a.menu->addAction(a.textAndFont);
    a.menu->addSeparator();
    a.menu->addAction(a.copy);
    a.menu->addAction(a.copyCArrays);
    a.menu->addAction(a.paste);
    a.menu->addSeparator();
    a.menu->addAction(a.open);
    a.menu->addAction(a.save);
    a.menu->addAction(a.saveAs);
    a.menu->addAction(a.exportPng);
    a.menu->addSeparator();
    // A submenu, so that the menu still opens below the pointer on a small screen.
    a.viewMenu = a.menu->addMenu(QCoreApplication::translate("FormActions", "&View"));
    a.viewMenu->setObjectName(QStringLiteral("viewMenu"));
    for (QAction* x : {a.zoomIn, a.zoomOut, a.fit, a.actualSize, a.showStructure}) a.viewMenu->addAction(x);
    // Copies only pointers, which stay valid as long as the window does.
    return a;
}

}  // namespace pathedit
