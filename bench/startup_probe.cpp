// Whole-process start-up and memory of two programs, measured from outside
// on the X server in $DISPLAY: exec to the main window mapped, exec to its
// first painted frame (the first damage to the window's contents after it
// is mapped), peak resident memory and CPU time. The two run in turn,
// A B B A ..., so that a busy spell on the machine falls on both.
//
//   pathedit_startup_probe RUNS LABEL SUMMARY_FILE OURS BARE
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A top-level window counts as the program's main window only if it is created at exactly this
// size, so both programs must open at 655 by 409 or the run times out.
constexpr std::uint16_t kClientWidth = 655;
constexpr std::uint16_t kClientHeight = 409;
constexpr auto kTimeout = std::chrono::seconds(10);
// Time after the first frame before the program is stopped, so that its
// peak memory includes what it touches once it is up and idle.
constexpr auto kSettle = std::chrono::milliseconds(300);

// Figures of one completed run. The two times count from just before the fork, so they include the
// fork and the shell's own start.
struct Run {
    double mappedMs = 0;
    double firstFrameMs = 0;
    double peakRssMiB = 0;
    double cpuMs = 0;
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Owns one X connection that serves every run, so the cost of connecting is not part of any
// measurement.
class Probe {
public:
    Probe()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot open the display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // This reply belongs to the connection's extension cache and must not be freed, unlike the
        // version reply below.
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) throw std::runtime_error("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The DAMAGE protocol wants the version negotiated before its other requests. Only the
        // round trip matters here, so the reply is dropped.
        free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        // Makes the server report each creation of a child of the root, which is how measure()
        // notices a new top-level window.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Probe() { xcb_disconnect(connection_); }

    // Starts the command, times its window from X events, then stops and reaps it. Returns nothing
    // if the fork fails or no frame is seen before the timeout.
    std::optional<Run> measure(const std::string& command)
    {
        // Events left from the previous run must go first, or an old window creation could be
        // taken for this program's.
        drain();
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0) return std::nullopt;
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            // The leading exec makes the shell replace itself with the program, so pid is the
            // program itself: SIGTERM reaches it, and wait4 reports its usage.
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        Run run;
        xcb_window_t window = XCB_NONE;
        xcb_damage_damage_t damage = XCB_NONE;
        bool mapped = false, painted = false;
        const int fd = xcb_get_file_descriptor(connection_);
        while (!painted && Clock::now() - start < kTimeout) {
            pollfd p{fd, POLLIN, 0};
            // Wakes at least every 50 ms, so the timeout is checked even when no event arrives.
            poll(&p, 1, 50);
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                const Clock::time_point now = Clock::now();
                // The top bit only marks events sent by another client, so it is masked off before
                // comparing types.
                const std::uint8_t type = e->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY && window == XCB_NONE) {
                    const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
                    if (c->parent == root_ && !c->override_redirect && c->width == kClientWidth &&
                        c->height == kClientHeight) {
                        window = c->window;
                        // Selects events on the window itself, so its map is still reported if a
                        // window manager moves it under a frame and it is no longer a child of the
                        // root.
                        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
                        damage = xcb_generate_id(connection_);
                        // At this level the server reports when the damage goes from empty to
                        // non-empty. The region is never subtracted, so later painting brings no
                        // further reports.
                        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                        xcb_flush(connection_);
                    }
                } else if (type == XCB_MAP_NOTIFY && window != XCB_NONE && !mapped) {
                    if (reinterpret_cast<xcb_map_notify_event_t*>(e)->window == window) {
                        mapped = true;
                        run.mappedMs = ms(now - start);
                    }
                } else if (type == damageEvent_ && mapped && !painted) {
                    if (reinterpret_cast<xcb_damage_notify_event_t*>(e)->drawable == window) {
                        painted = true;
                        run.firstFrameMs = ms(now - start);
                    }
                }
                free(e);
            }
        }
        if (painted) {
            const Clock::time_point until = Clock::now() + kSettle;
            while (Clock::now() < until) {
                // Keeps reading events while the program idles, so they don't pile up on the
                // connection.
                drain();
                usleep(10000);
            }
        }
        if (damage != XCB_NONE) xcb_damage_destroy(connection_, damage);
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        // Also reaps a program that never painted, so that it cannot run on into the next
        // measurement.
        wait4(pid, &status, 0, &usage);
        drain();
        if (!painted) return std::nullopt;
        // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
        run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        // User plus system time in milliseconds: 0 s with 30000 and 15000 µs gives 45 ms.
        run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        return run;
    }

private:
    void drain()
    {
        xcb_flush(connection_);
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) free(e);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    // The server assigns extension event numbers at run time, so this is the extension's base plus
    // the notify offset.
    std::uint8_t damageEvent_ = 0;
};

struct Spread {
    double median, low, high;
};

// Takes a copy because it sorts. The input must not be empty. For an even count the median is the
// mean of the middle two: 3, 5, 8, 12 gives 6.5.
Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s RUNS LABEL SUMMARY_FILE OURS BARE\n", argv[0]);
        return 2;
    }
    // Text that is not a number parses as 0 and becomes one run, so spread() always gets at least
    // one value.
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string label = argv[2];
    const std::string ours = argv[4], bare = argv[5];
    std::unique_ptr<Probe> probe;
    try {
        probe = std::make_unique<Probe>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup probe: %s\n", e.what());
        return 1;
    }
    // One start of each first, uncounted: it brings the files into the page cache.
    probe->measure(ours);
    probe->measure(bare);

    std::vector<Run> a, b;
    for (int i = 0; i < runs; ++i) {
        const bool oursFirst = i % 2 == 0;
        std::optional<Run> x = probe->measure(oursFirst ? ours : bare);
        std::optional<Run> y = probe->measure(oursFirst ? bare : ours);
        // Puts the pair back in fixed order, x for ours and y for bare, whichever ran first.
        if (!oursFirst) std::swap(x, y);
        // One failed run ends the whole benchmark before the summary file is opened, so no partial
        // rows are written.
        if (!x || !y) {
            std::fprintf(stderr, "startup probe: %s: no painted window within %lld s\n", label.c_str(),
                         static_cast<long long>(kTimeout.count()));
            return 1;
        }
        a.push_back(*x);
        b.push_back(*y);
    }

    struct Figure {
        const char* name;
        double Run::*field;
        const char* unit;
        const char* goal;
    };
    const Figure figures[] = {
        {"exec to window mapped", &Run::mappedMs, "ms", ""},
        {"exec to first painted frame", &Run::firstFrameMs, "ms", "ratio <= 1.2"},
        {"CPU time, whole run", &Run::cpuMs, "ms", ""},
        {"peak RSS", &Run::peakRssMiB, "MiB", "ours <= bare + 4 MiB"},
    };
    // Opened for appending, so calls with different labels can collect their rows in one file.
    std::ofstream summary(argv[3], std::ios::app);
    std::printf("start-up, %s, %d runs of each (median, min..max):\n", label.c_str(), runs);
    for (const Figure& f : figures) {
        std::vector<double> va, vb, ratio;
        for (std::size_t i = 0; i < a.size(); ++i) {
            va.push_back(a[i].*f.field);
            vb.push_back(b[i].*f.field);
            // Ratios are taken pair by pair, and their median can differ from the ratio of the
            // medians: 100/100, 120/100 and 90/60 give 1.2, while the medians are both 100.
            ratio.push_back(vb.back() > 0 ? va.back() / vb.back() : 0);
        }
        const Spread sa = spread(va), sb = spread(vb), sr = spread(ratio);
        std::printf("  %-28s ours %7.1f %s (%.1f..%.1f)  bare %7.1f %s (%.1f..%.1f)  ratio %.2f (%.2f..%.2f)\n", f.name,
                    sa.median, f.unit, sa.low, sa.high, sb.median, f.unit, sb.low, sb.high, sr.median, sr.low, sr.high);
        std::string verdict;
        if (f.field == &Run::firstFrameMs) verdict = sr.median <= 1.2 ? "met" : "not met";
        // Memory is judged by the difference of the medians, not the ratio: 31.5 against 28 MiB is
        // met. Figures without a goal keep an empty verdict.
        if (f.field == &Run::peakRssMiB) verdict = sa.median <= sb.median + 4 ? "met" : "not met";
        char row[512];
        std::snprintf(row, sizeof row, "%s, %s\t%.1f %s\t%.1f %s\t%.2f\t%.2f..%.2f\t%s\t%s\n", f.name, label.c_str(),
                      sa.median, f.unit, sb.median, f.unit, sr.median, sr.low, sr.high, f.goal, verdict.c_str());
        summary << row;
    }
    return 0;
}
