// Which face draws "Arial Black" on this machine, and the fallbacks when the
// shipped substitute is missing.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "platform/device_context.h"
#include "platform/font_substitutes.h"

namespace pathedit::test {
namespace {

TEST(FontChoice, ArialBlackIsTheRealFaceOrTheShippedSubstitute)
{
    const FaceChoice c = ChooseFace(QStringLiteral("Arial Black"), 400);
    if (QFontDatabase::families().contains(QStringLiteral("Arial Black"))) {
        EXPECT_EQ(c.family, QStringLiteral("Arial Black"));
        EXPECT_FALSE(c.substituted);
    } else {
        EXPECT_EQ(c.family, QStringLiteral("Archivo Black"));
        EXPECT_TRUE(c.substituted);
        EXPECT_EQ(c.weight, 400);
    }
    TLogFont f;
    f.Height = -133;
    f.FaceName = QStringLiteral("Arial Black");
    const ScaledFont face = ResolveFont(f);
    EXPECT_EQ(face.design.familyName(), c.family);
    EXPECT_EQ(face.pixelSize, 133);
}

TEST(FontChoice, AnInstalledFamilyIsUsedAsItIs)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    const FaceChoice c = ChooseFace(QStringLiteral("DejaVu Sans"), 700);
    EXPECT_EQ(c.family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(c.weight, 700);
    EXPECT_FALSE(c.substituted);
}

TEST(FontChoice, FamiliesWithoutASubstituteAreAskedForAsTheyAre)
{
    const FaceChoice c = ChooseFace(QStringLiteral("No Such Family Here"), 700);
    EXPECT_EQ(c.family, QStringLiteral("No Such Family Here"));
    EXPECT_EQ(c.weight, 700);
    EXPECT_FALSE(c.substituted);
}

// Without the shipped file, a black weight of an installed sans keeps the
// letters heavy.
TEST(FontChoice, WithoutTheShippedFileABlackWeightSansStandsIn)
{
    if (QFontDatabase::families().contains(QStringLiteral("Arial Black")))
        GTEST_SKIP() << "a real Arial Black is installed";
    const QString file = QStringLiteral(PATHEDIT_TEST_FONT_DIR "/ArchivoBlack-Regular.ttf");
    int id = -1;
    for (int candidate = 0; candidate < 64 && id < 0; ++candidate) {
        if (QFontDatabase::applicationFontFamilies(candidate).contains(QStringLiteral("Archivo Black")))
            id = candidate;
    }
    ASSERT_GE(id, 0) << "the shipped font should be loaded by the test set-up";
    ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));

    const FaceChoice c = ChooseFace(QStringLiteral("Arial Black"), 400);
    EXPECT_TRUE(c.substituted);
    EXPECT_EQ(c.family, QStringLiteral("Inter")) << "fonts-inter is installed with the program's packages";
    EXPECT_EQ(c.weight, 900);
    TLogFont f;
    f.Height = -133;
    f.FaceName = QStringLiteral("Arial Black");
    EXPECT_EQ(ResolveFont(f).design.weight(), QFont::Black);

    EXPECT_GE(QFontDatabase::addApplicationFont(file), 0);
    EXPECT_EQ(ChooseFace(QStringLiteral("Arial Black"), 400).family, QStringLiteral("Archivo Black"));
}

}  // namespace
}  // namespace pathedit::test
