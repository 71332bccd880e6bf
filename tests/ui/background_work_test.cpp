// Work off the GUI thread: its result comes back on the GUI thread; after
// half a second a progress dialog shows, whose Cancel stops the work; the
// window takes no input meanwhile, and a close asked for then comes after.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "ui/Unit1.h"
#include "ui/background_work.h"

namespace {

using namespace std::chrono_literals;

QProgressDialog* shownDialog(QWidget* window)
{
    for (auto* d : window->findChildren<QProgressDialog*>(QStringLiteral("testWork")))
        if (d->isVisible()) return d;
    return nullptr;
}

/// Work that goes on, saying how far it is, until it is told to stop or `limit` has passed.
struct UntilStopped {
    std::atomic<bool> stopped{false};
    bool onWorker = false;
    int operator()(const pathedit::WorkProgress& progress, std::chrono::milliseconds limit)
    {
        onWorker = QThread::currentThread() != qApp->thread();
        const auto end = std::chrono::steady_clock::now() + limit;
        double done = 0;
        while (std::chrono::steady_clock::now() < end) {
            done = std::min(done + 0.001, 0.9);
            if (!progress(done)) {
                stopped = true;
                return -1;
            }
            std::this_thread::sleep_for(2ms);
        }
        return 42;
    }
};

class BackgroundWork : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    void SetUp() override
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(BackgroundWork, ShortWorkGivesItsResultWithoutADialog)
{
    UntilStopped work;
    bool dialogSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { dialogSeen = dialogSeen || shownDialog(form.get()); });
    watch.start(5);
    const std::optional<int> result = pathedit::RunInBackground<int>(form.get(), QStringLiteral("Working"), "testWork",
                                                                    [&](const pathedit::WorkProgress& p) { return work(p, 100ms); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 42);
    EXPECT_TRUE(work.onWorker) << "the work ran on a thread of its own";
    EXPECT_FALSE(dialogSeen);
}

TEST_F(BackgroundWork, LongWorkShowsTheDialogWhoseCancelStopsIt)
{
    UntilStopped work;
    int ticksBeforeDialog = 0;
    QProgressDialog* seen = nullptr;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (seen) return;
        seen = shownDialog(form.get());
        if (!seen) {
            ++ticksBeforeDialog;
            return;
        }
        EXPECT_TRUE(seen->isModal());
        EXPECT_GT(seen->value(), 0) << "it shows how far the work has come";
        seen->findChild<QPushButton*>()->click();
    });
    watch.start(10);
    const auto started = std::chrono::steady_clock::now();
    const std::optional<int> result = pathedit::RunInBackground<int>(form.get(), QStringLiteral("Working"), "testWork",
                                                                    [&](const pathedit::WorkProgress& p) { return work(p, 20s); });
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_NE(seen, nullptr) << "the dialog came";
    EXPECT_FALSE(result.has_value()) << "cancelled";
    EXPECT_TRUE(work.stopped) << "the work heard it";
    EXPECT_GE(took, 500ms) << "no dialog before half a second";
}

// Input to the window while the work goes on does nothing; a close asked for
// then cancels the work and is made again once it has stopped.
TEST_F(BackgroundWork, TheWindowTakesNoInputAndClosesAfterwards)
{
    UntilStopped work;
    const bool editBefore = form->Editor().FIsEdit;
    QTimer::singleShot(100, form.get(), [&] {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_Space);
    });
    QTimer::singleShot(200, form.get(), [&] { form->close(); });
    const std::optional<int> result = pathedit::RunInBackground<int>(form.get(), QStringLiteral("Working"), "testWork",
                                                                    [&](const pathedit::WorkProgress& p) { return work(p, 20s); });
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(work.stopped);
    EXPECT_EQ(form->Editor().FIsEdit, editBefore) << "the click on Edit went nowhere";
    EXPECT_TRUE(form->isVisible()) << "not closed while the work went on";
    for (int i = 0; i < 500 && form->isVisible(); ++i) QTest::qWait(10);
    EXPECT_FALSE(form->isVisible()) << "closed once the work had stopped";
}

}  // namespace
