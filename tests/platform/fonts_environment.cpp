// Loads the shipped substitute font once for all platform tests, as the
// program does at start-up.
#include <gtest/gtest.h>

#include "platform/font_substitutes.h"

namespace {

class ShippedFonts : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QStringList loaded = pathedit::LoadBundledFonts({QStringLiteral(PATHEDIT_TEST_FONT_DIR)});
        ASSERT_TRUE(loaded.contains(QStringLiteral("Archivo Black")))
            << "run scripts/fetch-font.sh: " PATHEDIT_TEST_FONT_DIR " has no Archivo Black";
    }
};

const auto* const kShippedFonts = ::testing::AddGlobalTestEnvironment(new ShippedFonts);

}  // namespace
