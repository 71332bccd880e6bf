#include "ui/form_actions.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace pathedit {
namespace {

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
    if (!extra.isEmpty() && !keys.contains(extra)) keys.append(extra);
    return keys;
}

}  // namespace

QString UndoActionText(const QString& step)
{
    if (step.isEmpty()) return QCoreApplication::translate("FormActions", "&Undo");
    return QCoreApplication::translate("FormActions", "&Undo %1").arg(step);
}

QString RedoActionText(const QString& step)
{
    if (step.isEmpty()) return QCoreApplication::translate("FormActions", "&Redo");
    return QCoreApplication::translate("FormActions", "&Redo %1").arg(step);
}

FormActions CreateFormActions(QWidget& window)
{
    FormActions a;
    // Generate records the outline afresh, as a view's Refresh does.
    a.generate = makeAction(window, "actionGenerate", QCoreApplication::translate("FormActions", "&Generate"),
                            standardKeys(QKeySequence::Refresh));
    a.edit = makeAction(window, "actionEdit", QCoreApplication::translate("FormActions", "&Edit"),
                        {QKeySequence(Qt::CTRL | Qt::Key_E)});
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
    a.quit = makeAction(window, "actionQuit", QCoreApplication::translate("FormActions", "&Quit"),
                        standardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    a.contextMenu = makeAction(window, "actionContextMenu", QCoreApplication::translate("FormActions", "Menu"),
                               {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    a.cancelDrag = makeAction(window, "actionCancelDrag", QCoreApplication::translate("FormActions", "Cancel Drag"),
                              {QKeySequence(Qt::Key_Escape)});
    a.cancelDrag->setEnabled(false);

    a.menu = new QMenu(&window);
    a.menu->setObjectName(QStringLiteral("contextMenu"));
    a.menu->addAction(a.generate);
    a.menu->addAction(a.edit);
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
    return a;
}

}  // namespace pathedit
