// Benchmarks of the geometry layer's union: the generated TOLVAN outline and
// a page of text that fills the store, each against QPainterPath::united of
// the same figures (which flattens curves into lines); and circles on a
// jittered grid, each overlapping its neighbours, 1,000 against 10,000, whose
// ratio shows how the union grows. Ends with the ratios from alternating
// pairs, each goal beside its figure, into run-bench.sh's closing table.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "bench/bench_console.h"
#include "bench/bench_outlines.h"
#include "bench/paired_timing.h"
#include "core/editor_state.h"
#include "geometry/boolean.h"
#include "geometry/figures.h"
#include "platform/font_substitutes.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/outline_generation.h"

namespace {

using namespace pathedit;
using namespace pathedit::bench;
using namespace pathedit::geometry;

// 10,000 circles against 1,000: n log n gives about 13; quadratic growth 100.
constexpr double kTenfoldGoal = 15;

/// A circle of four cubics, as SVG shapes come.
Figures circle(double cx, double cy, double r)
{
    const double k = 0.5522847498307936 * r;
    Figures f;
    f.points = {{cx + r, cy},     {cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r},     {cx - k, cy + r},
                {cx - r, cy + k}, {cx - r, cy},     {cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r},
                {cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy}};
    f.kinds = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO,
               PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE};
    return f;
}

/// `n` circles of radius 10 on a grid of 16 px, each moved up to 2 px either
/// way: each overlaps its four neighbours, each a shape of its own.
std::vector<Region> circleGrid(int n)
{
    std::mt19937 random(20270103);
    std::uniform_real_distribution<double> jitter(-2, 2);
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    std::vector<Region> regions;
    for (int i = 0; i < n; ++i) {
        regions.push_back({circle((i % side) * 16 + jitter(random), (i / side) * 16 + jitter(random), 10),
                           FillRule::NonZero});
    }
    return regions;
}

/// The store's figures as Remove Overlaps takes them: one nonzero region.
Region storeRegion(const EditorState& s)
{
    return {FromStore(s.FPointArray, s.FPointKindArray, UsablePointCount(s)), FillRule::NonZero};
}

/// The same figures as Qt paths, curves as curves, for QPainterPath::united,
/// which flattens them: the figures taken in turn into the two operands, each
/// filled nonzero.
struct QtOperands {
    QPainterPath a, b;
    bool empty() const { return a.isEmpty() && b.isEmpty(); }
    QPainterPath united() const { return a.united(b); }
};
QtOperands qtOperands(const Figures& f)
{
    QtOperands operands;
    operands.a.setFillRule(Qt::WindingFill);
    operands.b.setFillRule(Qt::WindingFill);
    int figure = -1;
    QPainterPath* path = &operands.a;
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        const QPointF p(f.points[i].x, f.points[i].y);
        switch (f.kinds[i] & ~PT_CLOSEFIGURE) {
        case PT_MOVETO:
            path = ++figure % 2 == 0 ? &operands.a : &operands.b;
            path->moveTo(p);
            break;
        case PT_LINETO:
            path->lineTo(p);
            break;
        default:
            path->cubicTo(p, QPointF(f.points[i + 1].x, f.points[i + 1].y), QPointF(f.points[i + 2].x, f.points[i + 2].y));
            i += 2;
            break;
        }
        if (f.kinds[i] & PT_CLOSEFIGURE) path->closeSubpath();
    }
    return operands;
}

/// What the result is made of, for the report.
struct Shape {
    std::size_t figures = 0, lines = 0, curves = 0;
};
Shape shapeOf(const Figures& f)
{
    Shape s;
    for (std::size_t i = 0; i < f.kinds.size(); ++i) {
        switch (f.kinds[i] & ~PT_CLOSEFIGURE) {
        case PT_MOVETO: ++s.figures; break;
        case PT_LINETO: ++s.lines; break;
        default: ++s.curves; i += 2; break;
        }
    }
    return s;
}
Shape shapeOf(const QPainterPath& p)
{
    Shape s;
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        if (e.isMoveTo()) ++s.figures;
        if (e.isLineTo()) ++s.lines;
        if (e.isCurveTo()) ++s.curves;
    }
    return s;
}

struct Case {
    std::string name;
    std::vector<Region> regions;
    QtOperands qt;  // the same figures for QPainterPath::united, when compared
};

}  // namespace

int main(int argc, char** argv)
{
    if (!StartBenchmarks(argc, argv)) return EXIT_FAILURE;
    TApplication application;
    application.Initialize();
    if (!LoadBenchFont("pathedit_geometry_bench")) return EXIT_FAILURE;

    // The outlines as the window generates them.
    TForm1 form;
    auto tolvan = std::make_unique<EditorState>(), page = std::make_unique<EditorState>();
    InitEditorState(*tolvan);
    InitEditorState(*page);
    GenerateOutline(form.Canvas, *tolvan);
    GenerateOutline(form.Canvas, *page, TextPage());
    std::vector<Case> cases;
    cases.push_back({"TOLVAN", {storeRegion(*tolvan)}, qtOperands(storeRegion(*tolvan).figures)});
    cases.push_back({"Text65536", {storeRegion(*page)}, qtOperands(storeRegion(*page).figures)});
    cases.push_back({"Circles1000", circleGrid(1000), {}});
    cases.push_back({"Circles10000", circleGrid(10000), {}});

    std::printf("%u hardware threads; the union runs on one\n", std::thread::hardware_concurrency());
    bool valid = true;
    for (const Case& c : cases) {
        std::size_t points = 0;
        for (const Region& r : c.regions) points += r.figures.points.size();
        const BooleanResult r = Unite(c.regions);
        const Shape ours = shapeOf(r.figures);
        std::printf("%-13s %zu regions, %zu points in: %s, %zu figures of %zu lines and %zu curves", c.name.c_str(),
                    c.regions.size(), points, r.status == BooleanStatus::Done ? "done" : r.why.c_str(), ours.figures,
                    ours.lines, ours.curves);
        if (!c.qt.empty()) {
            const Shape qt = shapeOf(c.qt.united());
            std::printf("; QPainterPath::united: %zu figures of %zu lines and %zu curves", qt.figures, qt.lines, qt.curves);
        }
        std::printf("\n");
        valid = valid && r.status == BooleanStatus::Done;
    }
    std::fflush(stdout);

    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(("Unite/" + c.name + "/Ours").c_str(), [&c](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(Unite(c.regions));
        })->Unit(benchmark::kMillisecond);
        if (c.qt.empty()) continue;
        benchmark::RegisterBenchmark(("Unite/" + c.name + "/QPainterPathUnited").c_str(), [&c](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(c.qt.united());
        })->Unit(benchmark::kMillisecond);
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::ofstream summary;
    if (const char* path = std::getenv("PATHEDIT_BENCH_SUMMARY")) summary.open(path, std::ios::app);
    std::printf("\nalternating pairs, median (quartiles) of the ratio:\n");
    for (const Case& c : cases) {
        if (c.qt.empty()) continue;
        const PairedFigures p = alternate([&] { benchmark::DoNotOptimize(Unite(c.regions)); },
                                          [&] { benchmark::DoNotOptimize(c.qt.united()); },
                                          c.name == "TOLVAN" ? 1.0 : 4.0);
        const std::string figure = "union / QPainterPath::united flattened, " + c.name;
        printPairs(figure, p);
        if (summary) summaryRows(summary, figure, p, 0, valid);
    }
    const PairedFigures tenfold = alternate([&] { benchmark::DoNotOptimize(Unite(cases[3].regions)); },
                                            [&] { benchmark::DoNotOptimize(Unite(cases[2].regions)); }, 8.0);
    const std::string figure = "union, 10,000 overlapping circles / 1,000";
    printPairs(figure, tenfold);
    if (summary) summaryRows(summary, figure, tenfold, kTenfoldGoal, valid);
    return valid ? EXIT_SUCCESS : EXIT_FAILURE;
}
