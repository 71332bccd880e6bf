// Frame extents on a real X server with no window manager: the test plays the
// manager itself on a second connection, so each way a manager can behave
// (none, gone, silent, answering late or at once) is one case.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

#include "platform/x11/frame_extents.h"
#include "tests/x11/pretend_manager.h"

namespace {

using namespace pathedit;
using namespace pathedit::testing;

TEST(FrameExtents, WhatTheRequestReturnsForEachKindOfManager)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    // The wait only matters where the manager may answer: a silent one costs it all.
    struct Case {
        const char* name; Manager manager; std::chrono::milliseconds wait; std::optional<FrameExtents> expected;
    };
    const Case cases[] = {
        {"no manager: no frame", Manager::Absent, 5s, FrameExtents{}},
        {"manager gone, root still names it: no frame", Manager::Gone, 5s, FrameExtents{}},
        {"manager without the request: told later", Manager::WithoutRequest, 5s, std::nullopt},
        {"manager that lists the request but stays silent: told later", Manager::Silent, 100ms, std::nullopt},
        {"manager that answers", Manager::Answering, 5s, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PretendManager manager(c.manager);
        QWidget window;
        window.resize(200, 100);
        window.winId();
        EXPECT_EQ(RequestFrameExtents(window, c.wait), c.expected);
    }
}

// The work handed in runs once whatever the manager does, and only after the
// request has gone out: an answering manager can set the frame while it runs.
TEST(FrameExtents, MeanwhileRunsOnceAfterTheRequestHasGoneOut)
{
    struct Case {
        const char* name; Manager manager; std::optional<FrameExtents> expected; bool answeredMeanwhile;
    };
    const Case cases[] = {
        {"no manager", Manager::Absent, FrameExtents{}, false},
        {"manager without the request", Manager::WithoutRequest, std::nullopt, false},
        {"silent manager", Manager::Silent, std::nullopt, false},
        {"answering manager", Manager::Answering, kFrame, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PretendManager manager(c.manager);
        QWidget window;
        window.resize(200, 100);
        window.winId();
        int runs = 0;
        bool answered = false;
        const auto meanwhile = [&] {
            ++runs;
            QElapsedTimer waited;
            waited.start();
            while (!(answered = CurrentFrameExtents(window).has_value()) && waited.elapsed() < 500)
                std::this_thread::sleep_for(1ms);
        };
        EXPECT_EQ(RequestFrameExtents(window, 100ms, meanwhile), c.expected);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(answered, c.answeredMeanwhile);
    }
}

TEST(FrameExtents, WatchCallsOnceWhenTheFrameArrivesAfterTheMap)
{
    PretendManager manager(Manager::Silent);
    QWidget window;
    window.resize(200, 100);
    window.show();
    std::vector<FrameExtents> first, second;
    QPointer<FrameExtentsWatch> watch =
        new FrameExtentsWatch(window, [&](const FrameExtents& e) { first.push_back(e); });
    manager.frame(window.winId(), kFrame);
    ASSERT_TRUE(processUntil([&] { return watch.isNull(); }));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], kFrame);

    // A later change reaches a new watch only: the first one is gone.
    new FrameExtentsWatch(window, [&](const FrameExtents& e) { second.push_back(e); });
    const FrameExtents wider{9, 9, 30, 9};
    manager.frame(window.winId(), wider);
    ASSERT_TRUE(processUntil([&] { return !second.empty(); }));
    EXPECT_EQ(second[0], wider);
    EXPECT_EQ(first.size(), 1u);
}

}  // namespace
