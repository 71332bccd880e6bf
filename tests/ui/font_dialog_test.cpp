// The Text and Font dialog's styles: the family's own, in its order, the one
// chosen drawn as it is (its width too), and the last one used offered again.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include <algorithm>
#include <tuple>

#include "platform/font_styles.h"
#include "ui/Unit1.h"
#include "ui/text_font_dialog.h"

namespace {

using pathedit::FontStyle;
using pathedit::OutlineText;
using pathedit::TextFontDialog;

QStringList names(const QList<FontStyle>& styles)
{
    QStringList n;
    for (const FontStyle& s : styles) n << s.name;
    return n;
}

// Reads the box by index, so the result keeps the order shown to the user and can be compared
// directly with names().
QStringList listed(const TextFontDialog& d)
{
    QStringList n;
    for (int i = 0; i < d.styleBox()->count(); ++i) n << d.styleBox()->itemText(i);
    return n;
}

// Families with several widths and weights, as the machine has them.
const char* const kFamilies[] = {"DejaVu Sans", "Inter", "Nimbus Sans"};

TEST(FontDialog, OffersEveryStyleOfTheFamilyNormalWidthFirstThenByWidthWeightAndSlant)
{
    for (const char* family : kFamilies) {
        SCOPED_TRACE(family);
        const QString f = QString::fromUtf8(family);
        // A family that is not installed is skipped, so what this test covers depends on the
        // machine's fonts.
        if (!QFontDatabase::families().contains(f)) continue;
        const QList<FontStyle> styles = pathedit::FamilyStyles(f);
        QStringList installed = QFontDatabase::styles(f);
        QStringList ours = names(styles);
        // Both copies are sorted so that the comparison ignores order but still fails on a
        // missing, extra or repeated name. The order itself is checked below on styles, which
        // stays unsorted.
        installed.sort();
        ours.sort();
        EXPECT_EQ(ours, installed) << "each of the family's styles, once";
        // False sorts before true, so width 5 leads whatever its weight: width 5 at weight 700
        // gives (false, 5, 700, ...), ahead of width 3 at weight 400 with (true, 3, 400, ...).
        const auto key = [](const FontStyle& s) { return std::tuple(s.width != 5, s.width, s.weight, s.italic); };
        for (qsizetype i = 1; i < styles.size(); ++i)
            EXPECT_LE(key(styles[i - 1]), key(styles[i])) << styles[i - 1].name.toStdString() << " before "
                                                           << styles[i].name.toStdString();
        OutlineText text;
        text.family = f;
        const TextFontDialog dialog(text, nullptr);
        // The names are taken afresh from styles because ours has been sorted by now.
        EXPECT_EQ(listed(dialog), names(styles)) << "the dialog lists them in that order";
    }
}

// DejaVu Sans Condensed has Book's weight and slant: only its name and width tell it.
class FontDialogStyles : public ::testing::Test {
protected:
    void SetUp() override
    {
        styles = pathedit::FamilyStyles(QStringLiteral("DejaVu Sans"));
        const auto condensed = std::find_if(styles.begin(), styles.end(),
                                            [](const FontStyle& s) { return s.name == u"Condensed"; });
        // This must stop the set-up before the iterator is dereferenced; a fatal failure here also
        // keeps the test body from running.
        ASSERT_NE(condensed, styles.end()) << "the tests' fonts include DejaVu Sans Condensed";
        EXPECT_LT(condensed->width, 5);
        EXPECT_EQ(condensed->weight, 400);
        EXPECT_FALSE(condensed->italic);
    }
    QList<FontStyle> styles;
};

TEST_F(FontDialogStyles, TheChosenStyleIsDrawnWithItsWidthAndOfferedAgain)
{
    TForm1 form;
    OutlineText text;
    text.family = QStringLiteral("DejaVu Sans");
    text.text = QStringLiteral("Hamburg");
    form.ApplyOutlineText(text);
    // Measures the rightmost X among the form's current points, so each call sees the outline
    // applied last. With no points it gives 0.
    const auto width = [&form] {
        const pathedit::EditorState& s = form.Editor();
        std::int32_t right = 0;
        for (std::int32_t i = 0; i < s.FPointCount; ++i) right = std::max(right, s.FPointArray[i].X);
        return right;
    };
    // Taken before Condensed is applied, since that replaces the outline being measured.
    const std::int32_t book = width();

    TextFontDialog dialog(form.OutlineText(), &form);
    dialog.styleBox()->setCurrentIndex(dialog.styleBox()->findText(QStringLiteral("Condensed")));
    const OutlineText chosen = dialog.value();
    EXPECT_EQ(chosen.style, QStringLiteral("Condensed"));
    form.ApplyOutlineText(chosen);
    EXPECT_LT(width(), book) << "Condensed draws narrower than Book";

    // Built from what the form now holds, so the style has to survive the trip through
    // ApplyOutlineText and OutlineText.
    const TextFontDialog again(form.OutlineText(), &form);
    EXPECT_EQ(again.styleBox()->currentText(), QStringLiteral("Condensed")) << "opens with the style used last";
    for (const char* name : {"Condensed Bold", "Bold", "Book"}) {
        SCOPED_TRACE(name);
        // Only this copy changes, so each pass starts from the form's Condensed text. Book shares
        // Condensed's weight of 400 and its slant, so a match on those two alone could pick the
        // wrong entry.
        OutlineText last = form.OutlineText();
        const auto s = std::find_if(styles.begin(), styles.end(), [&](const FontStyle& f) { return f.name == QString::fromUtf8(name); });
        ASSERT_NE(s, styles.end());
        last.style = s->name;
        last.weight = s->weight;
        last.italic = s->italic;
        const TextFontDialog d(last, &form);
        EXPECT_EQ(d.styleBox()->currentText(), QString::fromUtf8(name)) << "not another of the same weight";
    }
}

}  // namespace
