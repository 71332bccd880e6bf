// Benchmarks of the structural edits: each on TOLVAN and on the page of text
// that fills the store, and on the first half of that page's figures, whose
// ratio shows how each grows (linear work gives about 2, quadratic 4); and
// Remove Overlaps of the page against QPainterPath::united of the same
// figures, which flattens curves into lines, in one run. Ends with the
// ratios from alternating pairs into run-bench.sh's closing table.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "bench/bench_console.h"
#include "bench/bench_outlines.h"
#include "bench/paired_timing.h"
#include "core/edit_choices.h"
#include "core/figure_edits.h"
#include "core/outline_figures.h"
#include "core/path_store.h"
#include "core/point_edits.h"
#include "core/segment_picking.h"
#include "geometry/edit_geometry.h"
#include "geometry/overlap_removal.h"
#include "geometry/segments.h"
#include "platform/font_substitutes.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/outline_generation.h"

namespace {

using namespace pathedit;
using namespace pathedit::bench;

// The page against its first half: linear work gives about 2, quadratic 4.
constexpr double kDoublingGoal = 3;

/// An outline and the selections the edits run on.
struct Outline {
    std::string name;
    std::unique_ptr<EditorState> s = std::make_unique<EditorState>();
    Selection all;      ///< every point
    Selection nodes;    ///< every third point on the outline, for Delete's joins
    TPoint onSegment;   ///< a place on a segment near the middle of the store, for a double-click
};

void prepare(Outline& o)
{
    SelectAll(o.all, *o.s);
    const EditorState& s = *o.s;
    std::vector<std::int32_t> picked;
    int k = 0;
    ForEachFigure(s, [&](std::int32_t start, std::int32_t end) {
        const FigureModel m = ReadFigure(s, start, end);
        for (const FigureNode& n : m.nodes)
            if (k++ % 3 == 1) picked.push_back(n.index);
    });
    SetSelection(o.nodes, {picked, false}, s.FPointCount);
    // The middle of the line or curve that ends at the middle point.
    const std::int32_t mid = s.FPointCount / 2;
    geometry::EditGeometry g;
    o.onSegment = s.FPointArray[mid];
    for (std::int32_t i = mid; i > 0; --i) {
        if ((s.FPointKindArray[i] & ~PT_CLOSEFIGURE) == PT_LINETO) {
            const TPoint a = s.FPointArray[i - 1], b = s.FPointArray[i];
            o.onSegment = {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
            break;
        }
    }
}

/// The first half of `from`'s figures.
void firstHalf(const EditorState& from, EditorState& to)
{
    const std::int32_t cut = WholeFiguresWithin(from.FPointKindArray, from.FPointCount, from.FPointCount / 2);
    InitEditorState(to);
    StoreOutline(to, cut, from.FPointArray, from.FPointKindArray);
}

struct Operation {
    std::string name;
    std::function<StoreEdit(const Outline&, CurveGeometry&)> run;
};

std::vector<Operation> operations()
{
    return {
        {"Delete", [](const Outline& o, CurveGeometry& g) { return DeletePoints(*o.s, o.nodes, true, g); }},
        {"DeleteWithoutShape", [](const Outline& o, CurveGeometry& g) { return DeletePoints(*o.s, o.nodes, false, g); }},
        {"InsertMidpoints", [](const Outline& o, CurveGeometry& g) { return InsertMidpoints(*o.s, o.all, g); }},
        {"InsertAtDoubleClick",
         [](const Outline& o, CurveGeometry& g) {
             const auto hit = NearestSegment(*o.s, o.onSegment, 4, g);
             return hit ? InsertPoint(*o.s, o.all, *hit, g) : StoreEdit{};
         }},
        {"MakeLines", [](const Outline& o, CurveGeometry&) { return MakeLines(*o.s, o.all); }},
        {"MakeCurves", [](const Outline& o, CurveGeometry&) { return MakeCurves(*o.s, o.all); }},
        {"Smooth", [](const Outline& o, CurveGeometry&) { return SmoothPoints(*o.s, o.all); }},
        {"CloseFigure", [](const Outline& o, CurveGeometry&) { return CloseFigures(*o.s, o.all); }},
        {"OpenFigure", [](const Outline& o, CurveGeometry&) { return OpenFigures(*o.s, o.all); }},
        {"ReverseDirection", [](const Outline& o, CurveGeometry&) { return ReverseFigures(*o.s, o.all); }},
        {"DeleteFigure", [](const Outline& o, CurveGeometry&) { return DeleteFigures(*o.s, o.all); }},
        {"MenuChoices",
         [](const Outline& o, CurveGeometry&) {
             benchmark::DoNotOptimize(ChoicesFor(*o.s, o.all));
             return StoreEdit{};
         }},
        {"RemoveOverlaps",
         [](const Outline& o, CurveGeometry&) {
             const Selection none;
             const std::vector<FigureRange> spans = SelectedFigures(*o.s, none, true);
             const geometry::RemovedOverlaps r = geometry::RemoveOverlaps(geometry::FiguresOfStore(*o.s, spans));
             return ReplaceFigures(*o.s, spans, r.points, r.kinds, false);
         }},
    };
}

const char* outcomeName(EditOutcome e)
{
    switch (e) {
    case EditOutcome::Changed: return "changed";
    case EditOutcome::Unchanged: return "unchanged";
    case EditOutcome::TooLarge: return "too large, refused";
    case EditOutcome::NotValid: return "not valid";
    }
    return "?";
}

/// The figures as Qt paths for QPainterPath::united: every other figure in each operand, nonzero.
std::pair<QPainterPath, QPainterPath> qtOperands(const EditorState& s)
{
    QPainterPath a, b;
    a.setFillRule(Qt::WindingFill);
    b.setFillRule(Qt::WindingFill);
    QPainterPath* path = &a;
    int figure = -1;
    for (std::int32_t i = 0; i < s.FPointCount; ++i) {
        const TPoint* p = s.FPointArray;
        const QPointF at(p[i].X, p[i].Y);
        switch (s.FPointKindArray[i] & ~PT_CLOSEFIGURE) {
        case PT_MOVETO:
            if (figure >= 0) path->closeSubpath();
            path = ++figure % 2 == 0 ? &a : &b;
            path->moveTo(at);
            break;
        case PT_LINETO:
            path->lineTo(at);
            break;
        default:
            path->cubicTo(at, QPointF(p[i + 1].X, p[i + 1].Y), QPointF(p[i + 2].X, p[i + 2].Y));
            i += 2;
            break;
        }
    }
    path->closeSubpath();
    return {a, b};
}

/// How far Delete's fitted curve strays from the shape it replaces, for
/// every point on the outline between two curves (and so fitted when it
/// goes): the farthest of the old curves' samples from the new curve, and of
/// the new curve's from the old ones. Smooth joins that bend the same way
/// apart from the rest (S-bends and corners), which one cubic cannot follow.
void reportFits(const std::string& name, const EditorState& s)
{
    geometry::EditGeometry g;
    double smoothWorst = 0, otherWorst = 0;
    int smooth = 0, other = 0;
    TPoint smoothAt, otherAt;
    std::array<TPoint, 7> smoothPoints{};
    double smoothTurn = 0, otherTurn = 0;
    const auto v = [](TPoint p) { return geometry::Vec{double(p.X), double(p.Y)}; };
    ForEachFigure(s, [&](std::int32_t start, std::int32_t end) {
        const FigureModel m = ReadFigure(s, start, end);
        const std::size_t n = m.nodes.size();
        for (std::size_t k = 0; k < n; ++k) {
            if (!m.closed && (k == 0 || k + 1 == n)) continue;
            const std::size_t in = (k + n - 1) % n;
            if (!m.links[in].curve || !m.links[k].curve || n < 3) continue;
            const SegmentPoints a = PointsOf(s, m, in), b = PointsOf(s, m, k);
            std::vector<SegmentShape> old(2);
            for (int h = 0; h < 2; ++h) {
                old[h].curve = true;
                std::copy(std::begin(h ? b.p : a.p), std::end(h ? b.p : a.p), old[h].p);
            }
            const std::array<TPoint, 2> c = g.fitJoined(old);
            const geometry::Cubic fit{v(a.p[0]), v(c[0]), v(c[1]), v(b.p[3])};
            double farthest = geometry::FarthestDistance(fit, geometry::JoinSamples(old));
            for (int j = 0; j <= 64; ++j) {
                const geometry::Vec q = geometry::PointOnCubic(fit, j / 64.0);
                double nearest = INFINITY;
                for (const SegmentShape& o : old) {
                    const geometry::Cubic arc{v(o.p[0]), v(o.p[1]), v(o.p[2]), v(o.p[3])};
                    const geometry::Vec r = geometry::PointOnCubic(arc, geometry::NearestTimeOnCubic(arc, q));
                    nearest = std::min(nearest, std::hypot(r.x - q.x, r.y - q.y));
                }
                farthest = std::max(farthest, nearest);
            }
            // Smooth: the ways in and out within 0.1 radian; the same bend: both curves turn alike.
            const double inX = a.p[3].X - a.p[2].X, inY = a.p[3].Y - a.p[2].Y;
            const double outX = b.p[1].X - b.p[0].X, outY = b.p[1].Y - b.p[0].Y;
            const double angle = std::atan2(inX * outY - inY * outX, inX * outX + inY * outY);
            auto bend = [](const SegmentPoints& p) {
                return double(p.p[1].X - p.p[0].X) * (p.p[3].Y - p.p[0].Y) - double(p.p[1].Y - p.p[0].Y) * (p.p[3].X - p.p[0].X);
            };
            // How far the two curves turn together, from the way out of the first to the way into the end.
            const double turn = std::abs(std::remainder(std::atan2(b.p[3].Y - b.p[2].Y, b.p[3].X - b.p[2].X) -
                                                            std::atan2(a.p[1].Y - a.p[0].Y, a.p[1].X - a.p[0].X),
                                                        2 * M_PI)) * 180 / M_PI;
            const bool same = std::abs(angle) < 0.1 && bend(a) * bend(b) > 0;
            double& worst = same ? smoothWorst : otherWorst;
            if (farthest > worst) {
                worst = farthest;
                (same ? smoothAt : otherAt) = a.p[3];
                if (same) smoothPoints = {a.p[0], a.p[1], a.p[2], a.p[3], b.p[1], b.p[2], b.p[3]};
                (same ? smoothTurn : otherTurn) = turn;
            }
            ++(same ? smooth : other);
        }
    });
    std::printf("Delete's fit, %s: smooth joins bending the same way, %d, farthest %.3f px (at %d,%d, the curves "
                "turning %.0f degrees); the others (S-bends, corners), %d, farthest %.3f px (at %d,%d, %.0f degrees)\n",
                name.c_str(), smooth, smoothWorst, smoothAt.X, smoothAt.Y, smoothTurn, other, otherWorst, otherAt.X,
                otherAt.Y, otherTurn);
    if (std::getenv("PATHEDIT_BENCH_FIT_POINTS")) {
        for (const TPoint p : smoothPoints) std::printf(" %d,%d", p.X, p.Y);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!StartBenchmarks(argc, argv)) return EXIT_FAILURE;
    TApplication application;
    application.Initialize();
    if (!LoadBenchFont("pathedit_structure_bench")) return EXIT_FAILURE;
    TForm1 form;
    std::vector<Outline> outlines(3);
    outlines[0].name = "TOLVAN";
    outlines[1].name = "Text65536";
    outlines[2].name = "Text65536Half";
    for (Outline& o : outlines) InitEditorState(*o.s);
    GenerateOutline(form.Canvas, *outlines[0].s);
    GenerateOutline(form.Canvas, *outlines[1].s, TextPage());
    firstHalf(*outlines[1].s, *outlines[2].s);
    for (Outline& o : outlines) prepare(o);
    // S-bends at TOLVAN's size: the letters of a word full of them.
    OutlineText curvy;
    curvy.text = QStringLiteral("SOS 2 & 5");
    auto bends = std::make_unique<EditorState>();
    InitEditorState(*bends);
    GenerateOutline(form.Canvas, *bends, curvy);
    reportFits("TOLVAN", *outlines[0].s);
    reportFits("\"SOS 2 & 5\" at 100 points", *bends);
    reportFits("the page", *outlines[1].s);

    const std::vector<Operation> ops = operations();
    geometry::EditGeometry geometry;
    std::printf("%u hardware threads; every edit runs on one\n", std::thread::hardware_concurrency());
    for (const Outline& o : outlines) {
        std::printf("%-14s %d points, %zu selected for Delete; results:", o.name.c_str(), o.s->FPointCount,
                    o.nodes.indices.size());
        for (const Operation& op : ops) {
            const StoreEdit e = op.run(o, geometry);
            if (op.name == "MenuChoices") continue;
            std::printf(" %s %s (%zu points);", op.name.c_str(), outcomeName(e.outcome), e.size);
        }
        std::printf("\n");
    }
    std::fflush(stdout);

    for (const Operation& op : ops) {
        for (const Outline& o : outlines) {
            benchmark::RegisterBenchmark(("Edit/" + op.name + "/" + o.name).c_str(), [&op, &o, &geometry](benchmark::State& st) {
                for (auto _ : st) benchmark::DoNotOptimize(op.run(o, geometry));
            })->Unit(benchmark::kMillisecond);
        }
    }
    const auto [qa, qb] = qtOperands(*outlines[1].s);
    benchmark::RegisterBenchmark("Edit/RemoveOverlaps/Text65536/QPainterPathUnited", [&qa, &qb](benchmark::State& st) {
        for (auto _ : st) benchmark::DoNotOptimize(qa.united(qb));
    })->Unit(benchmark::kMillisecond);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::ofstream summary;
    if (const char* path = std::getenv("PATHEDIT_BENCH_SUMMARY")) summary.open(path, std::ios::app);
    std::printf("\nalternating pairs, median (quartiles) of the ratio:\n");
    for (const Operation& op : ops) {
        const bool slow = op.name == "RemoveOverlaps";
        const PairedFigures p = alternate([&] { benchmark::DoNotOptimize(op.run(outlines[1], geometry)); },
                                          [&] { benchmark::DoNotOptimize(op.run(outlines[2], geometry)); },
                                          slow ? 4.0 : 0.5);
        const std::string figure = op.name + ", the page / its first half";
        printPairs(figure, p);
        if (summary) summaryRows(summary, figure, p, kDoublingGoal, true);
    }
    const PairedFigures united = alternate([&] { benchmark::DoNotOptimize(ops.back().run(outlines[1], geometry)); },
                                           [&] { benchmark::DoNotOptimize(qa.united(qb)); }, 4.0);
    const std::string figure = "Remove Overlaps / QPainterPath::united flattened, Text65536";
    printPairs(figure, united);
    if (summary) summaryRows(summary, figure, united, 0, true);
    return EXIT_SUCCESS;
}
