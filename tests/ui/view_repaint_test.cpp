// At any view, what the window shows equals a whole repaint on one thread at
// that view, pixel for pixel: after a pan (the picture scrolled and the strip
// it uncovers repainted), a zoom, a drag step (only its damage repainted) and
// a whole repaint drawn in bands on several threads. Random views and steps,
// the seed from PATHEDIT_TEST_SEED or chosen afresh.
#include <gtest/gtest.h>

#include <QPainter>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "core/path_store.h"
#include "core/view_transform.h"
#include "test_outlines.h"
#include "ui/Unit1.h"

namespace {

using namespace pathedit;

struct ViewCase {
    const char* name;
    std::function<void(TForm1&)> load;
    bool structure;
    int steps;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name << (c.structure ? ", structure view" : ""); }

std::uint32_t seed()
{
    if (const char* fixed = std::getenv("PATHEDIT_TEST_SEED")) return static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10));
    return std::random_device{}();
}

class ViewRepaintFixture : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();

    // The setting outlives the window: the next test's window starts without it.
    void TearDown() override { form->SetStructureShown(false); }
    const EditorState& s() const { return form->Editor(); }
    /// Until the repaints asked for have reached the backing store, however busy the machine.
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    QImage shown() const
    {
        return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage wholeOnOneThread() const
    {
        form->SetRepaintBandsForTesting(1);
        QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        form->SetRepaintBandsForTesting(0);
        return image;
    }
    QImage withoutButtons(QImage image) const
    {
        QPainter painter(&image);
        for (const QWidget* b : {static_cast<const QWidget*>(form->Button1), static_cast<const QWidget*>(form->Button2)})
            painter.fillRect(b->geometry(), Qt::magenta);
        return image;
    }
    /// A window of its own, nothing kept from earlier repaints, showing the same outline the same way.
    QImage freshWindow() const
    {
        TForm1 fresh;
        fresh.resize(form->size());
        StoreOutline(fresh.EditorForTesting(), s().FPointCount, s().FPointArray, s().FPointKindArray);
        fresh.Button2Click();
        fresh.SetStructureShown(form->StructureShown());
        // The cases select every point, or a press picks one, which is drawn as the rest are.
        const pathedit::Selection& selected = form->Selected();
        if (!selected.byPress && selected.indices.size() == static_cast<std::size_t>(UsablePointCount(s())))
            fresh.SelectAll();
        fresh.SetView(s().FView);
        fresh.SetRepaintBandsForTesting(1);
        return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

class ViewRepaints : public ViewRepaintFixture, public ::testing::WithParamInterface<ViewCase> {};

// What a pan uncovers is drawn alone, and so are the buttons' old places:
// each draws the letters that reach beyond it simplified, and the window
// shows what a whole repaint shows. The page's first row lies partly in the
// strip a notch up uncovers.
TEST_F(ViewRepaintFixture, APansStripAndTheButtonsOldPlacesShowWhatAWholeRepaintShows)
{
    form->resize(700, 460);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button2Click();
    loadPageOfText(form->EditorForTesting());
    form->Invalidate();
    settle();
    struct Pan { const char* name; std::int32_t zoomStep; std::int64_t dx, dy; };
    const Pan pans[] = {
        {"a notch down", 0, 0, -48}, {"and back up", 0, 0, 48},  {"a short one", 0, 0, -7}, {"a tall one", 0, 0, -200},
        {"up past it", 0, 0, 230},   {"sideways", 0, -90, 0},    {"slanting", 0, 30, -90},  {"at 200%", 2, 0, -64},
        {"at 800%", 6, 0, 100},      {"at 1/4", -4, 12, -40},
    };
    for (const Pan& p : pans) {
        SCOPED_TRACE(p.name);
        if (s().FView.ZoomStep != p.zoomStep) {
            form->SetView(ZoomedAbout(s().FView, p.zoomStep, 350, 230));
            settle();
        }
        form->SetView(PannedBy(s().FView, p.dx, p.dy));
        settle();
        const QImage now = shown(), whole = wholeOnOneThread();
        ASSERT_TRUE(now == whole) << describeDifference(now, whole);
    }
}

TEST_P(ViewRepaints, EveryStepShowsWhatAWholeSingleThreadRepaintShows)
{
    const ViewCase& c = GetParam();
    const std::uint32_t chosen = seed();
    SCOPED_TRACE(::testing::Message() << "seed " << chosen << " (rerun with PATHEDIT_TEST_SEED=" << chosen << ")");
    std::mt19937 random(chosen);
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };

    form->resize(700, 460);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->SetStructureShown(c.structure);
    form->Button2Click();  // edit on: handles, and presses pick
    c.load(*form);
    settle();
    const int width = form->width(), height = form->height();
    const std::int32_t count = UsablePointCount(s());
    ASSERT_GT(count, 0);
    // A view with one of the store's points somewhere in the client area.
    auto someView = [&](std::int32_t step) {
        const TPoint p = s().FPointArray[between(0, count - 1)];
        const double scale = ViewScale(step);
        TView v;
        v.ZoomStep = step;
        v.OffsetX = between(0, width - 1) - static_cast<std::int64_t>(ScaledCoordinate(p.X, scale));
        v.OffsetY = between(0, height - 1) - static_cast<std::int64_t>(ScaledCoordinate(p.Y, scale));
        return v;
    };
    form->SetView(someView(static_cast<std::int32_t>(between(kMinZoomStep, kMaxZoomStep))));
    settle();

    for (int step = 0; step < c.steps; ++step) {
        const TView before = s().FView;
        std::string what;
        switch (between(0, 5)) {
        case 0:  // a wheel notch or a touchpad's flick
        case 1: {
            const std::int64_t dx = between(-width + 1, width - 1) / (between(0, 1) ? 1 : 16);
            const std::int64_t dy = between(-height + 1, height - 1) / (between(0, 1) ? 1 : 16);
            what = "pan by " + std::to_string(dx) + "," + std::to_string(dy);
            form->SetView(PannedBy(before, dx, dy));
            break;
        }
        case 2: {
            const auto to = static_cast<std::int32_t>(between(kMinZoomStep, kMaxZoomStep));
            const auto x = static_cast<std::int32_t>(between(0, width - 1)), y = static_cast<std::int32_t>(between(0, height - 1));
            what = "zoom to step " + std::to_string(to) + " about " + std::to_string(x) + "," + std::to_string(y);
            form->SetView(ZoomedAbout(before, to, x, y));
            break;
        }
        case 3:
            what = "a new view";
            form->SetView(someView(static_cast<std::int32_t>(between(kMinZoomStep, kMaxZoomStep))));
            break;
        case 4: {
            // A drag of a point on screen, a few steps, each repainting its damage only.
            std::int32_t index = -1;
            for (int tries = 0; tries < 50 && index < 0; ++tries) {
                const auto i = static_cast<std::int32_t>(between(0, count - 1));
                const ScreenPoint p = ToScreen(before, s().FPointArray[i]);
                if (p.X >= 0 && p.X < width && p.Y >= 0 && p.Y < height) index = i;
            }
            if (index < 0) continue;
            const ScreenPoint p = ToScreen(before, s().FPointArray[index]);
            form->FormMouseDown(form.get(), mbLeft, {}, static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y));
            ASSERT_TRUE(s().FMoveFlag);
            for (int m = 0, moves = static_cast<int>(between(1, 3)); m < moves; ++m) {
                const auto x = static_cast<std::int32_t>(between(-20, width + 20));
                const auto y = static_cast<std::int32_t>(between(-20, height + 20));
                SCOPED_TRACE(::testing::Message() << "step " << step << ": drag of point " << s().FPointNumber
                                                  << " to " << x << "," << y << " at zoom step " << before.ZoomStep);
                form->FormMouseMove(form.get(), {}, x, y);
                settle();
                const QImage now = shown(), whole = wholeOnOneThread();
                ASSERT_TRUE(now == whole) << describeDifference(now, whole);
            }
            form->FormMouseUp(form.get(), mbLeft, {}, 0, 0);
            what = "the drag's release";
            break;
        }
        default: {
            const int bands = static_cast<int>(between(2, 8));
            what = "a whole repaint in " + std::to_string(bands) + " bands";
            form->SetRepaintBandsForTesting(bands);
            form->Invalidate();
            settle();
            form->SetRepaintBandsForTesting(0);
            break;
        }
        }
        settle();
        SCOPED_TRACE(::testing::Message() << "step " << step << ": " << what << " from zoom step " << before.ZoomStep
                                          << " offset " << before.OffsetX << "," << before.OffsetY);
        const QImage now = shown(), whole = wholeOnOneThread();
        if (now != whole && std::getenv("PATHEDIT_TEST_SHOTS")) {
            now.save(QStringLiteral("/tmp/view-shown.png"));
            whole.save(QStringLiteral("/tmp/view-whole.png"));
        }
        ASSERT_TRUE(now == whole) << describeDifference(now, whole);
        // What the window keeps between repaints (paths, groups, squares)
        // changes nothing: a window starting afresh shows the same.
        // (A selection of another kind, which a drag released in place can
        // leave, has no way into a fresh window here, and that step is not compared.)
        const pathedit::Selection& selected = form->Selected();
        const bool copiable = selected.indices.empty() || selected.byPress ||
                              selected.indices.size() == static_cast<std::size_t>(UsablePointCount(s()));
        if (step % 4 == 3 && copiable) {
            // The buttons aside: the unshown window's have no focus to show.
            const QImage fresh = withoutButtons(freshWindow()), kept = withoutButtons(whole);
            ASSERT_TRUE(kept == fresh) << "against a fresh window: " << describeDifference(kept, fresh);
        }
    }
}

const ViewCase kViewCases[] = {
    {"TOLVAN", [](TForm1& f) { f.Button1Click(); }, false, 40},
    {"TOLVAN", [](TForm1& f) { f.Button1Click(); }, true, 40},
    {"TOLVAN, every point selected", [](TForm1& f) { f.Button1Click(); f.SelectAll(); }, false, 40},
    {"shapes", [](TForm1& f) { loadShapes(f.EditorForTesting()); f.Invalidate(); }, false, 40},
    {"shapes", [](TForm1& f) { loadShapes(f.EditorForTesting()); f.Invalidate(); }, true, 40},
    {"page of text, full store", [](TForm1& f) { loadPageOfText(f.EditorForTesting()); f.Invalidate(); }, false, 12},
    {"page of text, full store", [](TForm1& f) { loadPageOfText(f.EditorForTesting()); f.Invalidate(); }, true, 6},
};

INSTANTIATE_TEST_SUITE_P(Views, ViewRepaints, ::testing::ValuesIn(kViewCases), [](const auto& info) {
    std::string n = std::string(info.param.name) + (info.param.structure ? "_Structure" : "");
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
