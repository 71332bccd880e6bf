// Benchmarks of the window's work: repaints of the generated and of a full
// store against a hand-written QPainter frame, drag steps, generation and
// start-up to the first painted frame. Prints ours / baseline at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "bench/bench_outlines.h"
#include "core/editor_events.h"
#include "platform/device_context.h"
#include "platform/font_substitutes.h"
#include "platform/path_data.h"
#include "platform/qt_types.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/form_properties.h"
#include "ui/outline_generation.h"
#include "ui/outline_painting.h"
#include "ui/window_placement.h"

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
    QImage image = MakeFrameImage();

    EditorState& outline(bool full) { return full ? *big : *small; }
    const BaselineFrame& baseline(bool full) const { return full ? *bigBaseline : *smallBaseline; }
};

const char* sizeName(bool full) { return full ? "65536" : "TOLVAN"; }
const char* editName(bool edit) { return edit ? "EditOn" : "EditOff"; }

std::string frameName(bool full, bool edit, const char* route)
{
    return std::string("Frame/") + sizeName(full) + "/" + editName(edit) + "/" + route;
}

// Detects the first paint event the watched window receives.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
    bool painted = false;
};

// The steps TApplication::Run takes before it shows the main window.
void showAsTheProgramDoes(QWidget& window)
{
    const FormProperties form = ReadFormProperties(window);
    if (form.centerOnScreen) PlaceCentered(window);
    window.show();
}

// Shows `window` and runs the event loop until its first paint has been
// delivered; false on timeout.
bool showUntilFirstPaint(QWidget& window)
{
    PaintWatch watch;
    window.installEventFilter(&watch);
    showAsTheProgramDoes(window);
    QElapsedTimer timer;
    timer.start();
    while (!watch.painted && timer.elapsed() < kFirstPaintTimeoutMs) QCoreApplication::processEvents();
    window.removeEventFilter(&watch);
    return watch.painted;
}

std::unique_ptr<QWidget> makeBareWidget()
{
    auto w = std::make_unique<QWidget>();
    w->resize(kClientWidth, kClientHeight);
    return w;
}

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
            })->Unit(full ? benchmark::kMillisecond : benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(frameName(full, edit, "Baseline").c_str(), [&f, full, edit](benchmark::State& st) {
                for (auto _ : st) {
                    f.baseline(full).draw(f.image, edit);
                    benchmark::DoNotOptimize(f.image.constBits());
                }
            })->Unit(full ? benchmark::kMillisecond : benchmark::kMicrosecond);
        }
    }
}

// Where a frame's time goes: each step of our route alone, next to the
// baseline's version of it.
void registerSteps(Fixture& f)
{
    for (const bool full : {false, true}) {
        const std::string prefix = std::string("Steps/") + sizeName(full) + "/";
        const auto unit = full ? benchmark::kMillisecond : benchmark::kMicrosecond;

        // Opening and closing a painter on the image: every step below pays it once.
        benchmark::RegisterBenchmark((prefix + "PainterOnly").c_str(), [&f](benchmark::State& st) {
            for (auto _ : st) {
                QPainter painter(&f.image);
                benchmark::DoNotOptimize(painter.isActive());
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "Erase").c_str(), [&f](benchmark::State& st) {
            for (auto _ : st) {
                QPainter painter(&f.image);
                painter.fillRect(f.image.rect(), ToQColor(f.form->Color));
            }
        })->Unit(benchmark::kMicrosecond);

        // BeginPath, PolyDraw, EndPath: the check and copy into the context's path.
        benchmark::RegisterBenchmark((prefix + "RecordReplay").c_str(), [&f, full](benchmark::State& st) {
            const EditorState& s = f.outline(full);
            const std::int32_t n = UsablePointCount(s);
            DeviceContext dc(nullptr, 96);
            for (auto _ : st) {
                BeginPath(dc);
                PolyDraw(dc, s.FPointArray, s.FPointKindArray, n);
                EndPath(dc);
                benchmark::DoNotOptimize(GetPath(dc, nullptr, nullptr, 0));
            }
        })->Unit(benchmark::kMicrosecond);

        benchmark::RegisterBenchmark((prefix + "BuildPainterPath").c_str(), [&f, full](benchmark::State& st) {
            const EditorState& s = f.outline(full);
            const std::int32_t n = UsablePointCount(s);
            for (auto _ : st) {
                QPainterPath path;
                path.setFillRule(Qt::OddEvenFill);
                AppendToPainterPath(path, s.FPointArray, s.FPointKindArray, n, true);
                benchmark::DoNotOptimize(path.elementCount());
            }
        })->Unit(benchmark::kMicrosecond);

        // Fill and stroke of a path built this frame, as our route draws it,
        // and of one built before the loop, as the baseline draws it.
        for (const bool prebuilt : {false, true}) {
            for (const char* step : {"Fill", "Stroke"}) {
                const std::string name = prefix + step + (prebuilt ? "/PrebuiltPath" : "/PathThisFrame");
                const bool fill = step[0] == 'F';
                benchmark::RegisterBenchmark(name.c_str(), [&f, full, prebuilt, fill](benchmark::State& st) {
                    const EditorState& s = f.outline(full);
                    const std::int32_t n = UsablePointCount(s);
                    QPainterPath kept;
                    kept.setFillRule(Qt::OddEvenFill);
                    AppendToPainterPath(kept, s.FPointArray, s.FPointKindArray, n, true);
                    const QColor fillColor = ToQColor(kOutlineFill);
                    const QPen pen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                    for (auto _ : st) {
                        QPainterPath fresh;
                        if (!prebuilt) {
                            st.PauseTiming();
                            fresh.setFillRule(Qt::OddEvenFill);
                            AppendToPainterPath(fresh, s.FPointArray, s.FPointKindArray, n, true);
                            st.ResumeTiming();
                        }
                        const QPainterPath& path = prebuilt ? kept : fresh;
                        QPainter painter(&f.image);
                        if (fill)
                            painter.fillPath(path, fillColor);
                        else
                            painter.strokePath(path, pen);
                    }
                })->Unit(unit);
            }
        }

        // Fill and stroke of every figure, against culling the figures that
        // lie wholly outside the image first (culling and building counted).
        benchmark::RegisterBenchmark((prefix + "FillStroke/AllFigures").c_str(), [&f, full](benchmark::State& st) {
            for (auto _ : st) f.baseline(full).draw(f.image, false);
        })->Unit(unit);
        benchmark::RegisterBenchmark((prefix + "FillStroke/VisibleFiguresOnly").c_str(), [&f, full](benchmark::State& st) {
            const QColor background = ToQColor(f.form->Color);
            for (auto _ : st) DrawVisibleFigures(f.image, f.outline(full), background);
        })->Unit(unit);

        // The handle squares alone: our FillRect per point, batched by the
        // context, against one drawRects of squares picked before the loop.
        benchmark::RegisterBenchmark((prefix + "Squares/Ours").c_str(), [&f, full](benchmark::State& st) {
            const EditorState& s = f.outline(full);
            const std::int32_t n = UsablePointCount(s);
            TCanvas& canvas = f.form->Canvas;
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = clBlack;
            for (auto _ : st) {
                QPainter painter(&f.image);
                TCanvas::PaintScope scope(canvas, painter);
                for (std::int32_t i = 0; i < n; ++i) canvas.FillRect(InflatedRect(s.FPointArray[i], s.FGrabSize));
            }
        })->Unit(benchmark::kMicrosecond);
        // The same squares through the context fetched once, with no canvas
        // re-selection of font, pen and brush per square.
        benchmark::RegisterBenchmark((prefix + "Squares/OneHandle").c_str(), [&f, full](benchmark::State& st) {
            const EditorState& s = f.outline(full);
            const std::int32_t n = UsablePointCount(s);
            TCanvas& canvas = f.form->Canvas;
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = clBlack;
            const TLogBrush black{bsSolid, clBlack};
            for (auto _ : st) {
                QPainter painter(&f.image);
                TCanvas::PaintScope scope(canvas, painter);
                DeviceContext& dc = canvas.Handle();
                for (std::int32_t i = 0; i < n; ++i) FillRect(dc, InflatedRect(s.FPointArray[i], s.FGrabSize), black);
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "Squares/Baseline").c_str(), [&f, full](benchmark::State& st) {
            const EditorState& s = f.outline(full);
            const std::int32_t n = UsablePointCount(s);
            std::vector<QRect> squares;
            const QRect client = f.image.rect();
            for (std::int32_t i = 0; i < n; ++i) {
                const TPoint p = s.FPointArray[i];
                const QRect r(p.X - s.FGrabSize, p.Y - s.FGrabSize, 2 * s.FGrabSize, 2 * s.FGrabSize);
                if (r.intersects(client)) squares.push_back(r);
            }
            for (auto _ : st) {
                QPainter painter(&f.image);
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                painter.drawRects(squares.data(), static_cast<int>(squares.size()));
            }
        })->Unit(benchmark::kMicrosecond);
    }
}

void registerDrag(Fixture& f)
{
    for (const bool full : {false, true}) {
        // The pointer moves one pixel back and forth over the first point's
        // handle; each move changes the outline and asks for a repaint.
        auto drag = [&f, full](benchmark::State& st, bool repaint) {
            EditorState& s = f.outline(full);
            s.FIsEdit = true;
            const TPoint start = s.FPointArray[0];
            RecordingHost host;
            FormMouseDown(s, host, mbLeft, TShiftState{} | ssLeft, start.X, start.Y);
            if (!s.FMoveFlag) {
                st.SkipWithError("the press did not start a drag");
                return;
            }
            std::int32_t step = 0;
            for (auto _ : st) {
                step ^= 1;
                const std::int64_t before = host.invalidations;
                FormMouseMove(s, host, TShiftState{} | ssLeft, start.X + step, start.Y);
                if (repaint && host.invalidations != before)
                    PaintLikeWindow(f.image, f.form->Canvas, f.form->Color, s);
                benchmark::DoNotOptimize(s.FPointArray[s.FPointNumber]);
            }
            FormMouseUp(s, host, mbLeft, {}, start.X, start.Y);
            s.FPointArray[s.FPointNumber] = start;
            st.counters["repaints requested"] = benchmark::Counter(static_cast<double>(host.invalidations), benchmark::Counter::kAvgIterations);
        };
        const std::string prefix = std::string("Drag/") + sizeName(full) + "/";
        benchmark::RegisterBenchmark((prefix + "MoveOnly").c_str(), [drag](benchmark::State& st) { drag(st, false); });
        benchmark::RegisterBenchmark((prefix + "MoveAndRepaint").c_str(), [drag](benchmark::State& st) { drag(st, true); })
            ->Unit(full ? benchmark::kMillisecond : benchmark::kMicrosecond);
    }
}

void registerGeneration(Fixture& f)
{
    // The canvas of the window keeps its resolved face between clicks.
    benchmark::RegisterBenchmark("Generate/GenerateOutline/WarmCanvas", [&f](benchmark::State& st) {
        auto s = std::make_unique<EditorState>();
        InitEditorState(*s);
        for (auto _ : st) GenerateOutline(f.form->Canvas, *s);
        st.counters["points"] = s->FPointCount;
    })->Unit(benchmark::kMicrosecond);
    // A new canvas resolves the face again, as the first click does.
    benchmark::RegisterBenchmark("Generate/GenerateOutline/FreshCanvas", [&f](benchmark::State& st) {
        auto s = std::make_unique<EditorState>();
        InitEditorState(*s);
        for (auto _ : st) {
            TCanvas canvas(*f.form);
            GenerateOutline(canvas, *s);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Generate/TForm1::Button1Click", [](benchmark::State& st) {
        TForm1 form;  // not shown: the click's repaint request stays pending
        for (auto _ : st) form.Button1Click();
        st.counters["points"] = form.Editor().FPointCount;
    })->Unit(benchmark::kMicrosecond);
}

template <class MakeWindow>
void firstPaint(benchmark::State& st, MakeWindow make)
{
    for (auto _ : st) {
        auto window = make();
        const bool painted = showUntilFirstPaint(*window);
        st.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        st.ResumeTiming();
        if (!painted) {
            st.SkipWithError("no paint event within the timeout");
            break;
        }
    }
}

void registerStartup()
{
    benchmark::RegisterBenchmark("Startup/TForm1/FirstPaint", [](benchmark::State& st) {
        firstPaint(st, [] { return std::make_unique<TForm1>(); });
    })->Unit(benchmark::kMillisecond);
    // How much of the first paint is the construction of the window alone.
    benchmark::RegisterBenchmark("Startup/TForm1/ConstructOnly", [](benchmark::State& st) {
        for (auto _ : st) {
            auto window = std::make_unique<TForm1>();
            benchmark::DoNotOptimize(window.get());
            st.PauseTiming();
            window.reset();
            st.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/QWidget/FirstPaint", [](benchmark::State& st) {
        firstPaint(st, makeBareWidget);
    })->Unit(benchmark::kMillisecond);
}

// The console output, keeping each benchmark's median CPU time (or its mean
// without repetitions) for the ratios. CPU time, because the program is
// single-threaded and other work on the machine then only blurs the figures.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const double seconds = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            Times& t = times_[r.run_name.str()];
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                t.median = seconds;
            } else if (r.run_type == Run::RT_Iteration) {
                t.sum += seconds;
                ++t.count;
            }
        }
        // Of the aggregates, the median and the spread are enough on screen;
        // --benchmark_out keeps them all.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median" || r.aggregate_name == "cv")
                shown_.push_back(r);
        }
    }

    // Repetitions may run shuffled; the table comes out in registration order.
    void Finalize() override
    {
        std::stable_sort(shown_.begin(), shown_.end(), [](const Run& a, const Run& b) {
            if (a.family_index != b.family_index) return a.family_index < b.family_index;
            if (a.per_family_instance_index != b.per_family_instance_index)
                return a.per_family_instance_index < b.per_family_instance_index;
            return a.run_type < b.run_type;
        });
        if (!shown_.empty()) ConsoleReporter::ReportRuns(shown_);
        shown_.clear();
        ConsoleReporter::Finalize();
    }

    std::optional<double> seconds(const std::string& name) const
    {
        const auto it = times_.find(name);
        if (it == times_.end()) return std::nullopt;
        if (it->second.median) return it->second.median;
        if (it->second.count > 0) return it->second.sum / it->second.count;
        return std::nullopt;
    }

    /// "a ms / b ms = ratio", or a note that one side did not run.
    std::string ratioText(const std::string& ours, const std::string& baseline) const
    {
        const auto a = seconds(ours);
        const auto b = seconds(baseline);
        if (!a || !b || *b <= 0) return "not measured in this run";
        char text[96];
        std::snprintf(text, sizeof text, "%9.4f ms / %9.4f ms = %.3f", *a * 1e3, *b * 1e3, *a / *b);
        return text;
    }

private:
    struct Times {
        std::optional<double> median;
        double sum = 0;
        int count = 0;
    };
    std::map<std::string, Times> times_;
    std::vector<Run> shown_;
};

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct PairedRatio {
    double median = 0;
    std::size_t pairs = 0;
};

// Our frame and the baseline's drawn in turn, the order swapped every pair:
// a busy spell on the machine then slows both halves of the pairs it falls
// on, and the median of the per-pair ratios stays put.
PairedRatio alternatingFrames(Fixture& f, bool full, bool edit)
{
    constexpr std::size_t kMinPairs = 15;
    const double budget = full ? 3.0 : 1.0;
    EditorState& s = f.outline(full);
    s.FIsEdit = edit;
    auto timed = [](auto&& draw) {
        const double start = threadSeconds();
        draw();
        return threadSeconds() - start;
    };
    auto ours = [&] { PaintLikeWindow(f.image, f.form->Canvas, f.form->Color, s); };
    auto baseline = [&] { f.baseline(full).draw(f.image, edit); };
    std::vector<double> ratios;
    const double end = threadSeconds() + budget;
    while (threadSeconds() < end || ratios.size() < kMinPairs) {
        double a = 0, b = 0;
        if (ratios.size() % 2 == 0) {
            a = timed(ours);
            b = timed(baseline);
        } else {
            b = timed(baseline);
            a = timed(ours);
        }
        if (b > 0) ratios.push_back(a / b);
    }
    const auto mid = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), mid, ratios.end());
    return {*mid, ratios.size()};
}

std::string backingStoreFormat(QWidget& window)
{
    if (!showUntilFirstPaint(window)) return "unknown (no paint)";
    const auto* image = window.backingStore() ? dynamic_cast<QImage*>(window.backingStore()->paintDevice()) : nullptr;
    if (!image) return "not an image";
    switch (image->format()) {
    case QImage::Format_RGB32: return "RGB32";
    case QImage::Format_ARGB32_Premultiplied: return "ARGB32_Premultiplied";
    default: return "QImage format " + std::to_string(static_cast<int>(image->format()));
    }
}

// Our frame and the baseline's must be the same picture, or the ratio means nothing.
void comparePictures(Fixture& f)
{
    for (const bool full : {false, true}) {
        for (const bool edit : {false, true}) {
            EditorState& s = f.outline(full);
            s.FIsEdit = edit;
            QImage ours = MakeFrameImage();
            QImage baseline = MakeFrameImage();
            PaintLikeWindow(ours, f.form->Canvas, f.form->Color, s);
            f.baseline(full).draw(baseline, edit);
            const std::string verdict = CompareImages(ours, baseline);
            std::printf("pixels, %-6s %-7s ours vs baseline: %s\n", sizeName(full), editName(edit), verdict.c_str());
            if (verdict == "identical") continue;
            const QString stem = QDir::temp().filePath(QStringLiteral("pathedit_bench_%1_%2_").arg(sizeName(full), editName(edit)));
            ours.save(stem + QStringLiteral("ours.png"));
            baseline.save(stem + QStringLiteral("baseline.png"));
            std::printf("  saved as %sours.png and %sbaseline.png\n", qPrintable(stem), qPrintable(stem));
        }
        QImage all = MakeFrameImage();
        QImage culled = MakeFrameImage();
        f.baseline(full).draw(all, false);
        DrawVisibleFigures(culled, f.outline(full), ToQColor(f.form->Color));
        std::printf("pixels, %-6s EditOff all figures vs visible figures only: %s\n", sizeName(full),
                    CompareImages(all, culled).c_str());
    }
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

    // The canvas keeps the text font after generation.
    const TFont& text = f.form->Canvas.Font;
    const ScaledFont face = ResolveFont({text.Height, 400, false, text.Charset, text.Name});
    std::printf("outline face: %s, TOLVAN: %d points\n", qPrintable(face.design.familyName()), f.small->FPointCount);
    std::printf("full store: %d points, %d copies (%d over the client area), %d filler figures, whole closed figures: %s\n",
                f.big->FPointCount, made.copies, made.nearCopies, made.fillerFigures,
                HasWholeClosedFigures(*f.big) ? "yes" : "NO");
    {
        auto probe = std::make_unique<TForm1>();
        std::printf("window backing store: %s; frames are drawn into %s images of %dx%d\n",
                    backingStoreFormat(*probe).c_str(), kFrameFormat == QImage::Format_RGB32 ? "RGB32" : "other",
                    kClientWidth, kClientHeight);
    }
    comparePictures(f);
    std::fflush(stdout);

    registerFrames(f);
    registerSteps(f);
    registerDrag(f);
    registerGeneration(f);
    registerStartup();

    // Colour only on a terminal, so logs stay plain.
    RatioReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                  : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nours / baseline, CPU time per frame: Google Benchmark medians | median of alternating pairs\n");
    for (const bool full : {false, true}) {
        for (const bool edit : {false, true}) {
            const std::string ours = frameName(full, edit, "Ours");
            const std::string baseline = frameName(full, edit, "Baseline");
            char paired[48] = "-";
            if (reporter.seconds(ours) && reporter.seconds(baseline)) {
                const PairedRatio r = alternatingFrames(f, full, edit);
                std::snprintf(paired, sizeof paired, "%.3f (%zu pairs)", r.median, r.pairs);
            }
            std::printf("  %-6s %-7s  %s  | %s\n", sizeName(full), editName(edit),
                        reporter.ratioText(ours, baseline).c_str(), paired);
        }
    }
    std::printf("TForm1 / bare QWidget, start-up to first paint:\n  %s\n",
                reporter.ratioText("Startup/TForm1/FirstPaint", "Startup/QWidget/FirstPaint").c_str());
    return EXIT_SUCCESS;
}
