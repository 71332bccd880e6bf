// The main window as the form definition and window creation make it: names,
// geometry, captions, fonts, tab order, bindings, decoration, initial state.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "ui/Unit1.h"

namespace {

TEST(Form, DefinitionGivesNamesGeometryCaptionsAndTabOrder)
{
    auto form = std::make_unique<TForm1>();
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(form->size(), QSize(655, 409)) << "client size";
    struct Button { QPushButton* widget; const char* name; QRect geometry; const char* caption; };
    const Button buttons[] = {
        {form->Button1, "Button1", {8, 3, 75, 25}, "生成"},
        {form->Button2, "Button2", {86, 3, 75, 25}, "編集"},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.widget, nullptr);
        EXPECT_EQ(b.widget->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(b.widget->parentWidget(), form.get());
        EXPECT_EQ(b.widget->geometry(), b.geometry);
        EXPECT_EQ(b.widget->text(), QString::fromUtf8(b.caption));
    }
    EXPECT_EQ(form->Button1->nextInFocusChain(), form->Button2) << "tab order";
}

// The Edit button is down exactly while edit mode is on, however it is
// turned; the window shrinks no further than keeps both buttons whole; and
// with no outline there is nothing to copy, save or export.
TEST(Form, TheEditButtonShowsEditModeTheButtonsStayWholeAndAnEmptyOutlineOffersNoCopy)
{
    auto form = std::make_unique<TForm1>();
    EXPECT_TRUE(form->Button2->isCheckable());
    EXPECT_FALSE(form->Button2->isChecked()) << "up at start, as before";
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_TRUE(form->Editor().FIsEdit);
    EXPECT_TRUE(form->Button2->isChecked()) << "down in edit mode";
    form->Actions().edit->trigger();
    EXPECT_FALSE(form->Editor().FIsEdit);
    EXPECT_FALSE(form->Button2->isChecked()) << "the key's toggle shows too";
    form->Button2Click();
    EXPECT_TRUE(form->Button2->isChecked());

    const QRect both = form->Button1->geometry() | form->Button2->geometry();
    EXPECT_EQ(form->minimumSize(), QSize(both.right() + 1 + both.left(), both.bottom() + 1 + both.top()));
    EXPECT_EQ(form->size(), QSize(655, 409)) << "the form's own size stays the first";

    const QAction* const needOutline[] = {form->Actions().copy, form->Actions().copyCArrays, form->Actions().save,
                                          form->Actions().saveAs, form->Actions().exportPng};
    for (const QAction* a : needOutline) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(form->Actions().paste->isEnabled());
    EXPECT_TRUE(form->Actions().open->isEnabled());
    form->Button1Click();
    for (const QAction* a : needOutline) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    pathedit::OutlineText empty = form->OutlineText();
    empty.text.clear();
    form->ApplyOutlineText(empty);
    for (const QAction* a : needOutline) EXPECT_FALSE(a->isEnabled()) << "an empty text: " << a->objectName().toStdString();
}

// The UI face is asked for by its Windows name, in pixels, and the shipped
// font aliases map it to a real Japanese proportional gothic.
TEST(Form, WindowAndButtonsUseTheJapaneseFaceAtTwelvePixels)
{
    auto form = std::make_unique<TForm1>();
    for (QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->Button1),
                       static_cast<QWidget*>(form->Button2)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_EQ(w->font().pixelSize(), 12);
        EXPECT_FALSE(w->font().bold());
        const QFontInfo info(w->font());
        EXPECT_EQ(info.family(), QStringLiteral("IPAPGothic"));
        EXPECT_EQ(info.pixelSize(), 12);
    }
    EXPECT_EQ(form->Properties().font.Charset, 128);
    EXPECT_EQ(form->Canvas.Font.Name, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(form->Canvas.Font.Height, -12);
}

TEST(Form, SizeableWithCloseAndSystemMenuOnly)
{
    auto form = std::make_unique<TForm1>();
    const Qt::WindowFlags f = form->windowFlags();
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(f & Qt::WindowTitleHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_NE(form->minimumSize(), form->maximumSize()) << "the border stays sizeable";
    // A maximum, and one beyond any screen: fluxbox offers maximising only without one.
    EXPECT_EQ(form->maximumSize(), QSize(32767, 32767));
    EXPECT_TRUE(form->Properties().centerOnScreen);
}

TEST(Form, CreationSetsCaptionBufferingAndTheEditorsStartState)
{
    auto form = std::make_unique<TForm1>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("パスデータの編集"));
    // Double buffered: repaints go to Qt's backing store, never straight to the screen.
    EXPECT_FALSE(form->testAttribute(Qt::WA_PaintOnScreen));
    EXPECT_EQ(form->Color, clBtnFace);
    const pathedit::EditorState& s = form->Editor();
    EXPECT_EQ(s.FGrabSize, 3);
    EXPECT_EQ(s.FPointNumber, -1);
    EXPECT_TRUE(s.FStartFlag);
    EXPECT_FALSE(s.FIsEdit);
    EXPECT_FALSE(s.FMoveFlag);
    EXPECT_EQ(s.FPointCount, 0);
}

// Clicks reach Button1Click and Button2Click through the form's bindings.
TEST(Form, ButtonClicksReachTheirHandlers)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_TRUE(form->Editor().FIsEdit);
    EXPECT_TRUE(form->Editor().FStartFlag) << "the Edit button does not generate";
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_FALSE(form->Editor().FStartFlag);
    EXPECT_GT(form->Editor().FPointCount, 0);
    QTest::keyClick(form->Button2, Qt::Key_Space);
    EXPECT_FALSE(form->Editor().FIsEdit) << "a keyboard click is a click too";
}

// The window colour is the desktop's button face as it is when the window
// repaints: a palette with a face colour of its own shows in the picture.
TEST(Form, BackgroundIsTheDesktopsButtonFaceColour)
{
    struct PaletteScope {
        QPalette saved = QGuiApplication::palette();
        ~PaletteScope() { QGuiApplication::setPalette(saved); }
    } restore;
    QPalette desktop = restore.saved;
    desktop.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(desktop);

    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QImage shot = form->grab().toImage();
    // Before any outline: only the window colour around the buttons.
    for (const QPoint p : {QPoint(0, 40), QPoint(300, 200), QPoint(654, 408), QPoint(200, 10)})
        EXPECT_EQ(shot.pixel(p), 0xFF123456u) << p.x() << "," << p.y();
}

}  // namespace
