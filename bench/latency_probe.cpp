// Latency from pointer to screen: a 500-step drag of one point through XTest,
// timed from each motion sent to the first damage to the window's contents
// after it (DAMAGE), in a 1920 x 1080 client area, at TOLVAN and at the page
// of text, at 100% and (the page) at 800%. Each drag runs twice in the same run: with drag steps repainting
// what they change, and with every step repainting the whole window. The
// window lives in this process; the drag comes from a second X connection on
// a thread of its own, as a user's pointer would.
//   pathedit_latency_probe [SUMMARY_FILE]
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_outlines.h"
#include "core/path_store.h"
#include "core/view_transform.h"
#include "platform/font_substitutes.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/outline_generation.h"

namespace {

using namespace pathedit;
using namespace pathedit::bench;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 500;
constexpr auto kFrameTimeout = std::chrono::seconds(2);
// After a frame, damage that follows within this long belongs to it.
constexpr auto kFrameTail = std::chrono::milliseconds(3);
constexpr double kP99Goal = 0.25;  // damage-limited / whole-repaint, page of text, at 100% and at 800%
constexpr std::int32_t kZoom800 = 6;  // the zoom step of a scale of 8

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Latencies {
    double median = 0, p99 = 0;
    int lost = 0;  // steps with no frame within the timeout
};

Latencies summarise(std::vector<double> v, int lost)
{
    Latencies l;
    l.lost = lost;
    if (v.empty()) return l;
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))]; };
    l.median = at(0.5);
    l.p99 = at(0.99);
    return l;
}

// The user's side: its own connection, XTest for the pointer, DAMAGE on the window.
class Pointer {
public:
    explicit Pointer(xcb_window_t window) : window_(window)
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present) return;
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        damage_ = xcb_generate_id(c_);
        xcb_damage_create(c_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(c_);
        ok_ = true;
    }
    ~Pointer()
    {
        if (ok_) xcb_damage_destroy(c_, damage_);
        xcb_disconnect(c_);
    }
    bool ok() const { return ok_; }

    /// Where client point (x, y) lies on the screen.
    std::optional<TPoint> toScreen(int x, int y)
    {
        auto* r = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, window_, root_, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
            nullptr);
        if (!r) return std::nullopt;
        const TPoint p{r->dst_x, r->dst_y};
        std::free(r);
        return p;
    }
    void moveTo(TPoint p) { fake(XCB_MOTION_NOTIFY, 0, p); }
    void press() { fake(XCB_BUTTON_PRESS, 1, {}); }
    void release() { fake(XCB_BUTTON_RELEASE, 1, {}); }

    /// Waits until the window has been quiet for `quiet`, then clears its damage.
    void settle(std::chrono::milliseconds quiet)
    {
        Clock::time_point last = Clock::now();
        while (Clock::now() - last < quiet) {
            if (waitForDamage(Clock::now() + quiet)) last = Clock::now();
        }
        clear();
    }
    /// The time from sending a motion to `p` to the window's first damage after it, if one comes.
    std::optional<Clock::duration> step(TPoint p)
    {
        const Clock::time_point sent = Clock::now();
        moveTo(p);
        if (!waitForDamage(sent + kFrameTimeout)) return std::nullopt;
        const Clock::duration latency = Clock::now() - sent;
        // The rest of this frame, so that it is not taken for the next one's.
        while (waitForDamage(Clock::now() + kFrameTail)) {
        }
        clear();
        return latency;
    }

private:
    void fake(std::uint8_t type, std::uint8_t detail, TPoint p)
    {
        xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(p.X),
                            static_cast<std::int16_t>(p.Y), 0);
        xcb_flush(c_);
    }
    void clear()
    {
        xcb_damage_subtract(c_, damage_, XCB_NONE, XCB_NONE);
        xcb_flush(c_);
    }
    /// True when a damage event for the window arrives before `until`.
    bool waitForDamage(Clock::time_point until)
    {
        const int fd = xcb_get_file_descriptor(c_);
        while (true) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const bool damaged = (e->response_type & 0x7f) == damageEvent_ &&
                                     reinterpret_cast<xcb_damage_notify_event_t*>(e)->drawable == window_;
                std::free(e);
                if (damaged) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd, POLLIN, 0};
            timespec t{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
            ppoll(&p, 1, &t, nullptr);
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    xcb_window_t root_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
    std::uint8_t damageEvent_ = 0;
    bool ok_ = false;
};

struct Case {
    const char* outline;
    const EditorState* store;
    bool whole;  // every drag step repaints the whole window
    Latencies latencies;
    std::int32_t zoomStep = 0;  // the view, centred on the dragged point unless at the start view
};

// The drag: along a small circle round the point, so that every step moves it.
TPoint along(TPoint centre, int step)
{
    constexpr int kRadius = 12;
    const double a = 2 * 3.14159265358979 * step / 40;
    return {centre.X + static_cast<std::int32_t>(std::lround(kRadius * std::cos(a))),
            centre.Y + static_cast<std::int32_t>(std::lround(kRadius * std::sin(a)))};
}

// Runs on the probe's thread; the window is touched only through its own thread.
void drive(TForm1& form, std::vector<Case>& cases, std::string& failure)
{
    Pointer pointer(static_cast<xcb_window_t>(form.winId()));
    if (!pointer.ok()) {
        failure = "no X connection with the XTest and DAMAGE extensions";
        return;
    }
    for (Case& c : cases) {
        TPoint home;
        QMetaObject::invokeMethod(&form, [&] {
            form.FormMouseUp(&form, mbLeft, {}, 0, 0);
            StoreOutline(form.EditorForTesting(), c.store->FPointCount, c.store->FPointArray, c.store->FPointKindArray);
            if (!form.Editor().FIsEdit) form.Button2Click();
            form.SetWholeDragRepaintsForTesting(c.whole);
            const TPoint middle = form.Editor().FPointArray[MiddlePoint(form.Editor(), form.size())];
            TView view;
            if (c.zoomStep != 0) {
                const double scale = ViewScale(c.zoomStep);
                view = {c.zoomStep, form.width() / 2 - static_cast<std::int64_t>(ScaledCoordinate(middle.X, scale)),
                        form.height() / 2 - static_cast<std::int64_t>(ScaledCoordinate(middle.Y, scale))};
            }
            form.SetView(view);
            form.Invalidate();
            const ScreenPoint at = ToScreen(view, middle);
            home = {static_cast<std::int32_t>(at.X), static_cast<std::int32_t>(at.Y)};
        }, Qt::BlockingQueuedConnection);
        const std::optional<TPoint> screen = pointer.toScreen(home.X, home.Y);
        if (!screen) {
            failure = "the window's place on the screen is unknown";
            return;
        }
        pointer.moveTo(*screen);
        pointer.settle(std::chrono::milliseconds(300));
        pointer.press();
        pointer.settle(std::chrono::milliseconds(100));
        std::vector<double> steps;
        int lost = 0;
        for (int i = 1; i <= kSteps; ++i) {
            if (const auto latency = pointer.step(along(*screen, i))) {
                steps.push_back(ms(*latency));
            } else {
                ++lost;
            }
        }
        pointer.release();
        pointer.settle(std::chrono::milliseconds(100));
        c.latencies = summarise(steps, lost);
        std::printf("  %-14s %-27s median %7.2f ms  p99 %7.2f ms%s\n", c.outline,
                    c.whole ? "every step whole window" : "steps repaint what changes", c.latencies.median,
                    c.latencies.p99, lost ? (" (" + std::to_string(lost) + " steps without a frame)").c_str() : "");
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    TApplication application;
    application.Initialize();
    if (!LoadBundledFonts({QStringLiteral(PATHEDIT_BENCH_FONT_DIR)}).contains(QStringLiteral("Archivo Black"))) {
        std::fprintf(stderr, "latency probe: no Archivo Black in %s\n", PATHEDIT_BENCH_FONT_DIR);
        return EXIT_FAILURE;
    }
    TForm1 form;
    auto tolvan = std::make_unique<EditorState>();
    auto text = std::make_unique<EditorState>();
    InitEditorState(*tolvan);
    InitEditorState(*text);
    GenerateOutline(form.Canvas, *tolvan);
    GenerateOutline(form.Canvas, *text, TextPage());
    form.move(0, 0);
    form.resize(kLargeClient);
    form.show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 500) QCoreApplication::processEvents();

    std::vector<Case> cases = {{"TOLVAN", tolvan.get(), false, {}},
                               {"TOLVAN", tolvan.get(), true, {}},
                               {"Text65536", text.get(), false, {}},
                               {"Text65536", text.get(), true, {}},
                               {"Text65536 800%", text.get(), false, {}, kZoom800},
                               {"Text65536 800%", text.get(), true, {}, kZoom800}};
    std::printf("latency from a motion sent through XTest to the window's next damage, %d steps, %dx%d:\n", kSteps,
                kLargeClient.width(), kLargeClient.height());
    std::fflush(stdout);
    std::string failure;
    std::thread probe([&] {
        drive(form, cases, failure);
        // exit, not quit: Qt 6's quit closes the windows first, and the
        // window, its outline dragged, would ask whether to save it.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    QApplication::exec();
    probe.join();
    if (!failure.empty()) {
        std::fprintf(stderr, "latency probe: %s\n", failure.c_str());
        return EXIT_FAILURE;
    }

    std::ofstream summary;
    if (argc > 1) summary.open(argv[1], std::ios::app);
    for (std::size_t i = 0; i + 1 < cases.size(); i += 2) {
        const Latencies& limited = cases[i].latencies;
        const Latencies& whole = cases[i + 1].latencies;
        const bool text = std::string(cases[i].outline).starts_with("Text65536");
        for (const bool p99 : {false, true}) {
            const double a = p99 ? limited.p99 : limited.median;
            const double b = p99 ? whole.p99 : whole.median;
            const double ratio = b > 0 ? a / b : 0;
            char row[512];
            const bool goal = p99 && text;
            const bool valid = limited.lost == 0 && whole.lost == 0;
            std::snprintf(row, sizeof row, "latency %s, drag step / whole-repaint drag, %s %dx%d\t%.2f ms\t%.2f ms\t%.3f\t\t%s\t%s\n",
                          p99 ? "p99" : "median", cases[i].outline, kLargeClient.width(), kLargeClient.height(), a, b,
                          ratio, goal ? "ratio <= 0.25" : "", goal ? (ratio <= kP99Goal && valid ? "met" : "not met") : "");
            if (summary) summary << row;
            std::printf("  %s", row);
        }
    }
    return EXIT_SUCCESS;
}
