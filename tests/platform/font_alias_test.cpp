// A form family that is not installed is named in Qt's font table as the face
// fontconfig's aliases prefer for it, and only then.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "platform/font_aliases.h"

namespace {

// Families no machine has; the first two have aliases, the last does not.
//   "Pathedit Alias Test Face"   -> Archivo Black (shipped, loaded for the tests)
//   "Pathedit Alias Test Nowhere" -> only families that are not installed either
//   "Pathedit Alias Test Plain"   -> no alias at all
const char kAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Pathedit Alias Test Face</family>
    <prefer><family>Pathedit Alias Test Absent</family><family>Archivo Black</family></prefer>
  </alias>
  <alias binding="same">
    <family>Pathedit Alias Test Nowhere</family>
    <prefer><family>Pathedit Alias Test Absent</family></prefer>
  </alias>
</fontconfig>
)";

TEST(AliasMissingFamily, NamesTheFirstInstalledPreferredFaceAndLeavesOthersAlone)
{
    ASSERT_TRUE(pathedit::LoadFontAliases(QByteArray(kAliases)));
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Archivo Black")));
    struct Case { const char* name; const char* family; const char* named; };
    const Case cases[] = {
        {"missing, alias to an installed face", "Pathedit Alias Test Face", "Archivo Black"},
        {"installed family", "Archivo Black", ""},
        {"missing, alias to missing faces only", "Pathedit Alias Test Nowhere", ""},
        {"missing, no alias", "Pathedit Alias Test Plain", ""},
        {"no family", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pathedit::AliasMissingFamily(QString::fromUtf8(c.family)), QString::fromUtf8(c.named));
    }
    // The font keeps the family it asked for and draws with the aliased face.
    QFont font(QStringLiteral("Pathedit Alias Test Face"));
    font.setPixelSize(20);
    EXPECT_EQ(font.family(), QStringLiteral("Pathedit Alias Test Face"));
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Archivo Black"));
}

}  // namespace
