// Where the window first appears.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include <memory>

#include "ui/Unit1.h"
#include "ui/window_placement.h"

namespace {

TEST(Placement, CentresTheOuterRectangleAndKeepsItInTheWorkArea)
{
    struct Case { const char* name; QRect screen, work; QSize outer; QPoint expected; };
    // Half the difference between screen and outer size, fraction dropped: (1280 - 657) / 2 gives
    // 311 and (1024 - 434) / 2 gives 295. The 30-pixel panel leaves 295 unchanged because the
    // screen is centred on, not the work area. On the 640 by 400 screen the halves are negative,
    // so the work area's corner wins. A screen's own origin is added: 1280 + 183 is 1463.
    const Case cases[] = {
        {"1280x1024", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {657, 434}, {311, 295}},
        {"odd difference truncates", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {657, 434}, {183, 167}},
        {"screen smaller than the window", {0, 0, 640, 400}, {0, 0, 640, 400}, {657, 434}, {0, 0}},
        {"panel at the top", {0, 0, 640, 400}, {0, 30, 640, 370}, {657, 434}, {0, 30}},
        {"panel does not matter when centred below it", {0, 0, 1280, 1024}, {0, 30, 1280, 994},
         {657, 434}, {311, 295}},
        {"screen right of another", {1280, 0, 1024, 768}, {1280, 0, 1024, 768}, {657, 434}, {1463, 167}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pathedit::CenteredFramePosition(c.screen, c.work, c.outer), c.expected);
    }
}

// Without a window manager to ask (offscreen), the frame counts as none.
TEST(Placement, PlacesTheWindowBeforeItIsShown)
{
    auto form = std::make_unique<TForm1>();
    pathedit::PlaceCentered(*form);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // With no frame the outer size equals the client size, so an 800 by 600 screen would give (72,
    // 95).
    EXPECT_EQ(form->geometry().topLeft(),
              QPoint((screen.width() - 655) / 2, (screen.height() - 409) / 2));
    EXPECT_EQ(form->size(), QSize(655, 409));
}

}  // namespace
