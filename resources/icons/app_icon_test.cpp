// AppIcon() from an executable that links pathedit_icons: every size is there,
// at its size, and actually drawn.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QRgb>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include "resources/icons/app_icon.h"

namespace pathedit::test {
namespace {

// One row per expected size; both tests walk the table, and `name` labels failures through
// SCOPED_TRACE.
struct SizeCase {
    const char* name;
    int size;
    bool handlesMustShow;  ///< black handle pixels must be present
};
// Written out apart from kAppIconSizes, so a change there must be repeated here. Rows stay
// smallest first: the size test sorts what the icon reports but not this list.
const SizeCase kSizeCases[] = {
    {"16 px, menus", 16, false},
    {"24 px, toolbars", 24, false},
    {"32 px, title bars", 32, true},
    {"48 px, launchers", 48, true},
    {"256 px, large views", 256, true},
};

struct PixelCounts {
    int opaque = 0;
    int transparent = 0;
    int black = 0;
    int fill = 0;
};

// Tallies by exact value: pixel() gives unpremultiplied colour, so an edge pixel with alpha 128
// enters none of the four counts, while a solid black one enters both `opaque` and `black`.
PixelCounts countPixels(const QImage& image)
{
    const QRgb kBlack = qRgba(0, 0, 0, 255);
    // Must equal kFill in icon_generator.cpp, since only an exact match counts.
    const QRgb kFill = qRgba(255, 239, 213, 255);
    PixelCounts counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            counts.opaque += qAlpha(p) == 255;
            counts.transparent += qAlpha(p) == 0;
            counts.black += p == kBlack;
            counts.fill += p == kFill;
        }
    }
    return counts;
}

// Width and height as a pair, which gtest prints readably.
using Extent = std::pair<int, int>;

TEST(AppIcon, ProvidesExactlyTheShippedSizes)
{
    std::vector<Extent> expected;
    for (const SizeCase& c : kSizeCases) {
        expected.emplace_back(c.size, c.size);
    }
    std::vector<Extent> actual;
    for (const QSize& s : AppIcon().availableSizes()) {
        actual.emplace_back(s.width(), s.height());
    }
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

TEST(AppIcon, EachSizeIsSquareAndDrawn)
{
    const QIcon icon = AppIcon();
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        const QImage image =
            icon.pixmap(QSize(c.size, c.size)).toImage().convertToFormat(QImage::Format_ARGB32);
        // QIcon does not scale a pixmap up, so a missing 256 would show here as 48 x 48. The
        // failure is not fatal, and the remaining sizes are still checked.
        if (image.size() != QSize(c.size, c.size)) {
            ADD_FAILURE() << "image is " << image.width() << "x" << image.height();
            continue;
        }

        const PixelCounts counts = countPixels(image);
        EXPECT_GT(counts.opaque, 0) << "nothing drawn";
        EXPECT_GT(counts.transparent, 0) << "background is not transparent";
        EXPECT_GT(counts.fill, 0) << "no pixel in the outline fill colour";
        if (c.handlesMustShow) {
            EXPECT_GT(counts.black, 0) << "no black handle pixels";
        }
    }
}

}  // namespace
}  // namespace pathedit::test

int main(int argc, char** argv)
{
    // The images need a QGuiApplication but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Has to come before the application is constructed, which is when Qt loads its platform
        // plugin; a non-empty value from the caller stays.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
