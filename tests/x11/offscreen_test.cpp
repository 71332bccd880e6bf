// The X11 helpers on a platform without X11: they must do nothing and say so,
// and the display check must explain a display that cannot be reached.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/x11/display_check.h"
#include "platform/x11/frame_extents.h"
#include "platform/x11/pointer_confinement.h"

namespace {

using namespace pathedit;

TEST(OffscreenConfinement, ConfineFailsAndLeavesTheWindowAlone)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen"));
    QWidget hidden;
    PointerConfinement confinement(hidden);
    EXPECT_FALSE(confinement.confine({0, 0, 100, 100}));
    EXPECT_FALSE(confinement.active());
    // It must not create a native window just to find out it cannot grab.
    EXPECT_EQ(hidden.internalWinId(), WId{0});

    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    PointerConfinement onShown(shown);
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

// Sets or unsets a variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// nullptr unsets the variable. Display :4093 is far above any test server's.
struct DisplayCase {
    const char* name;
    const char* platform;
    const char* display;
    const char* message;  ///< nullptr: no problem expected
};
const DisplayCase kDisplayCases[] = {
    {"xcb by default, DISPLAY unset", nullptr, nullptr,
     "cannot open the display: DISPLAY is not set"},
    {"xcb by default, DISPLAY empty", "", "", "cannot open the display: DISPLAY is not set"},
    {"xcb by default, no such display", nullptr, ":4093", "cannot open display ':4093'"},
    {"xcb named with options, no such display", "xcb:foo", ":4093.0",
     "cannot open display ':4093.0'"},
    {"offscreen never needs X", "offscreen", nullptr, nullptr},
    {"offscreen with a dead display", "offscreen", ":4093", nullptr},
    {"wayland never needs X", "wayland", nullptr, nullptr},
};

TEST(DisplayCheck, ExplainsAnUnusableDisplay)
{
    for (const DisplayCase& c : kDisplayCases) {
        SCOPED_TRACE(c.name);
        ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        ScopedEnv display("DISPLAY", c.display);
        const std::optional<std::string> problem = X11DisplayProblem();
        if (c.message)
            EXPECT_EQ(problem, std::optional<std::string>(c.message));
        else
            EXPECT_EQ(problem, std::nullopt);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
