// Benchmarks of the window's repaint: frames of the generated outline and of
// a full store against a skilled hand-written QPainter frame, the steps of
// our frame, and on X11 the whole repaint of the real window, buttons and the
// copy to the server included. Ends with ours / baseline from alternating
// pairs, wall and CPU time, each goal beside its figure, and below each frame
// its floor: our Qt calls alone, with the paths made beforehand.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "bench/bench_outlines.h"
#include "platform/device_context.h"
#include "platform/font_substitutes.h"
#include "platform/path_data.h"
#include "platform/qt_types.h"
#include "platform/view_path.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/outline_generation.h"
#include "ui/outline_painting.h"

namespace {

using namespace pathedit;
using namespace pathedit::bench;

constexpr qint64 kFirstPaintTimeoutMs = 5000;

// Everything the benchmarks draw from, made once the application exists.
struct Fixture {
    std::unique_ptr<TForm1> form;  // never shown: its canvas generates and paints
    std::unique_ptr<EditorState> small = std::make_unique<EditorState>();
    std::unique_ptr<EditorState> big = std::make_unique<EditorState>();
    std::optional<BaselineFrame> smallBaseline;
    std::optional<BaselineFrame> bigBaseline;
    std::optional<FloorFrame> smallFloor;
    std::optional<FloorFrame> bigFloor;
    QImage image = MakeFrameImage();

    EditorState& outline(bool full) { return full ? *big : *small; }
    const BaselineFrame& baseline(bool full) const { return full ? *bigBaseline : *smallBaseline; }
    const FloorFrame& floor(bool full) const { return full ? *bigFloor : *smallFloor; }
};

const char* sizeName(bool full) { return full ? "65536" : "TOLVAN"; }
const char* editName(bool edit) { return edit ? "EditOn" : "EditOff"; }

std::string frameName(bool full, bool edit, const char* route)
{
    return std::string("Frame/") + sizeName(full) + "/" + editName(edit) + "/" + route;
}

benchmark::TimeUnit unitFor(bool full) { return full ? benchmark::kMillisecond : benchmark::kMicrosecond; }

void registerFrames(Fixture& f)
{
    for (const bool full : {false, true}) {
        for (const bool edit : {false, true}) {
            benchmark::RegisterBenchmark(frameName(full, edit, "Ours").c_str(), [&f, full, edit](benchmark::State& st) {
                EditorState& s = f.outline(full);
                s.FIsEdit = edit;
                for (auto _ : st) {
                    PaintLikeWindow(f.image, f.form->Canvas, f.form->Color, s);
                    benchmark::DoNotOptimize(f.image.constBits());
                }
            })->Unit(unitFor(full));
            benchmark::RegisterBenchmark(frameName(full, edit, "Baseline").c_str(), [&f, full, edit](benchmark::State& st) {
                for (auto _ : st) {
                    f.baseline(full).draw(f.image, edit);
                    benchmark::DoNotOptimize(f.image.constBits());
                }
            })->Unit(unitFor(full));
        }
    }
}

// Where our frame's time goes: each step alone, as StrokeAndFillPath and
// the squares take it, next to the baseline's one stroke of the whole path.
void registerSteps(Fixture& f)
{
    const QPen pen = OutlinePen();
    const QRect client(0, 0, kClientWidth, kClientHeight);
    for (const bool full : {false, true}) {
        const std::string prefix = std::string("Steps/") + sizeName(full) + "/";
        auto figures = [&f, full, client] {
            const EditorState& s = f.outline(full);
            return FiguresForView(s.FPointArray, s.FPointKindArray, UsablePointCount(s), true, client, 4);
        };
        auto whole = [figures] {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            for (const QPainterPath& p : figures()) path.addPath(p);
            return path;
        };
        benchmark::RegisterBenchmark((prefix + "Erase").c_str(), [&f](benchmark::State& st) {
            for (auto _ : st) {
                QPainter painter(&f.image);
                painter.fillRect(f.image.rect(), ToQColor(f.form->Color));
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "RecordPath").c_str(), [&f, full](benchmark::State& st) {
            const EditorState& s = f.outline(full);
            DeviceContext dc(nullptr, 96);
            for (auto _ : st) {
                BeginPath(dc);
                PolyDraw(dc, s.FPointArray, s.FPointKindArray, UsablePointCount(s));
                EndPath(dc);
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "FiguresForView").c_str(), [figures](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(figures());
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "FillWholePath").c_str(), [&f, whole](benchmark::State& st) {
            const QPainterPath path = whole();
            for (auto _ : st) {
                QPainter painter(&f.image);
                painter.fillPath(path, ToQColor(kOutlineFill));
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "FillByOverlapGroup").c_str(), [&f, figures](benchmark::State& st) {
            const std::vector<QPainterPath> groups = FillGroups(figures());
            for (auto _ : st) {
                QPainter painter(&f.image);
                for (const QPainterPath& g : groups) painter.fillPath(g, ToQColor(kOutlineFill));
            }
            st.counters["groups"] = static_cast<double>(groups.size());
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "StrokeByFigure").c_str(), [&f, figures, pen](benchmark::State& st) {
            const std::vector<QPainterPath> each = figures();
            for (auto _ : st) {
                QPainter painter(&f.image);
                for (const QPainterPath& p : each) painter.strokePath(p, pen);
            }
            st.counters["figures"] = static_cast<double>(each.size());
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "StrokeOutlineOnly").c_str(), [figures, pen](benchmark::State& st) {
            // The stroke geometry without its scan conversion.
            const std::vector<QPainterPath> each = figures();
            const QPainterPathStroker stroker(pen);
            for (auto _ : st)
                for (const QPainterPath& p : each) benchmark::DoNotOptimize(stroker.createStroke(p));
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "StrokeWholePath").c_str(), [&f, whole, pen](benchmark::State& st) {
            const QPainterPath path = whole();
            for (auto _ : st) {
                QPainter painter(&f.image);
                painter.strokePath(path, pen);
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "Squares/Ours").c_str(), [&f, full](benchmark::State& st) {
            const EditorState& s = f.outline(full);
            const std::int32_t n = UsablePointCount(s);
            TCanvas& canvas = f.form->Canvas;
            for (auto _ : st) {
                QPainter painter(&f.image);
                TCanvas::PaintScope scope(canvas, painter);
                canvas.Brush.Color = clBlack;
                for (std::int32_t i = 0; i < n; ++i) canvas.FillRect(InflatedRect(s.FPointArray[i], s.FGrabSize));
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "Squares/Baseline").c_str(), [&f, full](benchmark::State& st) {
            // The baseline frame with edit on, less the same frame with edit off.
            const BaselineFrame& b = f.baseline(full);
            QPainter painter(&f.image);
            for (auto _ : st) b.drawSquares(painter);
        })->Unit(benchmark::kMicrosecond);
    }
}

// A bare window of the client size with the two buttons, painting the
// baseline frame: what the real window's whole repaint is measured against.
class BaselineWindow : public QWidget {
public:
    BaselineWindow(const BaselineFrame& frame, const QFont& captionFont) : frame_(frame)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kClientWidth, kClientHeight);
        setFont(captionFont);
        auto* generate = new QPushButton(QStringLiteral("生成"), this);
        generate->setGeometry(8, 3, 75, 25);
        auto* editButton = new QPushButton(QStringLiteral("編集"), this);
        editButton->setGeometry(86, 3, 75, 25);
    }
    bool edit = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        frame_.draw(painter, rect(), edit);
    }

private:
    const BaselineFrame& frame_;
};

// Watches for a window's first paint event.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
    bool painted = false;
};

bool showUntilPainted(QWidget& window)
{
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (!watch.painted && timer.elapsed() < kFirstPaintTimeoutMs) QCoreApplication::processEvents();
    window.removeEventFilter(&watch);
    return watch.painted;
}

// One request and its reply: the server has handled everything sent before.
void serverRoundTrip()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (c) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The real window and the bare one, shown on the X server, kept for the run.
struct X11Windows {
    std::unique_ptr<TForm1> ours;
    std::unique_ptr<BaselineWindow> baseline;
    bool ready = false;
};

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void setEdit(X11Windows& w, bool edit)
{
    if (w.ours->Editor().FIsEdit != edit) w.ours->Button2Click();
    w.baseline->edit = edit;
}

// The whole repaint: painted, then on the server.
void repaintOnServer(QWidget& window)
{
    window.repaint();
    serverRoundTrip();
}

void registerX11Repaint(X11Windows& w)
{
    for (const bool edit : {false, true}) {
        const std::string prefix = std::string("X11Repaint/TOLVAN/") + editName(edit) + "/";
        const std::pair<const char*, QWidget*> routes[] = {{"Ours", w.ours.get()}, {"Baseline", w.baseline.get()}};
        for (const auto& [route, window] : routes) {
            benchmark::RegisterBenchmark((prefix + route).c_str(), [&w, edit, window](benchmark::State& st) {
                setEdit(w, edit);
                for (auto _ : st) repaintOnServer(*window);
            })->Unit(benchmark::kMicrosecond)->UseRealTime();
        }
    }
}

void registerGeneration()
{
    benchmark::RegisterBenchmark("Generate/TForm1::Button1Click", [](benchmark::State& st) {
        TForm1 form;  // not shown: the click's repaint request stays pending
        for (auto _ : st) form.Button1Click();
        st.counters["points"] = form.Editor().FPointCount;
    })->Unit(benchmark::kMicrosecond);
}

// The console output, with our own context lines: Debian's library prints a
// warning about its own build there, which says nothing about ours.
class Reporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    bool ReportContext(const Context& context) override
    {
        std::printf("%d CPUs at %.0f MHz; load average %.2f; times per iteration, wall (Time) and this thread's CPU\n",
                    context.cpu_info.num_cpus, context.cpu_info.cycles_per_second / 1e6,
                    context.cpu_info.load_avg.empty() ? 0.0 : context.cpu_info.load_avg.front());
        name_field_width_ = context.name_field_width;
        return true;
    }
};

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);  // Qt's pool threads included
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Quartiles {
    double low = 0, median = 0, high = 0;
};

Quartiles quartiles(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) { return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)]; };
    return {at(0.25), at(0.5), at(0.75)};
}

struct PairedFigures {
    Quartiles wallRatio, cpuRatio;
    double oursWall = 0, baselineWall = 0, oursCpu = 0, baselineCpu = 0;  // medians, seconds
    std::size_t pairs = 0;
};

// Ours and the baseline in turn, the order swapped every pair: a busy spell
// on the machine slows both halves of the pairs it falls on, so the median
// of the per-pair ratios holds still.
PairedFigures alternate(const std::function<void()>& ours, const std::function<void()>& baseline, double budget)
{
    constexpr std::size_t kMinPairs = 15;
    std::vector<double> ow, bw, oc, bc, rw, rc;
    auto timed = [](const std::function<void()>& draw, std::vector<double>& wall, std::vector<double>& cpu) {
        const double w = wallSeconds(), c = processCpuSeconds();
        draw();
        cpu.push_back(processCpuSeconds() - c);
        wall.push_back(wallSeconds() - w);
    };
    const double end = wallSeconds() + budget;
    while (wallSeconds() < end || rw.size() < kMinPairs) {
        if (rw.size() % 2 == 0) {
            timed(ours, ow, oc);
            timed(baseline, bw, bc);
        } else {
            timed(baseline, bw, bc);
            timed(ours, ow, oc);
        }
        rw.push_back(bw.back() > 0 ? ow.back() / bw.back() : 0);
        rc.push_back(bc.back() > 0 ? oc.back() / bc.back() : 0);
    }
    PairedFigures p;
    p.wallRatio = quartiles(rw);
    p.cpuRatio = quartiles(rc);
    p.oursWall = quartiles(ow).median;
    p.baselineWall = quartiles(bw).median;
    p.oursCpu = quartiles(oc).median;
    p.baselineCpu = quartiles(bc).median;
    p.pairs = rw.size();
    return p;
}

// Our frame and the baseline's must be the same picture, or the ratio means nothing.
bool comparePictures(Fixture& f)
{
    bool same = true;
    for (const bool full : {false, true}) {
        for (const bool edit : {false, true}) {
            EditorState& s = f.outline(full);
            s.FIsEdit = edit;
            QImage ours = MakeFrameImage();
            QImage baseline = MakeFrameImage();
            QImage floor = MakeFrameImage();
            PaintLikeWindow(ours, f.form->Canvas, f.form->Color, s);
            f.baseline(full).draw(baseline, edit);
            f.floor(full).draw(floor, edit);
            const std::string verdict = CompareImages(ours, baseline);
            const std::string floorVerdict = CompareImages(floor, baseline);
            std::printf("pixels, %-6s %-7s ours vs baseline: %s; floor vs baseline: %s\n", sizeName(full),
                        editName(edit), verdict.c_str(), floorVerdict.c_str());
            if (verdict == "identical" && floorVerdict == "identical") continue;
            same = false;
            const QString stem = QDir::temp().filePath(QStringLiteral("pathedit_bench_%1_%2_").arg(sizeName(full), editName(edit)));
            ours.save(stem + QStringLiteral("ours.png"));
            baseline.save(stem + QStringLiteral("baseline.png"));
            floor.save(stem + QStringLiteral("floor.png"));
            std::printf("  saved as %s{ours,baseline,floor}.png\n", qPrintable(stem));
        }
    }
    return same;
}

std::string formatTime(double seconds)
{
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}

// One line of the pairs' running report.
void printPairs(const char* figure, bool edit, const PairedFigures& p)
{
    std::printf("  %-12s %-7s wall %.3f (%.3f..%.3f)  CPU %.3f (%.3f..%.3f)  %zu pairs\n", figure, editName(edit),
                p.wallRatio.median, p.wallRatio.low, p.wallRatio.high, p.cpuRatio.median, p.cpuRatio.low,
                p.cpuRatio.high, p.pairs);
}

// One row of the closing table: figure, ours, baseline, ratio, spread, goal, verdict.
void summaryRow(std::ofstream& out, const std::string& figure, const PairedFigures& p, double goal, bool samePixels)
{
    char ratio[32], spread[48], goalText[32];
    auto row = [&](const char* clock, double ours, double baseline, const Quartiles& q, bool withGoal) {
        std::snprintf(ratio, sizeof ratio, "%.3f", q.median);
        std::snprintf(spread, sizeof spread, "%.3f..%.3f", q.low, q.high);
        std::snprintf(goalText, sizeof goalText, goal > 0 && withGoal ? "ratio <= %.2f" : "", goal);
        std::string verdict;
        if (goal > 0 && withGoal) verdict = q.median <= goal && samePixels ? "met" : "not met";
        out << figure << ", " << clock << '\t' << formatTime(ours) << '\t' << formatTime(baseline) << '\t' << ratio
            << '\t' << spread << '\t' << goalText << '\t' << verdict << '\n';
    };
    row("wall", p.oursWall, p.baselineWall, p.wallRatio, true);
    row("CPU", p.oursCpu, p.baselineCpu, p.cpuRatio, false);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;

    // As main does; the program's own font folder sits next to its binary,
    // ours is in the build tree.
    TApplication application;
    application.Initialize();
    if (!LoadBundledFonts({QStringLiteral(PATHEDIT_BENCH_FONT_DIR)}).contains(QStringLiteral("Archivo Black"))) {
        std::fprintf(stderr, "pathedit_bench: no Archivo Black in %s (run scripts/fetch-font.sh)\n",
                     PATHEDIT_BENCH_FONT_DIR);
        return EXIT_FAILURE;
    }

    Fixture f;
    f.form = std::make_unique<TForm1>();
    InitEditorState(*f.small);
    InitEditorState(*f.big);
    GenerateOutline(f.form->Canvas, *f.small);
    if (UsablePointCount(*f.small) < 2 || !HasWholeClosedFigures(*f.small)) {
        std::fprintf(stderr, "pathedit_bench: generation gave %d points, not whole closed figures\n",
                     f.small->FPointCount);
        return EXIT_FAILURE;
    }
    const RepeatedOutline made = RepeatOutline(*f.small, *f.big);
    f.big->FGrabSize = f.small->FGrabSize;
    f.smallBaseline.emplace(*f.small, ToQColor(f.form->Color));
    f.bigBaseline.emplace(*f.big, ToQColor(f.form->Color));
    f.smallFloor.emplace(*f.small, ToQColor(f.form->Color));
    f.bigFloor.emplace(*f.big, ToQColor(f.form->Color));

    std::printf("platform %s; TOLVAN: %d points; full store: %d points, %d copies (%d over the client area), %d filler figures\n",
                qPrintable(QGuiApplication::platformName()), f.small->FPointCount, f.big->FPointCount, made.copies,
                made.nearCopies, made.fillerFigures);
    std::printf("ours: the window's repaint as it runs (erase, then FormPaint through the canvas and device context)\n"
                "baseline: hand-written QPainter, path of the visible figures and the squares built once, one fill,\n"
                "          one stroke, one drawRects; same pen, fill rule and pixels. Lower is better.\n"
                "floor: our repaint's Qt calls alone, its paths and squares made beforehand: the least ours can cost.\n");
    const bool samePixels = comparePictures(f);

    X11Windows x11;
    if (onX11()) {
        x11.ours = std::make_unique<TForm1>();
        x11.baseline = std::make_unique<BaselineWindow>(*f.smallBaseline, x11.ours->font());
        x11.ours->move(0, 0);
        x11.baseline->move(kClientWidth + 20, 0);
        x11.ready = showUntilPainted(*x11.ours) && showUntilPainted(*x11.baseline);
        x11.ours->Button1Click();
        QCoreApplication::processEvents();
        if (!x11.ready) std::printf("X11: the windows did not paint; the whole-repaint figures are left out\n");
    }
    std::fflush(stdout);

    registerFrames(f);
    if (x11.ready) registerX11Repaint(x11);
    registerSteps(f);
    registerGeneration();

    Reporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // PATHEDIT_BENCH_PAIRS=0 leaves them out, for profiling the benchmarks alone.
    if (qEnvironmentVariable("PATHEDIT_BENCH_PAIRS") == QLatin1String("0")) return samePixels ? EXIT_SUCCESS : EXIT_FAILURE;
    // The goals' figures: alternating pairs, wall and CPU time side by side.
    std::ofstream summary;
    if (const char* path = std::getenv("PATHEDIT_BENCH_SUMMARY")) summary.open(path, std::ios::app);
    std::printf("\nalternating pairs, ours / baseline, median (quartiles):\n");
    for (const bool full : {false, true}) {
        for (const bool edit : {false, true}) {
            EditorState& s = f.outline(full);
            s.FIsEdit = edit;
            const PairedFigures p = alternate(
                [&] { PaintLikeWindow(f.image, f.form->Canvas, f.form->Color, s); },
                [&] { f.baseline(full).draw(f.image, edit); }, full ? 4.0 : 1.5);
            printPairs((std::string("frame ") + sizeName(full)).c_str(), edit, p);
            const std::string figure = std::string("frame, ") + sizeName(full) + ", edit " + (edit ? "on" : "off");
            if (summary) summaryRow(summary, figure, p, full ? 0.55 : 0.85, samePixels);
            // What the goal would take at the least: our Qt calls alone.
            const PairedFigures floor = alternate([&] { f.floor(full).draw(f.image, edit); },
                                                  [&] { f.baseline(full).draw(f.image, edit); }, full ? 4.0 : 1.5);
            printPairs((std::string("floor ") + sizeName(full)).c_str(), edit, floor);
            if (summary) summaryRow(summary, "  floor" + figure.substr(std::string("frame").size()), floor, 0, samePixels);
        }
    }
    if (x11.ready) {
        for (const bool edit : {false, true}) {
            setEdit(x11, edit);
            const PairedFigures p = alternate([&] { repaintOnServer(*x11.ours); },
                                              [&] { repaintOnServer(*x11.baseline); }, 1.5);
            printPairs("X11 repaint TOLVAN", edit, p);
            const std::string figure = std::string("X11 whole repaint, TOLVAN, edit ") + (edit ? "on" : "off");
            if (summary) summaryRow(summary, figure, p, 0, samePixels);
        }
    }
    return samePixels ? EXIT_SUCCESS : EXIT_FAILURE;
}
