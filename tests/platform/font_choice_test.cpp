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
        // The substitute's letters are heavy already, so the weight asked for is passed on
        // unchanged.
        EXPECT_EQ(c.weight, 400);
    }
    TLogFont f;
    // A negative Height gives the size of the em square, not the height of the line, so -133 must
    // come back as a pixelSize of 133.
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
    // A family that is neither installed nor given a substitute passes through ChooseFace
    // untouched, weight included; the installed face that draws it shows only in the result of
    // ResolveFace.
    const FaceChoice c = ChooseFace(QStringLiteral("No Such Family Here"), 700);
    EXPECT_EQ(c.family, QStringLiteral("No Such Family Here"));
    EXPECT_EQ(c.weight, 700);
    EXPECT_FALSE(c.substituted);
}

// Whether a family is installed and which face draws it, as the user is told.
TEST(FontChoice, TheFaceThatDrawsAFamilyIsNamed)
{
    // This is read once up front, because the expected values of the last row depend on whether
    // the machine has a real Arial Black.
    const bool arialBlack = QFontDatabase::families().contains(QStringLiteral("Arial Black"));
    struct Case { const char* name; const char* family; int weight; bool italic; bool installed; const char* used; const char* style; };
    // For "dejavu sans" the family must count as installed and used must give the spelling "DejaVu
    // Sans", while requested keeps the caller's letter case. The style is the face's own name, so
    // weight 400 upright is "Book" here, not "Regular".
    const Case cases[] = {
        {"installed", "DejaVu Sans", 400, false, true, "DejaVu Sans", "Book"},
        {"installed, bold", "DejaVu Sans", 700, false, true, "DejaVu Sans", "Bold"},
        {"installed, oblique", "DejaVu Sans", 400, true, true, "DejaVu Sans", "Oblique"},
        {"installed, bold oblique", "DejaVu Sans", 700, true, true, "DejaVu Sans", "Bold Oblique"},
        {"installed, named in other letter case", "dejavu sans", 400, false, true, "DejaVu Sans", "Book"},
        {"missing, with the declared substitute", "Arial Black", 400, false, arialBlack,
         arialBlack ? "Arial Black" : "Archivo Black", "Regular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FaceResolution r = ResolveFace(QString::fromUtf8(c.family), c.weight, c.italic);
        EXPECT_EQ(r.requested, QString::fromUtf8(c.family));
        EXPECT_EQ(r.installed, c.installed);
        EXPECT_EQ(r.used, QString::fromUtf8(c.used));
        EXPECT_EQ(r.style, QString::fromUtf8(c.style));
        // The face named is the one that draws.
        TLogFont f;
        f.Height = -133;
        f.Weight = c.weight;
        f.Italic = c.italic;
        f.FaceName = QString::fromUtf8(c.family);
        const ShapedLine line = ShapeLine(ResolveFont(f), u"Ag");
        // This one is fatal, because the next lines index faces[0].
        ASSERT_FALSE(line.faces.empty());
        // The family is compared without regard to letter case, but the style must match exactly,
        // since it tells the four DejaVu Sans faces apart.
        EXPECT_EQ(line.faces[0].familyName().compare(r.used, Qt::CaseInsensitive), 0);
        EXPECT_EQ(line.faces[0].styleName(), r.style);
    }
    // A family nobody has: Qt's font table falls back to an installed face.
    const FaceResolution missing = ResolveFace(QStringLiteral("No Such Family Here"), 400, false);
    EXPECT_FALSE(missing.installed);
    EXPECT_TRUE(QFontDatabase::families().contains(missing.used)) << missing.used.toStdString();
}

// Qt lists a family that two foundries provide as "Name [foundry]" twice; asked
// for by its plain name, it is installed (ghostscript's URW fonts come so).
TEST(FontChoice, AFamilyFromTwoFoundriesIsInstalledByItsName)
{
    QStringList split;
    for (const QString& f : QFontDatabase::families()) {
        const qsizetype bracket = f.lastIndexOf(QLatin1String(" ["));
        if (bracket > 0 && f.endsWith(u']') && !split.contains(f.left(bracket))) split << f.left(bracket);
    }
    if (split.isEmpty()) GTEST_SKIP() << "no family on this machine comes from two foundries";
    for (const QString& family : split) {
        SCOPED_TRACE(family.toStdString());
        const FaceResolution r = ResolveFace(family, 400, false);
        EXPECT_TRUE(r.installed);
        EXPECT_EQ(r.used.compare(family, Qt::CaseInsensitive), 0) << r.used.toStdString();
    }
    EXPECT_FALSE(ResolveFace(split.constFirst().left(split.constFirst().size() - 1), 400, false).installed)
        << "a name cut short is another family";
}

// Takes the shipped substitute out of the application fonts for one test and
// puts it back when the test ends, failed assertions included.
class WithoutShippedFont {
public:
    WithoutShippedFont()
    {
        // The id that loading the font returned is not known here, so ids 0 to 63 are tried until
        // one lists the family. An id not in use gives an empty list and is passed over.
        for (int candidate = 0; candidate < 64 && id_ < 0; ++candidate) {
            if (QFontDatabase::applicationFontFamilies(candidate).contains(QStringLiteral("Archivo Black")))
                id_ = candidate;
        }
        // The test on id_ comes first so that -1 is not handed to removeApplicationFont; removed_
        // then tells the destructor whether there is a font to put back.
        removed_ = id_ >= 0 && QFontDatabase::removeApplicationFont(id_);
    }
    ~WithoutShippedFont()
    {
        if (removed_) QFontDatabase::addApplicationFont(QStringLiteral(PATHEDIT_TEST_FONT_DIR "/ArchivoBlack-Regular.ttf"));
    }
    WithoutShippedFont(const WithoutShippedFont&) = delete;
    WithoutShippedFont& operator=(const WithoutShippedFont&) = delete;

    bool removed() const { return removed_; }

private:
    int id_ = -1;
    bool removed_ = false;
};

// Without the shipped file, a black weight of an installed sans keeps the
// letters heavy.
TEST(FontChoice, WithoutTheShippedFileABlackWeightSansStandsIn)
{
    if (QFontDatabase::families().contains(QStringLiteral("Arial Black")))
        GTEST_SKIP() << "a real Arial Black is installed";
    {
        // The inner block sets how long the font is gone: its closing brace runs the destructor,
        // so the check after it sees the font loaded again.
        const WithoutShippedFont without;
        ASSERT_TRUE(without.removed()) << "the shipped font should be loaded by the test set-up";
        const FaceChoice c = ChooseFace(QStringLiteral("Arial Black"), 400);
        EXPECT_TRUE(c.substituted);
        EXPECT_EQ(c.family, QStringLiteral("Inter")) << "fonts-inter is installed with the program's packages";
        // Inter needs the weight to look black, so the 400 asked for is raised to 900, where the
        // shipped substitute keeps 400.
        EXPECT_EQ(c.weight, 900);
        TLogFont f;
        f.Height = -133;
        f.FaceName = QStringLiteral("Arial Black");
        EXPECT_EQ(ResolveFont(f).design.weight(), QFont::Black);
    }
    EXPECT_EQ(ChooseFace(QStringLiteral("Arial Black"), 400).family, QStringLiteral("Archivo Black"))
        << "the shipped font is back";
}

}  // namespace
}  // namespace pathedit::test
