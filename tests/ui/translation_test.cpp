// In a Japanese locale the window's new strings are Japanese, while the title
// and the two captions of the form stay as they are in every locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include <memory>

#include "ui/Unit1.h"
#include "ui/translations.h"

namespace {

/// The application speaks `locale` for the test's length.
class Locale : public ::testing::Test {
protected:
    void speak(const QLocale& locale)
    {
        ASSERT_TRUE(pathedit::InstallTranslations(*qApp, locale));
    }
    void TearDown() override
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

TEST_F(Locale, JapaneseNamesTheActionsButKeepsTitleAndCaptions)
{
    speak(QLocale(QLocale::Japanese, QLocale::Japan));
    TForm1 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("パスデータの編集"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("生成"));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("編集"));
    EXPECT_EQ(form.Actions().textAndFont->text(), QStringLiteral("テキストとフォント(&T)…"));
    form.Button1Click();
    EXPECT_EQ(form.Actions().undo->text(), QStringLiteral("元に戻す(&U): 生成"));
    // Qt's own strings come from Qt's translation.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}

TEST_F(Locale, EnglishIsTheSourceAndNeedsNoTranslation)
{
    EXPECT_FALSE(pathedit::InstallTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    TForm1 form;
    EXPECT_EQ(form.Actions().textAndFont->text(), QStringLiteral("&Text and Font…"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("パスデータの編集"));
}

}  // namespace
