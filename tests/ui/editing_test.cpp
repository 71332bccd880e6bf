// Editing that forgives: undo and redo of drags and generations, Esc ending
// a drag, and actions, keys and the context menu held while a drag goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

#include "core/outline_snapshot.h"
#include "tests/ui/edit_mode_window.h"
#include "ui/Unit1.h"
#include "ui/text_font_dialog.h"

namespace {

using pathedit::OutlineSnapshot;

// Compares these four members and nothing else, so edit mode and a drag in progress are not part
// of the answer. Tests that care about them look at FIsEdit and FMoveFlag through s() as well.
bool same(const OutlineSnapshot& a, const OutlineSnapshot& b)
{
    return a.points == b.points && a.kinds == b.kinds && a.count == b.count && a.startFlag == b.startFlag;
}

/// A shown, active window with a generated outline in edit mode.
class Editing : public pathedit::EditModeWindow {
protected:
    // Finds by object name and gives null when there is no such action. The callers dereference
    // the result at once, so a renamed action crashes the test instead of failing an expectation.
    QAction* action(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
    /// An action's text as the menu shows it, without its mnemonic mark.
    QString shown(const char* name) const { return action(name)->text().remove(QLatin1Char('&')); }

    // Through the window, as the platform delivers them: the window's own
    // capture and context-menu events take part.
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(window, b, {}, at); }
    // Positions are in window coordinates, and the tests pass pointAt() straight in. That works
    // only while the view shows the outline unscaled and unscrolled, with an outline unit equal to
    // a window pixel.
    void moveTo(QPoint at) { QTest::mouseMove(window, at); }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(window, b, {}, at); }
    // Presses on point i, moves through the path and releases at its last position. For instance
    // drag(17, {{300, 200}, {310, 220}}) passes (300, 200) and lets go at (310, 220). An empty
    // path sends no move at all, only a press and a release on the point.
    void drag(int i, std::vector<QPoint> path)
    {
        press(pointAt(i));
        for (QPoint p : path) moveTo(p);
        release(path.empty() ? pointAt(i) : path.back());
    }
};

TEST_F(Editing, UndoAndRedoWalkTheDragsBackAndForthExactly)
{
    // The snapshots are copies taken between the drags, so they stay as they were while the live
    // state moves on. Undo and redo are then held against whole outlines and not just against the
    // dragged point.
    const OutlineSnapshot generated = now();
    drag(17, {{300, 200}, {310, 220}});
    const OutlineSnapshot first = now();
    drag(3, {{40, 380}});
    const OutlineSnapshot second = now();
    // The label names the newest step with the index of its point, here 3 and not 17.
    EXPECT_EQ(shown("actionUndo"), QStringLiteral("Undo Move Point 3"));

    struct Step { const char* name; Qt::Key key; Qt::KeyboardModifiers mods; const OutlineSnapshot* after; };
    // Each row starts from the state the row before left, so the order matters. Two undos lead
    // from second by way of first to generated, the third row goes forward again to first, the
    // fourth to second, and the last finds nothing to redo and must leave second alone.
    const Step steps[] = {
        {"undo the second drag", Qt::Key_Z, Qt::ControlModifier, &first},
        {"undo the first drag", Qt::Key_Z, Qt::ControlModifier, &generated},
        {"nothing left to undo but Generate's", Qt::Key_Y, Qt::ControlModifier, &first},
        {"redo with Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, &second},
        {"nothing left to redo", Qt::Key_Y, Qt::ControlModifier, &second},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        key(step.key, step.mods);
        EXPECT_TRUE(same(now(), *step.after));
    }
    // With no step ahead, the text falls back to the bare word, without the name of a step.
    EXPECT_EQ(shown("actionRedo"), QStringLiteral("Redo"));
    EXPECT_FALSE(action("actionRedo")->isEnabled());
}

// The keys reach the window's actions wherever the focus is, the buttons included.
TEST_F(Editing, UndoKeysWorkWithTheFocusOnAButton)
{
    // Read before the drag, because pointAt() looks at the live array and would give the new place
    // afterwards.
    const QPoint start = pointAt(5);
    drag(5, {{200, 200}});
    form->Button2->setFocus();
    ASSERT_TRUE(form->Button2->hasFocus());
    // The key goes to the button itself, not to the form as key() would send it, so it has to find
    // its way from the focused widget to the window's action.
    QTest::keyClick(form->Button2, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pointAt(5), start);
}

TEST_F(Editing, PressAndReleaseInPlaceAndEditTogglesMakeNoStep)
{
    // The count already includes the Generate from SetUp, so the test compares with it and not
    // with zero.
    const int steps = form->History().steps();
    drag(8, {});
    // Unlike the empty path above, this one does send a move, but to the place where the point
    // already is. What counts is that nothing changed, not whether a move arrived.
    drag(8, {pointAt(8)});
    // Toggled twice, so that edit mode ends as it began and only the history could tell the
    // difference.
    form->Button2Click();
    form->Button2Click();
    EXPECT_EQ(form->History().steps(), steps);
    // The newest step is still the one from SetUp, which also rules out a step that was added in
    // place of another.
    EXPECT_EQ(shown("actionUndo"), QStringLiteral("Undo Generate"));
}

TEST_F(Editing, GenerateIsOneStepAndTheFirstOneUndoesToTheEmptyWindow)
{
    // With this drag the history holds two steps, the Generate from SetUp and the move. The
    // Generate below becomes the third, and the one after it, which draws the same outline again,
    // adds none. That is why exactly three undos reach the empty window.
    drag(2, {{250, 250}});
    const OutlineSnapshot dragged = now();
    form->Button1Click();
    EXPECT_EQ(shown("actionUndo"), QStringLiteral("Undo Generate"));
    const int steps = form->History().steps();
    form->Button1Click();
    EXPECT_EQ(form->History().steps(), steps) << "a Generate that changes nothing is no step";

    form->Undo();
    EXPECT_TRUE(same(now(), dragged)) << "Generate undone: the drag is back";
    form->Undo();
    form->Undo();
    EXPECT_TRUE(s().FStartFlag) << "the first Generate undone: the empty window again";
    EXPECT_EQ(s().FPointCount, 0);
    // Back at the empty window nothing counts as modified, and the redo below sets the mark again.
    // The mark follows the position in the history, not the mere fact that something was once
    // done.
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(action("actionUndo")->isEnabled());
    form->Redo();
    EXPECT_FALSE(s().FStartFlag);
    EXPECT_TRUE(form->isWindowModified());
}

TEST_F(Editing, EscMidDragPutsThePointBackEndsTheDragAndMakesNoStep)
{
    const QPoint start = pointAt(12);
    const int steps = form->History().steps();
    press(start);
    moveTo({400, 300});
    // Makes sure a drag is really going on. Without it the checks after Esc could pass because
    // nothing had started.
    ASSERT_TRUE(s().FMoveFlag);
    key(Qt::Key_Escape);
    EXPECT_FALSE(s().FMoveFlag);
    EXPECT_EQ(pointAt(12), start);
    moveTo({420, 320});
    EXPECT_EQ(pointAt(12), start) << "the drag is over although the button is still down";
    // The button is let go although the drag has ended, so that the late release is tested too: it
    // must neither move the point nor add a step.
    release({420, 320});
    EXPECT_EQ(form->History().steps(), steps);
    EXPECT_FALSE(action("actionCancelDrag")->isEnabled());
}

// While a drag goes on, nothing but Esc and the mouse acts: no key, no
// menu, not even the menu of the right button whose release ends the drag.
TEST_F(Editing, KeysAndTheMenuDoNothingDuringADrag)
{
    // Gives Ctrl+Z a move to take back. If undo slipped through during the second drag, point 1
    // would jump and the snapshot would differ.
    drag(1, {{100, 300}});
    const bool edit = s().FIsEdit;
    press(pointAt(6));
    moveTo({500, 100});
    // Taken in the middle of the drag, with point 6 already moved, so the comparisons below also
    // notice a key that puts it back.
    const OutlineSnapshot during = now();
    struct Key { const char* name; Qt::Key key; Qt::KeyboardModifiers mods; };
    const Key keys[] = {
        {"undo", Qt::Key_Z, Qt::ControlModifier},
        {"redo", Qt::Key_Y, Qt::ControlModifier},
        {"generate", Qt::Key_F5, {}},
        {"edit", Qt::Key_E, Qt::ControlModifier},
        {"text and font", Qt::Key_T, Qt::ControlModifier},
        {"menu key", Qt::Key_Menu, {}},
        {"shift+F10", Qt::Key_F10, Qt::ShiftModifier},
        {"select all", Qt::Key_A, Qt::ControlModifier},
        {"deselect", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier},
        {"nudge", Qt::Key_Right, {}},
        {"nudge by 10", Qt::Key_Up, Qt::ShiftModifier},
    };
    // The drag is never restarted between the keys, so a key that ended it would show in FMoveFlag
    // at once and in the rows after it. The selection must stay at point 6 alone: Select All would
    // add to it and Deselect would empty it.
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        key(k.key, k.mods);
        EXPECT_TRUE(same(now(), during));
        EXPECT_EQ(form->Selected().indices, std::vector<std::int32_t>{6});
        EXPECT_EQ(s().FIsEdit, edit);
        EXPECT_TRUE(s().FMoveFlag);
        EXPECT_FALSE(form->Actions().menu->isVisible());
        EXPECT_EQ(form->findChild<pathedit::TextFontDialog*>(), nullptr);
    }
    // The left button is still down here, so this is a second button pressed in the middle of the
    // drag.
    press(pointAt(6), Qt::RightButton);
    EXPECT_FALSE(form->Actions().menu->isVisible()) << "right press during a drag";
    release(pointAt(6), Qt::RightButton);
    EXPECT_FALSE(s().FMoveFlag) << "the right release ends the drag";
    EXPECT_FALSE(form->Actions().menu->isVisible()) << "nor on the release that ended it";
    // Where the platform opens menus on the release, the menu's event comes
    // after that release, when the drag is already over.
    QContextMenuEvent late(QContextMenuEvent::Mouse, pointAt(6), form->mapToGlobal(pointAt(6)));
    // Sent straight to the form, so that this order of events is tested on a platform that opens
    // its menus on the press as well.
    QApplication::sendEvent(form.get(), &late);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->Actions().menu->isVisible()) << "nor on a menu event after the release that ended it";
    // Lets go of the left button, which has been down since the drag began. The step is named
    // after point 6, so the drag ended by the right button was kept, not cancelled.
    release(pointAt(6));
    EXPECT_EQ(shown("actionUndo"), QStringLiteral("Undo Move Point 6"));
    // The same key that did nothing in the loop above now takes the move back.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(pointAt(6), QPoint(500, 100)) << "keys work again once the drag is over";
}

// Enter, Return and the keypad's Enter press the focused button as Space
// does; a held key presses it once, and with a modifier the key is not its.
TEST_F(Editing, EnterReturnAndSpacePressTheFocusedButton)
{
    // The last member tells whether the key should press the button, and both buttons are tried
    // with each key.
    struct Key { const char* name; Qt::Key key; Qt::KeyboardModifiers mods; bool clicks; };
    const Key keys[] = {
        {"Space", Qt::Key_Space, {}, true},
        {"Return", Qt::Key_Return, {}, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
        {"Shift+Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, false},
    };
    const OutlineSnapshot generated = now();
    // Each round needs edit mode on and the generated outline in place when it starts, and the
    // last lines of the loop restore what the keys changed.
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        form->Button2->setFocus();
        const bool edit = s().FIsEdit;
        QTest::keyClick(form->Button2, k.key, k.mods);
        // A key that presses the button flips edit mode, one that does not leaves it as it was.
        EXPECT_EQ(s().FIsEdit, k.clicks ? !edit : edit) << "Edit";
        // After a key that worked, edit mode is off and the drag below would move nothing, so it
        // is turned on again.
        if (!s().FIsEdit) form->Button2Click();
        drag(3, {{200, 250}});
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, k.key, k.mods);
        // The drag has just made the outline differ from the generated one. It is the same again
        // only if the key pressed Generate, so for Ctrl+Return and Shift+Enter the two must
        // differ.
        EXPECT_EQ(same(now(), generated), k.clicks) << "Generate";
        form->Button1Click();
    }

    form->Button2->setFocus();
    const bool edit = s().FIsEdit;
    // Built by hand because a key click sends a release as well, and a held key has none between
    // its presses. The last argument of the second event marks it as an automatic repeat.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(form->Button2, &first);
    QApplication::sendEvent(form->Button2, &repeated);
    // A second press would have toggled edit mode back, so the flipped value proves exactly one.
    EXPECT_EQ(s().FIsEdit, !edit) << "a held Return presses once";
}

// During a drag the mouse is captured and only the keyboard reaches the
// buttons: Generate or Edit from it ends the drag first, as a left release
// would, its move a step of its own, and no later move edits anything.
TEST_F(Editing, GenerateOrEditFromTheKeyboardEndsADragFirst)
{
    const OutlineSnapshot generated = now();
    // The last member tells Generate from Edit, and the expectations below turn on it: Generate
    // keeps edit mode on and redraws, while Edit turns the mode off and keeps the outline as
    // dragged.
    struct Case { const char* name; QPushButton* button; Qt::Key key; bool generates; };
    const Case cases[] = {
        {"Space on Generate", form->Button1, Qt::Key_Space, true},
        {"Return on Generate", form->Button1, Qt::Key_Return, true},
        {"Space on Edit", form->Button2, Qt::Key_Space, false},
        {"Return on Edit", form->Button2, Qt::Key_Return, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the round before left: the dragged outline after a Generate case, edit mode
        // off after an Edit case.
        form->Button1Click();
        if (!s().FIsEdit) form->Button2Click();
        ASSERT_TRUE(same(now(), generated));
        c.button->setFocus();
        press(pointAt(7));
        moveTo({420, 330});
        ASSERT_TRUE(s().FMoveFlag);
        // The state the drag has reached when the key arrives. It is what the move's own step must
        // hold.
        const OutlineSnapshot dragged = now();
        QTest::keyClick(c.button, c.key);
        EXPECT_FALSE(s().FMoveFlag);
        EXPECT_FALSE(action("actionCancelDrag")->isEnabled());
        EXPECT_TRUE(action("actionUndo")->isEnabled()) << "the other keys work again";
        EXPECT_EQ(s().FIsEdit, c.generates);
        const OutlineSnapshot after = now();
        EXPECT_TRUE(same(after, c.generates ? generated : dragged));
        // The mouse button has been down all along, so this move would go on dragging point 7 if
        // the key had not ended the drag.
        moveTo({450, 360});
        release({450, 360});
        EXPECT_TRUE(same(now(), after)) << "a move after it drags nothing";
        // After Generate the newest step is the Generate, and undoing it shows the dragged
        // outline. After Edit, which makes no step, the newest is the move, and undoing it gives
        // the generated outline.
        form->Undo();
        EXPECT_TRUE(same(now(), c.generates ? dragged : generated)) << "the drag so far is a step of its own";
    }
}

TEST_F(Editing, ContextMenuListsTheActionsWithTheirKeysAndOpensOnARightClick)
{
    // Gives the Undo item its name below and leaves point 9 as the picked one, which the right
    // click further down must not change.
    drag(9, {{333, 222}});
    // Each item shows its first key; Redo has both of the usual ones.
    struct Item { const char* text; QList<QKeySequence> keys; };
    // Listed in the order of the menu, since the items are compared one by one by position.
    const Item items[] = {
        {"Generate", {QKeySequence(Qt::Key_F5)}},
        {"Edit", {QKeySequence(Qt::CTRL | Qt::Key_E)}},
        {"Select All", {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {"Deselect", {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}},
        {"Undo Move Point 9", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"Redo", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {"Text and Font…", {QKeySequence(Qt::CTRL | Qt::Key_T)}},
        {"Copy", {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {"Copy as C Arrays", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
        {"Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {"Open…", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {"Save", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"Save As…", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {"Export PNG…", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}},
    };
    // The view's items last, in a submenu of their own.
    const Item view[] = {
        {"Zoom In", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {"Zoom Out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {"Fit", {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {"Actual Size", {QKeySequence(Qt::CTRL | Qt::Key_1)}},
        {"Show Structure", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)}},
    };
    // The structural edits come after Deselect, in their two submenus.
    const Item points[] = {
        {"Delete", {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}},
        {"Delete Without Keeping Shape", {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
        {"Insert Point", {QKeySequence(Qt::Key_Insert)}},
        {"Make Lines", {QKeySequence(Qt::SHIFT | Qt::Key_L)}},
        {"Make Curves", {QKeySequence(Qt::SHIFT | Qt::Key_U)}},
        {"Smooth", {QKeySequence(Qt::SHIFT | Qt::Key_S)}},
    };
    const Item figures[] = {
        {"Close Figure", {QKeySequence(Qt::CTRL | Qt::Key_J)}},
        {"Open Figure", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J)}},
        {"Reverse Direction", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}},
        {"Delete Figure", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}},
        {"Remove Overlaps", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}},
    };
    // Checks one submenu against its list. An ASSERT in a lambda leaves only the lambda, so a
    // wrong count stops this submenu's check before it indexes past the list, and the test goes on
    // with the next one.
    const auto checkListed = [](QMenu* menu, const Item* want, std::size_t count) {
        std::vector<QAction*> listed;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && !a->menu()) listed.push_back(a);
        ASSERT_EQ(listed.size(), count);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            SCOPED_TRACE(std::string(want[i].text) + " " + listed[i]->shortcut().toString().toStdString());
            EXPECT_EQ(listed[i]->text().remove(QLatin1Char('&')), QString::fromUtf8(want[i].text));
            // Asks only that the wanted keys are among the action's shortcuts, so neither a
            // further key nor their order fails here.
            for (const QKeySequence& k : want[i].keys) EXPECT_TRUE(listed[i]->shortcuts().contains(k)) << k.toString().toStdString();
            EXPECT_TRUE(listed[i]->isShortcutVisibleInContextMenu());
        }
    };
    {
        SCOPED_TRACE("Points");
        checkListed(form->Actions().pointsMenu, points, std::size(points));
    }
    {
        SCOPED_TRACE("Figures");
        checkListed(form->Actions().figuresMenu, figures, std::size(figures));
    }
    {
        SCOPED_TRACE("View");
        checkListed(form->Actions().viewMenu, view, std::size(view));
    }
    std::vector<QMenu*> submenus;
    std::vector<QAction*> listed;
    for (QAction* a : form->Actions().menu->actions()) {
        if (a->menu()) {
            submenus.push_back(a->menu());
            // The submenu is already counted at this point. The first and second must come after
            // four plain items, Generate to Deselect, and the third after all fourteen.
            EXPECT_EQ(listed.size(), submenus.size() < 3 ? 4u : std::size(items)) << "the edits' submenus follow Deselect, the view's comes last";
        } else if (!a->isSeparator()) {
            listed.push_back(a);
        }
    }
    EXPECT_EQ(submenus, (std::vector<QMenu*>{form->Actions().pointsMenu, form->Actions().figuresMenu,
                                             form->Actions().viewMenu}));
    // Has to hold before the loop, which indexes items by the position in the menu.
    ASSERT_EQ(listed.size(), std::size(items));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(std::string(items[i].text) + " " + listed[i]->shortcut().toString().toStdString());
        EXPECT_EQ(listed[i]->text().remove(QLatin1Char('&')), QString::fromUtf8(items[i].text));
        for (const QKeySequence& k : items[i].keys) EXPECT_TRUE(listed[i]->shortcuts().contains(k)) << k.toString().toStdString();
        EXPECT_FALSE(listed[i]->shortcut().isEmpty());
        EXPECT_TRUE(listed[i]->isShortcutVisibleInContextMenu());
    }
    EXPECT_TRUE(form->Actions().edit->isChecked());

    const QPoint spot(600, 350);
    press(spot, Qt::RightButton);
    // The menu may open only once pending events are handled, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Actions().menu->isVisible(); }));
    EXPECT_EQ(s().FPointNumber, 9) << "a right press picks nothing";
    // An open popup takes the mouse events in Qt, so it is closed before the button is let go over
    // the window.
    form->Actions().menu->hide();
    release(spot, Qt::RightButton);

    key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(form->Actions().menu->isVisible()) << "Shift+F10";
    form->Actions().menu->hide();
    form->Actions().edit->trigger();
    EXPECT_FALSE(s().FIsEdit) << "the menu's Edit toggles edit mode";
}

TEST_F(Editing, TextDialogCancelChangesNothingAndOkIsOneStep)
{
    const OutlineSnapshot before = now();
    const pathedit::OutlineText text = form->OutlineText();
    key(Qt::Key_T, Qt::ControlModifier);
    // The key call has returned with the dialog still open, so the dialog runs no event loop of
    // its own that would hold up the test, and it can be filled in from here.
    auto* dialog = form->findChild<pathedit::TextFontDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->textEdit()->setPlainText(QStringLiteral("Hi"));
    dialog->reject();
    EXPECT_TRUE(same(now(), before));
    EXPECT_EQ(form->OutlineText(), text);

    key(Qt::Key_T, Qt::ControlModifier);
    // The rejected dialog may still be waiting for its deletion. The test waits until a single one
    // is left, as findChild could otherwise return the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->findChildren<pathedit::TextFontDialog*>().size() == 1; }));
    dialog = form->findChild<pathedit::TextFontDialog*>();
    dialog->textEdit()->setPlainText(QStringLiteral("Hi"));
    dialog->sizeBox()->setValue(150);
    dialog->accept();
    EXPECT_EQ(form->OutlineText().text, QStringLiteral("Hi"));
    EXPECT_EQ(form->OutlineText().points, 150);
    EXPECT_FALSE(same(now(), before)) << "OK generates at once";
    EXPECT_EQ(shown("actionUndo"), QStringLiteral("Undo Text and Font"));
    form->Undo();
    EXPECT_TRUE(same(now(), before));
    // The undo took back the outline but not the choice of text, so a plain Generate draws "Hi"
    // again.
    form->Button1Click();
    EXPECT_EQ(form->OutlineText().text, QStringLiteral("Hi")) << "later Generates use the chosen text";
    EXPECT_FALSE(same(now(), before));
}

TEST_F(Editing, TextDialogRefusesTooLongATextAndStaysOpen)
{
    const OutlineSnapshot before = now();
    form->TextAndFont();
    auto* dialog = form->findChild<pathedit::TextFontDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Three characters a line, repeated often enough to pass the limit whatever its remainder by
    // three. A limit of 1000, for example, would give 334 lines and 1002 characters.
    dialog->textEdit()->setPlainText(QStringLiteral("ab\n").repeated(pathedit::kMaxTextLength / 3 + 1));
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->noteLabel()->text().contains(QString::number(pathedit::kMaxTextLength)));
    EXPECT_TRUE(same(now(), before));
    dialog->reject();
}

// A text that makes more points than the store holds: whole letters are
// kept, the user is told the two counts once, and it is one step as any text.
TEST_F(Editing, ATextTooLongForTheStoreIsCutAtALetterAndSaidOnce)
{
    const OutlineSnapshot before = now();
    pathedit::OutlineText page;
    // Sixty rows of twelve words, 4320 letters. At 96 points a word that would make 69120 points,
    // the second number the message has to name.
    page.text = (QStringLiteral("TOLVAN").repeated(12) + QLatin1Char('\n')).repeated(60);
    form->ApplyOutlineText(page);
    // All six letters of the word make 96 points together, so one letter makes fewer. A cut at the
    // last letter that fits therefore leaves less than 100 places free, and a larger gap would
    // mean that more than one letter was dropped.
    ASSERT_GT(s().FPointCount, pathedit::kPointCapacity - 100);
    ASSERT_LE(s().FPointCount, pathedit::kPointCapacity);
    // The last point kept closes its figure, so the cut did not fall inside a contour.
    EXPECT_TRUE(s().FPointKindArray[s().FPointCount - 1] & PT_CLOSEFIGURE);
    auto boxes = [&] { return form->findChildren<QMessageBox*>(QStringLiteral("overflowMessage")); };
    ASSERT_EQ(boxes().size(), 1);
    const QString said = boxes().front()->text();
    EXPECT_TRUE(said.contains(QString::number(s().FPointCount))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::number(60 * 12 * 96))) << "TOLVAN makes 96 points: " << said.toStdString();
    boxes().front()->close();
    // Closing the box only schedules its deletion. Running the deferred deletions here makes it
    // vanish from the form's children, so that a box found later must be a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(boxes().isEmpty());

    // Undo and Generate draw the same text and overflow again, this time without a message. The
    // undo after that returns to the first outline, which also shows that applying the text was a
    // single step.
    form->Undo();
    form->Button1Click();
    EXPECT_TRUE(boxes().isEmpty()) << "told once for this text";
    form->Undo();
    EXPECT_TRUE(same(now(), before));
}

// Characters no installed font has an outline for are named once for the
// text, and the rest is drawn.
TEST_F(Editing, CharactersWithoutAnOutlineAreNamedAndTheRestIsDrawn)
{
    // The character lies beyond the 16-bit range and takes two units in a QString, hence the
    // conversion from UCS-4.
    const QString none = QString::fromUcs4(U"\U000F0000");  // private use: no font has it
    // Starts from the form's own settings and changes only the text, so both outlines compared
    // below are made with the same font and size.
    pathedit::OutlineText text = form->OutlineText();
    text.text = QStringLiteral("T") + none + QStringLiteral("N");
    form->ApplyOutlineText(text);
    // The notice about missing characters is found under the same object name as the one about
    // overflow.
    auto boxes = [&] { return form->findChildren<QMessageBox*>(QStringLiteral("overflowMessage")); };
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front()->text().contains(none)) << boxes().front()->text().toStdString();
    boxes().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const OutlineSnapshot drawn = now();
    text.text = QStringLiteral("TN");
    form->ApplyOutlineText(text);
    // Only the number of points is compared, so the letters may stand in different places in the
    // two outlines.
    EXPECT_EQ(now().count, drawn.count) << "T and N drawn, nothing for the missing one";
    EXPECT_TRUE(boxes().isEmpty()) << "nothing to say for T and N";
}

}  // namespace
