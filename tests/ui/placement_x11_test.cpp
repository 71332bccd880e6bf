// The window's first place on a real X server, with the test playing a window
// manager that tells the frame at once, late, or never.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <memory>

#include "ui/Unit1.h"
#include "ui/window_placement.h"

// Last: it brings Xlib's macros.
#include "tests/x11/pretend_manager.h"

namespace {

using namespace pathedit;
using namespace pathedit::testing;

// The client's top-left when the frame `f` around the 655 x 409 client is centred.
QPoint centredClient(const FrameExtents& f)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QSize outer(655 + f.left + f.right, 409 + f.top + f.bottom);
    return QPoint((screen.width() - outer.width()) / 2 + f.left, (screen.height() - outer.height()) / 2 + f.top);
}

TEST(PlacementOnX11, ClientPlaceForEachKindOfManager)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    struct Case { const char* name; Manager manager; FrameExtents frame; };
    const Case cases[] = {
        {"no manager", Manager::Absent, {}},
        {"manager gone", Manager::Gone, {}},
        {"manager answering before the map", Manager::Answering, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PretendManager manager(c.manager);
        auto form = std::make_unique<TForm1>();
        PlaceCentered(*form);
        EXPECT_EQ(form->geometry().topLeft(), centredClient(c.frame));
        EXPECT_EQ(form->size(), QSize(655, 409));
    }
}

// Centred as if frameless first; moved once, when the frame is set, by the frame.
TEST(PlacementOnX11, MovesOnceWhenTheFrameComesAfterTheMap)
{
    for (const Manager kind : {Manager::Silent, Manager::WithoutRequest}) {
        SCOPED_TRACE(kind == Manager::Silent ? "silent manager" : "manager without the request");
        PretendManager manager(kind);
        auto form = std::make_unique<TForm1>();
        PlaceCentered(*form);
        form->show();
        EXPECT_EQ(form->geometry().topLeft(), centredClient({}));
        manager.frame(form->winId(), kFrame);
        ASSERT_TRUE(processUntil([&] { return form->geometry().topLeft() == centredClient(kFrame); }));

        // A second change of the frame is the manager's business: the window stays.
        manager.frame(form->winId(), FrameExtents{0, 0, 60, 0});
        const QPoint stayed = form->geometry().topLeft();
        auto probe = std::make_unique<QWidget>();
        probe->winId();
        bool heard = false;
        new FrameExtentsWatch(*probe, [&](const FrameExtents&) { heard = true; });
        manager.frame(probe->winId(), kFrame);
        ASSERT_TRUE(processUntil([&] { return heard; }));
        EXPECT_EQ(form->geometry().topLeft(), stayed);
    }
}

}  // namespace
