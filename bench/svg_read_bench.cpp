// Reading SVG: documents of 1,000 and of 10,000 overlapping shapes, read in
// alternating pairs in one run, so that how the time grows from the one to
// the other shows whether uniting them grows faster than n log n (goal: the
// larger at most 15 times the smaller); and, given a file, the read of it
// alone (for the peak memory run-bench.sh measures from outside).
//   pathedit_svg_bench [SUMMARY_FILE]
//   pathedit_svg_bench --write-large FILE     a 30 MB document of 999,998 tiny paths
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "svg/svg_reader.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr QSize kClient(655, 409);
constexpr int kPairs = 7;
constexpr double kGrowthGoal = 15;

/// `n` circles in rows of 100, each overlapping the next and the rows below:
/// one silhouette of them all, whose outline runs round every circle.
QByteArray OverlappingCircles(int n)
{
    QByteArray d = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"840\">\n";
    for (int i = 0; i < n; ++i) {
        d += "<circle cx=\"" + QByteArray::number(20 + (i % 100) * 6 + (i / 100 % 2) * 3) + "\" cy=\"" +
             QByteArray::number(20 + (i / 100) * 8) + "\" r=\"5\"/>\n";
    }
    return d + "</svg>\n";
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double timedRead(const QByteArray& document, int& points)
{
    const auto start = Clock::now();
    const pathedit::SvgOutline read = pathedit::ReadSvgDocument(document, kClient);
    const double s = seconds(Clock::now() - start);
    if (!read.ok()) {
        std::fprintf(stderr, "pathedit_svg_bench: %s\n", qPrintable(read.error));
        std::exit(EXIT_FAILURE);
    }
    points = read.found;
    return s;
}

int writeLarge(const char* path)
{
    // 999,998 squares of 2 pixels, apart from one another, about 30 MB.
    std::FILE* f = std::fopen(path, "w");
    if (!f) return EXIT_FAILURE;
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"655\" height=\"409\">\n", f);
    for (int i = 0; i < 999998; ++i) std::fprintf(f, "<path d=\"M%d %dh2v2h-2z\"/>\n", i % 1000 * 4, i / 1000 * 4);
    std::fputs("</svg>\n", f);
    return std::fclose(f) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--write-large") return writeLarge(argv[2]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QByteArray small = OverlappingCircles(1000), large = OverlappingCircles(10000);
    std::vector<double> ratios, smallTimes, largeTimes;
    int smallPoints = 0, largePoints = 0;
    for (int i = 0; i < kPairs; ++i) {
        const double a = timedRead(small, smallPoints), b = timedRead(large, largePoints);
        smallTimes.push_back(a);
        largeTimes.push_back(b);
        ratios.push_back(b / a);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double ratio = median(ratios);
    std::printf("  1,000 overlapping circles: %.1f ms (%d points); 10,000: %.1f ms (%d points); "
                "ratio %.2f (%.2f..%.2f over %d pairs)\n",
                median(smallTimes) * 1e3, smallPoints, median(largeTimes) * 1e3, largePoints, ratio,
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()), kPairs);
    if (argc > 1) {
        std::ofstream summary(argv[1], std::ios::app);
        char row[256];
        std::snprintf(row, sizeof row, "SVG read, 10,000 / 1,000 overlapping circles, wall\t%.1f ms\t%.1f ms\t%.3f\t%.3f..%.3f\tratio <= %.0f\t%s\n",
                      median(largeTimes) * 1e3, median(smallTimes) * 1e3, ratio,
                      *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                      kGrowthGoal, ratio <= kGrowthGoal ? "met" : "not met");
        summary << row;
    }
    return EXIT_SUCCESS;
}
