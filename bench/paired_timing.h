// Timing a measured piece of code against its reference in alternating pairs,
// and the closing table's rows, for the benchmark programs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <time.h>

namespace pathedit::bench {

inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);  // Qt's pool threads included
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Quartiles {
    double low = 0, median = 0, high = 0;
};

inline Quartiles quartiles(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) { return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)]; };
    return {at(0.25), at(0.5), at(0.75)};
}

struct PairedFigures {
    Quartiles wallRatio, cpuRatio;
    double measuredWall = 0, referenceWall = 0, measuredCpu = 0, referenceCpu = 0;  // medians, seconds
    std::size_t pairs = 0;
};

// The measured code and its reference in turn, the order swapped every pair:
// a busy spell on the machine slows both halves of the pairs it falls on, so
// the median of the per-pair ratios holds still.
inline PairedFigures alternate(const std::function<void()>& measured, const std::function<void()>& reference, double budget,
                        const std::function<void()>& between = {})
{
    constexpr std::size_t kMinPairs = 15;
    std::vector<double> mw, rw, mc, rc, ratioWall, ratioCpu;
    auto timed = [&between](const std::function<void()>& run, std::vector<double>& wall, std::vector<double>& cpu) {
        const double w = wallSeconds(), c = processCpuSeconds();
        run();
        cpu.push_back(processCpuSeconds() - c);
        wall.push_back(wallSeconds() - w);
        if (between) between();
    };
    const double end = wallSeconds() + budget;
    while (wallSeconds() < end || ratioWall.size() < kMinPairs) {
        if (ratioWall.size() % 2 == 0) {
            timed(measured, mw, mc);
            timed(reference, rw, rc);
        } else {
            timed(reference, rw, rc);
            timed(measured, mw, mc);
        }
        ratioWall.push_back(rw.back() > 0 ? mw.back() / rw.back() : 0);
        ratioCpu.push_back(rc.back() > 0 ? mc.back() / rc.back() : 0);
    }
    PairedFigures p;
    p.wallRatio = quartiles(ratioWall);
    p.cpuRatio = quartiles(ratioCpu);
    p.measuredWall = quartiles(mw).median;
    p.referenceWall = quartiles(rw).median;
    p.measuredCpu = quartiles(mc).median;
    p.referenceCpu = quartiles(rc).median;
    p.pairs = ratioWall.size();
    return p;
}

inline std::string formatTime(double seconds)
{
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}

// One line of the pairs' running report.
inline void printPairs(const std::string& figure, const PairedFigures& p)
{
    std::printf("  %-40s wall %.3f (%.3f..%.3f)  CPU %.3f (%.3f..%.3f)  %zu pairs\n", figure.c_str(),
                p.wallRatio.median, p.wallRatio.low, p.wallRatio.high, p.cpuRatio.median, p.cpuRatio.low,
                p.cpuRatio.high, p.pairs);
}

// Rows of the closing table: figure, measured, reference, ratio, spread, goal,
// verdict; the goal (a ratio at most `goal`, none when 0) applies to wall time.
inline void summaryRows(std::ofstream& out, const std::string& figure, const PairedFigures& p, double goal, bool valid)
{
    char ratio[32], spread[48], goalText[32];
    auto row = [&](const char* clock, double measured, double reference, const Quartiles& q, bool withGoal) {
        std::snprintf(ratio, sizeof ratio, "%.3f", q.median);
        std::snprintf(spread, sizeof spread, "%.3f..%.3f", q.low, q.high);
        std::snprintf(goalText, sizeof goalText, goal > 0 && withGoal ? "ratio <= %.2f" : "", goal);
        std::string verdict;
        if (goal > 0 && withGoal) verdict = q.median <= goal && valid ? "met" : "not met";
        out << figure << ", " << clock << '\t' << formatTime(measured) << '\t' << formatTime(reference) << '\t'
            << ratio << '\t' << spread << '\t' << goalText << '\t' << verdict << '\n';
    };
    row("wall", p.measuredWall, p.referenceWall, p.wallRatio, true);
    row("CPU", p.measuredCpu, p.referenceCpu, p.cpuRatio, false);
}

}  // namespace pathedit::bench
