// The X11 helpers on a platform without X11: they must do nothing and say so,
// so that a drag on another platform still works, only unconfined.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <optional>

#include "platform/x11/frame_extents.h"
#include "platform/x11/pointer_confinement.h"

namespace {

using namespace pathedit;

TEST(OffscreenConfinement, ConfineFailsAndLeavesTheWindowAlone)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen"));
    QWidget hidden;
    X11PointerConfinement confinement(hidden);
    EXPECT_FALSE(confinement.confine({0, 0, 100, 100}));
    EXPECT_FALSE(confinement.active());
    // It must not create a native window just to find out it cannot grab.
    EXPECT_EQ(hidden.internalWinId(), WId{0});

    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    X11PointerConfinement onShown(shown);
    EXPECT_FALSE(onShown.confine({0, 0, 200, 100}));
    EXPECT_FALSE(onShown.active());
    onShown.free();
    onShown.free();
    EXPECT_FALSE(onShown.active());
}

// Nothing will frame the window, so there is nothing to wait for either.
TEST(OffscreenFrameExtents, NoWindowManagerMeansNoFrame)
{
    QWidget window;
    window.resize(200, 100);
    window.winId();
    EXPECT_EQ(RequestFrameExtents(window, std::chrono::milliseconds(50)), FrameExtents{});
    window.show();
    EXPECT_EQ(CurrentFrameExtents(window), std::nullopt);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
