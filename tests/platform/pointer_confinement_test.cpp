// The choice of pointer confinement by platform, and the Wayland back end
// where there is no Wayland connection: a drag must still work, unconfined.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "platform/pointer_confinement.h"
#include "platform/wayland/wayland_pointer_confinement.h"

namespace {

using namespace pathedit;

// Without a pointer of its own to hold, the platform still gives a window a
// confinement that holds nothing, so a drag works unconfined.
TEST(PointerConfinementChoice, OffscreenHoldsNothing)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    const auto confinement = MakePointerConfinement(window);
    ASSERT_NE(confinement, nullptr);
    EXPECT_FALSE(confinement->confine({0, 0, 200, 100}));
    EXPECT_FALSE(confinement->active());
    confinement->free();
    EXPECT_FALSE(confinement->active());
}

// Qt's native interface has no wl_display off Wayland: the back end finds
// nothing to bind, holds nothing, and does not make the window native.
TEST(WaylandPointerConfinement, WithoutAConnectionHoldsNothing)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen"));
    QWidget hidden;
    WaylandPointerConfinement onHidden(hidden);
    EXPECT_FALSE(onHidden.confine({0, 0, 100, 100}));
    EXPECT_EQ(hidden.internalWinId(), WId{0});

    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    WaylandPointerConfinement onShown(shown);
    for (int attempt = 0; attempt < 2; ++attempt) {  // the second asks the remembered answer
        EXPECT_FALSE(onShown.confine({0, 0, 200, 100}));
        EXPECT_FALSE(onShown.active());
    }
    onShown.free();
    EXPECT_FALSE(onShown.active());
}

}  // namespace
