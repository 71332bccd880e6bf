// Benchmarks of the window's repaint: frames of the generated outline and of
// a page of text that fills the store, in the form's 655 x 409 client area and
// in a 1920 x 1080 one, against their floor (our repaint's Qt calls alone,
// with the paths made beforehand) and a hand-written QPainter frame; the steps
// of our frame; and on X11 the whole repaint of the real window and a drag
// step of it, of one point and of every point selected, buttons and the copy
// to the server included. Ends with the
// ratios from alternating pairs, wall and CPU time, each goal beside its figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <array>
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

#include <malloc.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "bench/bench_console.h"
#include "bench/bench_outlines.h"
#include "bench/paired_timing.h"
#include "core/path_store.h"
#include "core/view_transform.h"
#include "platform/device_context.h"
#include "platform/font_substitutes.h"
#include "platform/path_data.h"
#include "platform/qt_types.h"
#include "ui/undo_history.h"
#include "platform/view_path.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/outline_generation.h"
#include "ui/outline_painting.h"
#include "ui/view_input.h"

namespace {

using namespace pathedit;
using namespace pathedit::bench;

constexpr qint64 kFirstPaintTimeoutMs = 5000;

enum Outline { kTolvan, kText, kOutlines };
const char* const kOutlineNames[kOutlines] = {"TOLVAN", "Text65536"};
constexpr std::array<QSize, 2> kSizes = {kSmallClient, kLargeClient};

std::string sizeName(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }
const char* editName(bool edit) { return edit ? "EditOn" : "EditOff"; }

// Everything the frame benchmarks draw from, made once the application exists.
struct Fixture {
    std::unique_ptr<TForm1> form;  // never shown: its canvas generates and paints
    std::array<std::unique_ptr<EditorState>, kOutlines> outlines = {std::make_unique<EditorState>(),
                                                                   std::make_unique<EditorState>()};
    // [outline][size]
    std::optional<BaselineFrame> baselines[kOutlines][kSizes.size()];
    std::optional<FloorFrame> floors[kOutlines][kSizes.size()];
    std::array<QImage, kSizes.size()> images = {MakeFrameImage(kSizes[0]), MakeFrameImage(kSizes[1])};
    FrameImage frame;  // the zoom steps', banded as the window draws them
};

std::string caseName(int outline, std::size_t size, bool edit)
{
    return std::string(kOutlineNames[outline]) + "/" + sizeName(kSizes[size]) + "/" + editName(edit);
}

benchmark::TimeUnit unitFor(int outline) { return outline == kText ? benchmark::kMillisecond : benchmark::kMicrosecond; }

void registerFrames(Fixture& f)
{
    for (int o = 0; o < kOutlines; ++o) {
        for (std::size_t z = 0; z < kSizes.size(); ++z) {
            for (const bool edit : {false, true}) {
                const std::string prefix = "Frame/" + caseName(o, z, edit) + "/";
                benchmark::RegisterBenchmark((prefix + "Ours").c_str(), [&f, o, z, edit](benchmark::State& st) {
                    EditorState& s = *f.outlines[o];
                    s.FIsEdit = edit;
                    for (auto _ : st) {
                        PaintLikeWindow(f.images[z], f.form->Canvas, f.form->Color, s);
                        benchmark::DoNotOptimize(f.images[z].constBits());
                    }
                })->Unit(unitFor(o));
                benchmark::RegisterBenchmark((prefix + "Floor").c_str(), [&f, o, z, edit](benchmark::State& st) {
                    for (auto _ : st) {
                        f.floors[o][z]->draw(f.images[z], edit);
                        benchmark::DoNotOptimize(f.images[z].constBits());
                    }
                })->Unit(unitFor(o));
                benchmark::RegisterBenchmark((prefix + "Baseline").c_str(), [&f, o, z, edit](benchmark::State& st) {
                    for (auto _ : st) {
                        f.baselines[o][z]->draw(f.images[z], edit);
                        benchmark::DoNotOptimize(f.images[z].constBits());
                    }
                })->Unit(unitFor(o));
            }
        }
    }
}

// A zoom step of the page at 1920 x 1080 as the window draws it in edit mode,
// in bands on the machine's threads: from the fitted view one step in and
// back (the scale before is kept), and through four scales in turn (each
// made again), against a whole repaint at the same view.
void registerZoom(Fixture& f)
{
    FrameImage& frame = f.frame;
    auto views = [&f] {
        EditorState& s = *f.outlines[kText];
        TRect bounds;
        OutlineBounds(s.FPointArray, UsablePointCount(s), bounds);
        const TView fitted = FitView(bounds, {0, 29, kLargeClient.width(), kLargeClient.height()}, 16);
        return std::pair{fitted, ZoomedAbout(fitted, fitted.ZoomStep + 1, kLargeClient.width() / 2,
                                             kLargeClient.height() / 2)};
    };
    benchmark::RegisterBenchmark("Zoom/Text65536/1920x1080/Step", [&f, views, &frame](benchmark::State& st) {
        EditorState& s = *f.outlines[kText];
        s.FIsEdit = true;
        const auto [fitted, closer] = views();
        bool in = false;
        for (auto _ : st) {
            in = !in;
            s.FView = in ? closer : fitted;
            PaintBandedLikeWindow(frame, kLargeClient, f.form->Canvas, f.form->Color, s, frame.runner().threads());
        }
        s.FView = {};
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    // Four scales in turn: each step goes to one whose paths are not kept.
    benchmark::RegisterBenchmark("Zoom/Text65536/1920x1080/StepToAScaleNotKept", [&f, views, &frame](benchmark::State& st) {
        EditorState& s = *f.outlines[kText];
        s.FIsEdit = true;
        const TView fitted = views().first;
        int k = 0;
        for (auto _ : st) {
            k = (k + 1) % 4;
            s.FView = ZoomedAbout(fitted, fitted.ZoomStep + k, kLargeClient.width() / 2, kLargeClient.height() / 2);
            PaintBandedLikeWindow(frame, kLargeClient, f.form->Canvas, f.form->Color, s, frame.runner().threads());
        }
        s.FView = {};
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Zoom/Text65536/1920x1080/Repaint", [&f, views, &frame](benchmark::State& st) {
        EditorState& s = *f.outlines[kText];
        s.FIsEdit = true;
        s.FView = views().first;
        for (auto _ : st)
            PaintBandedLikeWindow(frame, kLargeClient, f.form->Canvas, f.form->Color, s, frame.runner().threads());
        s.FView = {};
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Where our frame's time goes in the form's client area: each step alone, as
// StrokeAndFillPath and the squares take it, next to a stroke figure by figure
// and the baseline's one stroke of the whole path.
void registerSteps(Fixture& f)
{
    const QPen pen = OutlinePen();
    const QRect client(QPoint(0, 0), kSmallClient);
    QImage& image = f.images[0];
    for (int o = 0; o < kOutlines; ++o) {
        const std::string prefix = std::string("Steps/") + kOutlineNames[o] + "/";
        auto figures = [&f, o, client] {
            const EditorState& s = *f.outlines[o];
            return FiguresForView(s.FPointArray, s.FPointKindArray, UsablePointCount(s), true, client, OutlineReach());
        };
        auto whole = [figures] {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            for (const QPainterPath& p : figures()) path.addPath(p);
            return path;
        };
        benchmark::RegisterBenchmark((prefix + "Erase").c_str(), [&f, &image](benchmark::State& st) {
            for (auto _ : st) {
                QPainter painter(&image);
                painter.fillRect(image.rect(), ToQColor(f.form->Color));
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "RecordPath").c_str(), [&f, o](benchmark::State& st) {
            const EditorState& s = *f.outlines[o];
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
        benchmark::RegisterBenchmark((prefix + "FillWholePath").c_str(), [&image, whole](benchmark::State& st) {
            const QPainterPath path = whole();
            for (auto _ : st) {
                QPainter painter(&image);
                painter.fillPath(path, ToQColor(kOutlineFill));
            }
        })->Unit(benchmark::kMicrosecond);
        auto groups = [&f, o, client] {
            const EditorState& s = *f.outlines[o];
            return FigureGroupsForView(s.FPointArray, s.FPointKindArray, UsablePointCount(s), true, client,
                                       OutlineReach());
        };
        benchmark::RegisterBenchmark((prefix + "FigureGroupsForView").c_str(), [groups](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(groups());
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "FillByGroup").c_str(), [&image, groups](benchmark::State& st) {
            const std::vector<QPainterPath> each = groups();
            for (auto _ : st) {
                QPainter painter(&image);
                for (const QPainterPath& g : each) painter.fillPath(g, ToQColor(kOutlineFill));
            }
            st.counters["groups"] = static_cast<double>(each.size());
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "StrokeByGroup").c_str(), [&image, groups, pen](benchmark::State& st) {
            const std::vector<QPainterPath> each = groups();
            for (auto _ : st) {
                QPainter painter(&image);
                for (const QPainterPath& g : each) painter.strokePath(g, pen);
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "StrokeByFigure").c_str(), [&image, figures, pen](benchmark::State& st) {
            const std::vector<QPainterPath> each = figures();
            for (auto _ : st) {
                QPainter painter(&image);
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
        benchmark::RegisterBenchmark((prefix + "StrokeWholePath").c_str(), [&image, whole, pen](benchmark::State& st) {
            const QPainterPath path = whole();
            for (auto _ : st) {
                QPainter painter(&image);
                painter.strokePath(path, pen);
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "Squares/Ours").c_str(), [&f, &image, o](benchmark::State& st) {
            const EditorState& s = *f.outlines[o];
            const std::int32_t n = UsablePointCount(s);
            TCanvas& canvas = f.form->Canvas;
            for (auto _ : st) {
                QPainter painter(&image);
                TCanvas::PaintScope scope(canvas, painter);
                canvas.Brush.Color = clBlack;
                for (std::int32_t i = 0; i < n; ++i) canvas.FillRect(InflatedRect(s.FPointArray[i], s.FGrabSize));
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "Squares/Baseline").c_str(), [&f, &image, o](benchmark::State& st) {
            // The baseline frame with edit on, less the same frame with edit off.
            const BaselineFrame& b = *f.baselines[o][0];
            QPainter painter(&image);
            for (auto _ : st) b.drawSquares(painter);
        })->Unit(benchmark::kMicrosecond);
    }
}

// A bare window of the form's client size with the two buttons, painting the
// baseline frame: what the real window's whole repaint is measured against.
class BaselineWindow : public QWidget {
public:
    BaselineWindow(const BaselineFrame& frame, const QFont& captionFont) : frame_(frame)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kSmallClient);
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

// Watches a window's paint events: whether one came, and the area of the last.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            last = static_cast<QPaintEvent*>(e)->rect();
            lastRegion = static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    int paints = 0;
    QRect last;
    QRegion lastRegion;
};

bool showUntilPainted(QWidget& window)
{
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (watch.paints == 0 && timer.elapsed() < kFirstPaintTimeoutMs) QCoreApplication::processEvents();
    window.removeEventFilter(&watch);
    return watch.paints > 0;
}

// One request and its reply: the server has handled everything sent before.
void serverRoundTrip()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (c) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The whole repaint: painted, then on the server.
void repaintOnServer(QWidget& window)
{
    window.repaint();
    serverRoundTrip();
}

// Between timed calls: Qt's X11 backing store waits for the server (a round
// trip) before it paints over an area its last shared-memory put may still be
// reading, not knowing that our round trip confirmed that put already. Taken
// here, untimed, each timed repaint counts one round trip: the one that
// shows its own frame on the server, as in a running window.
void settleBackingStore(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (!store) return;
    store->beginPaint(QRegion(window.rect()));
    store->endPaint();
}

// Google Benchmark's loop over `repaint`, each followed, untimed, by the
// backing store's wait that settleBackingStore takes.
template <class Repaint>
void timeOnServer(benchmark::State& st, QWidget& window, Repaint&& repaint)
{
    for (auto _ : st) {
        repaint();
        st.PauseTiming();
        settleBackingStore(window);
        st.ResumeTiming();
    }
}

// The real window and the bare one, shown on the X server, kept for the run;
// the real one is set up for one case at a time.
struct X11Windows {
    std::unique_ptr<TForm1> ours;
    std::unique_ptr<BaselineWindow> baseline;
    bool ready = false;
    int outline = -1;
    QSize size;
    TPoint home;           // the dragged point where the view shows it
    bool away = false;     // it is at home + kStepOffset; the pan or zoom step is the second of its pair
    TView fitted, closer;  // the zoom step's two views
    QRect stepArea;        // what the last checked drag step repainted
};

// 800%: the zoom step of a scale of 8.
constexpr std::int32_t kZoom800 = 6;

// A drag step moves the point this far from where it was, and back.
constexpr TPoint kStepOffset{9, 7};

void setEdit(X11Windows& w, bool edit)
{
    if (w.ours->Editor().FIsEdit != edit) w.ours->Button2Click();
    w.baseline->edit = edit;
}

// The real window at `size` with `outline`, edit on, at the start view or
// at `zoomStep` with the point nearest the middle in the middle, and a drag
// of that point under way: of that point alone, or with `all` of every point,
// selected by Ctrl+A and grabbed by that one.
void prepareDrag(X11Windows& w, const Fixture& f, int outline, QSize size, bool all = false,
                 std::optional<std::int32_t> zoomStep = {})
{
    TForm1& form = *w.ours;
    form.FormMouseUp(&form, mbLeft, {}, 0, 0);
    const bool changed = w.size != size || w.outline != outline;
    if (w.size != size) {
        form.resize(size);
        w.size = size;
    }
    if (w.outline != outline) {
        const EditorState& s = *f.outlines[outline];
        StoreOutline(form.EditorForTesting(), s.FPointCount, s.FPointArray, s.FPointKindArray);
        form.Invalidate();
        w.outline = outline;
    }
    setEdit(w, true);
    if (all) {
        form.SelectAll();
    } else {
        form.Deselect();
    }
    // Until the server has the new size and the window has painted for it.
    QElapsedTimer settle;
    settle.start();
    while (changed && settle.elapsed() < kFirstPaintTimeoutMs && (settle.elapsed() < 200 || form.size() != size))
        QCoreApplication::processEvents();
    const std::int32_t picked = MiddlePoint(form.Editor(), size);
    TView view;
    if (zoomStep) {
        const TPoint p = form.Editor().FPointArray[picked];
        const double scale = ViewScale(*zoomStep);
        view = {*zoomStep, size.width() / 2 - static_cast<std::int64_t>(ScaledCoordinate(p.X, scale)),
                size.height() / 2 - static_cast<std::int64_t>(ScaledCoordinate(p.Y, scale))};
    }
    form.SetView(view);
    const ScreenPoint at = ToScreen(view, form.Editor().FPointArray[picked]);
    w.home = {static_cast<std::int32_t>(at.X), static_cast<std::int32_t>(at.Y)};
    w.away = false;
    form.FormMouseDown(&form, mbLeft, {}, w.home.X, w.home.Y);
    repaintOnServer(form);
}

// A drag step as the window takes it: the move handler, then the repaint Qt
// runs for the request it makes, the copy to the server and a round trip; as
// with the whole repaint, without the rest of an event loop's round.
void dragStep(X11Windows& w)
{
    w.away = !w.away;
    const TPoint to = w.away ? TPoint{w.home.X + kStepOffset.X, w.home.Y + kStepOffset.Y} : w.home;
    w.ours->FormMouseMove(w.ours.get(), {}, to.X, to.Y);
    QCoreApplication::sendPostedEvents(w.ours.get(), QEvent::UpdateRequest);
    serverRoundTrip();
}

// A wheel notch down, then one up, as the window takes it: the view moves,
// the backing store scrolls what it shows, the strip uncovered is painted,
// all of it goes to the server, and a round trip.
void panStep(X11Windows& w)
{
    w.away = !w.away;
    TForm1& form = *w.ours;
    form.SetView(PannedBy(form.Editor().FView, 0, w.away ? -kPanPerNotch : kPanPerNotch));
    QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
    serverRoundTrip();
}

// The window's whole outline fitted, with no drag, for the pan and zoom steps.
void prepareFit(X11Windows& w, const Fixture& f, int outline, QSize size)
{
    prepareDrag(w, f, outline, size);
    w.ours->FormMouseUp(w.ours.get(), mbLeft, {}, 0, 0);
    w.ours->FitToWindow();
    w.fitted = w.ours->Editor().FView;
    w.closer = ZoomedAbout(w.fitted, w.fitted.ZoomStep + 1, size.width() / 2, size.height() / 2);
    w.away = false;
    repaintOnServer(*w.ours);
}

// A zoom step in from the fitted view, then one back out to it.
void zoomStep(X11Windows& w)
{
    w.away = !w.away;
    w.ours->SetView(w.away ? w.closer : w.fitted);
    QCoreApplication::sendPostedEvents(w.ours.get(), QEvent::UpdateRequest);
    serverRoundTrip();
}

// One step under watch, after the window has painted what setting up the
// case left to paint: it must repaint once, and its area is reported.
bool checkDragStep(X11Windows& w)
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 100) QCoreApplication::processEvents();
    dragStep(w);
    PaintWatch watch;
    w.ours->installEventFilter(&watch);
    dragStep(w);
    w.ours->removeEventFilter(&watch);
    w.stepArea = watch.last;
    return watch.paints == 1;
}

void registerX11(X11Windows& w, const Fixture& f)
{
    for (const bool edit : {false, true}) {
        const std::string prefix = "X11Repaint/TOLVAN/" + sizeName(kSmallClient) + "/" + editName(edit) + "/";
        const std::pair<const char*, QWidget*> routes[] = {{"Ours", w.ours.get()}, {"Baseline", w.baseline.get()}};
        for (const auto& [route, window] : routes) {
            benchmark::RegisterBenchmark((prefix + route).c_str(), [&w, &f, edit, window](benchmark::State& st) {
                prepareDrag(w, f, kTolvan, kSmallClient);
                w.ours->FormMouseUp(w.ours.get(), mbLeft, {}, 0, 0);
                setEdit(w, edit);
                timeOnServer(st, *window, [&] { repaintOnServer(*window); });
            })->Unit(benchmark::kMicrosecond)->UseRealTime();
        }
    }
    for (int o = 0; o < kOutlines; ++o) {
        for (const QSize size : kSizes) {
            const std::string prefix = std::string("X11Drag/") + kOutlineNames[o] + "/" + sizeName(size) + "/";
            benchmark::RegisterBenchmark((prefix + "WholeRepaint").c_str(), [&w, &f, o, size](benchmark::State& st) {
                prepareDrag(w, f, o, size);
                timeOnServer(st, *w.ours, [&] { repaintOnServer(*w.ours); });
            })->Unit(unitFor(o))->UseRealTime();
            benchmark::RegisterBenchmark((prefix + "DragStep").c_str(), [&w, &f, o, size](benchmark::State& st) {
                prepareDrag(w, f, o, size);
                timeOnServer(st, *w.ours, [&] { dragStep(w); });
            })->Unit(benchmark::kMicrosecond)->UseRealTime();
        }
    }
    // Every point of the page selected and dragged, against a whole repaint
    // of the same window with every point selected.
    const std::string prefix = std::string("X11DragAll/") + kOutlineNames[kText] + "/" + sizeName(kLargeClient) + "/";
    benchmark::RegisterBenchmark((prefix + "WholeRepaint").c_str(), [&w, &f](benchmark::State& st) {
        prepareDrag(w, f, kText, kLargeClient, true);
        timeOnServer(st, *w.ours, [&] { repaintOnServer(*w.ours); });
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark((prefix + "DragStep").c_str(), [&w, &f](benchmark::State& st) {
        prepareDrag(w, f, kText, kLargeClient, true);
        timeOnServer(st, *w.ours, [&] { dragStep(w); });
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    const std::string viewPrefix = "X11View/Text65536/" + sizeName(kLargeClient) + "/";
    benchmark::RegisterBenchmark((viewPrefix + "PanStep").c_str(), [&w, &f](benchmark::State& st) {
        prepareFit(w, f, kText, kLargeClient);
        w.ours->SetView({});
        timeOnServer(st, *w.ours, [&] { panStep(w); });
    })->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark((viewPrefix + "ZoomStepAtFit").c_str(), [&w, &f](benchmark::State& st) {
        prepareFit(w, f, kText, kLargeClient);
        timeOnServer(st, *w.ours, [&] { zoomStep(w); });
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark((viewPrefix + "DragStepAt800").c_str(), [&w, &f](benchmark::State& st) {
        prepareDrag(w, f, kText, kLargeClient, false, kZoom800);
        timeOnServer(st, *w.ours, [&] { dragStep(w); });
    })->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark((viewPrefix + "WholeRepaintAt800").c_str(), [&w, &f](benchmark::State& st) {
        prepareDrag(w, f, kText, kLargeClient, false, kZoom800);
        timeOnServer(st, *w.ours, [&] { repaintOnServer(*w.ours); });
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

void registerGeneration()
{
    benchmark::RegisterBenchmark("Generate/TForm1::Button1Click", [](benchmark::State& st) {
        TForm1 form;  // not shown: the click's repaint request stays pending
        for (auto _ : st) form.Button1Click();
        st.counters["points"] = form.Editor().FPointCount;
    })->Unit(benchmark::kMicrosecond);
}

// The figures of pairs timed one by one.
PairedFigures pairsFrom(const std::vector<double>& mw, const std::vector<double>& rw, const std::vector<double>& mc,
                        const std::vector<double>& rc)
{
    std::vector<double> ratioWall, ratioCpu;
    for (std::size_t i = 0; i < mw.size() && i < rw.size(); ++i) {
        ratioWall.push_back(rw[i] > 0 ? mw[i] / rw[i] : 0);
        ratioCpu.push_back(rc[i] > 0 ? mc[i] / rc[i] : 0);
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

// A step that changes the view against a whole repaint at the view it goes
// to, pair by pair: the step from `toStart`'s view, the repaint at
// `toTarget`'s, the order swapped every pair; the views are set (and painted)
// untimed, with `settle` after every call.
PairedFigures stepAgainstRepaint(const std::function<void()>& toStart, const std::function<void()>& toTarget,
                                 const std::function<void()>& step, const std::function<void()>& repaint,
                                 double budget, const std::function<void()>& settle)
{
    constexpr std::size_t kMinPairs = 15;
    std::vector<double> mw, rw, mc, rc;
    auto timed = [&settle](const std::function<void()>& run, std::vector<double>& wall, std::vector<double>& cpu) {
        const double w = wallSeconds(), c = processCpuSeconds();
        run();
        cpu.push_back(processCpuSeconds() - c);
        wall.push_back(wallSeconds() - w);
        settle();
    };
    auto untimed = [&settle](const std::function<void()>& run) {
        run();
        settle();
    };
    const double end = wallSeconds() + budget;
    while (wallSeconds() < end || mw.size() < kMinPairs) {
        if (mw.size() % 2 == 0) {
            untimed(toStart);
            timed(step, mw, mc);
            timed(repaint, rw, rc);
        } else {
            untimed(toTarget);
            timed(repaint, rw, rc);
            untimed(toStart);
            timed(step, mw, mc);
        }
    }
    return pairsFrom(mw, rw, mc, rc);
}

// Our frame, its floor and the baseline must be the same picture, or the ratios mean nothing.
bool comparePictures(Fixture& f)
{
    bool same = true;
    for (int o = 0; o < kOutlines; ++o) {
        for (std::size_t z = 0; z < kSizes.size(); ++z) {
            for (const bool edit : {false, true}) {
                EditorState& s = *f.outlines[o];
                s.FIsEdit = edit;
                QImage ours = MakeFrameImage(kSizes[z]);
                QImage baseline = MakeFrameImage(kSizes[z]);
                QImage floor = MakeFrameImage(kSizes[z]);
                PaintLikeWindow(ours, f.form->Canvas, f.form->Color, s);
                f.baselines[o][z]->draw(baseline, edit);
                f.floors[o][z]->draw(floor, edit);
                const std::string verdict = CompareImages(ours, floor);
                const std::string baselineVerdict = CompareImages(baseline, floor);
                std::printf("pixels, %-9s %-9s %-7s ours vs floor: %s; baseline vs floor: %s\n", kOutlineNames[o],
                            sizeName(kSizes[z]).c_str(), editName(edit), verdict.c_str(), baselineVerdict.c_str());
                if (verdict == "identical" && baselineVerdict == "identical") continue;
                same = false;
                const QString stem = QDir::temp().filePath(QStringLiteral("pathedit_bench_%1_%2_%3_")
                                                               .arg(kOutlineNames[o])
                                                               .arg(QString::fromStdString(sizeName(kSizes[z])))
                                                               .arg(editName(edit)));
                ours.save(stem + QStringLiteral("ours.png"));
                baseline.save(stem + QStringLiteral("baseline.png"));
                floor.save(stem + QStringLiteral("floor.png"));
                std::printf("  saved as %s{ours,baseline,floor}.png\n", qPrintable(stem));
            }
        }
    }
    return same;
}

// Heap bytes in use, as the allocator counts them.
std::size_t heapInUse() { return mallinfo2().uordblks; }

// What undo keeps for a full store: the first replacement (the outline
// before it and after it), a next one (which shares the one between), and a
// drag step.
void printUndoCosts()
{
    auto store = std::make_unique<EditorState>();
    InitEditorState(*store);
    store->FPointCount = kPointCapacity;
    for (std::int32_t i = 0; i < kPointCapacity; ++i) {
        store->FPointArray[i] = {i % 600, i / 600};
        store->FPointKindArray[i] = i % 4 == 0 ? PT_MOVETO : PT_LINETO;
    }
    store->FStartFlag = false;
    UndoHistory history(*store);
    auto replace = [&] {
        const std::size_t before = heapInUse();
        auto outline = history.beforeReplacement();
        store->FPointArray[0].X += 1;
        history.pushReplacement(QStringLiteral("Generate"), std::move(outline));
        return heapInUse() - before;
    };
    const std::size_t first = replace(), next = replace();
    // Many, so that what the allocator keeps cached for reuse does not hide them.
    constexpr int kMoves = 100;
    const std::size_t beforeMoves = heapInUse();
    for (int i = 0; i < kMoves; ++i) history.pushMove({17, {i, 0}, {i + 1, 0}});
    const std::size_t move = (heapInUse() - beforeMoves) / kMoves;
    std::printf("undo, a %d-point store: the first replacement keeps %.1f KiB of heap, each next one %.1f KiB, "
                "a drag step %zu B; the 64 MiB budget holds %zu replacements\n",
                kPointCapacity, first / 1024.0, next / 1024.0, move,
                (UndoHistory::kByteLimit - first) / std::max<std::size_t>(next, 1) + 1);
}

constexpr double kFrameFloorGoal = 1.06;
// The page of text at 1920 x 1080, its figures' paths kept between repaints.
constexpr double kPageFrameFloorGoal = 1.02;
// A whole frame in 4 bands on 4 threads against one thread, on 4 cores or more.
constexpr int kBandsMeasured = 4;
constexpr double kBandsGoal = 0.40;
// At the page of text, 1920 x 1080: a pan step, a zoom step at fit and a drag
// step at 800%, each against a whole repaint at the same view.
constexpr double kPanGoal = 0.25;
constexpr double kZoomGoal = 1.05;
constexpr double kZoomedDragGoal = 0.25;
// Drag step / whole repaint, 1920 x 1080: the page of text, TOLVAN.
constexpr double kTextDragGoal = 0.10;
constexpr double kTolvanDragGoal = 0.25;
// A drag of every point of the page selected / a whole repaint with them selected.
constexpr double kDragAllGoal = 1.25;

}  // namespace

int main(int argc, char** argv)
{
    if (!StartBenchmarks(argc, argv)) return EXIT_FAILURE;

    // As main does; the program's own font folder sits next to its binary,
    // ours is in the build tree.
    TApplication application;
    application.Initialize();
    if (!LoadBenchFont("pathedit_bench")) return EXIT_FAILURE;

    Fixture f;
    f.form = std::make_unique<TForm1>();
    for (auto& s : f.outlines) InitEditorState(*s);
    GenerateOutline(f.form->Canvas, *f.outlines[kTolvan]);
    const GenerationResult page = GenerateOutline(f.form->Canvas, *f.outlines[kText], TextPage());
    for (int o = 0; o < kOutlines; ++o) {
        if (UsablePointCount(*f.outlines[o]) < 2 || !HasWholeClosedFigures(*f.outlines[o])) {
            std::fprintf(stderr, "pathedit_bench: the %s outline has %d points, not whole closed figures\n",
                         kOutlineNames[o], f.outlines[o]->FPointCount);
            return EXIT_FAILURE;
        }
        for (std::size_t z = 0; z < kSizes.size(); ++z) {
            f.baselines[o][z].emplace(*f.outlines[o], ToQColor(f.form->Color), kSizes[z]);
            f.floors[o][z].emplace(*f.outlines[o], ToQColor(f.form->Color), kSizes[z]);
        }
    }

    std::printf("cores: %d; whole repaints of large outlines are drawn in %d bands, one thread each\n",
                QThread::idealThreadCount(), BandThreads());
    std::printf("platform %s; TOLVAN: %d points; text page: %d lines of %d pt %s, %d points recorded, the store keeps %d\n",
                qPrintable(QGuiApplication::platformName()), f.outlines[kTolvan]->FPointCount,
                static_cast<int>(TextPage().text.count(QLatin1Char('\n')) + 1), TextPage().points,
                qPrintable(TextPage().family), page.recorded, page.kept);
    std::printf("ours: the window's repaint as it runs (erase, then FormPaint through the canvas and device context)\n"
                "floor: our repaint's Qt calls alone, its paths and squares made beforehand: the least ours can cost.\n"
                "baseline: hand-written QPainter, path of the visible figures and the squares built once, one fill,\n"
                "          one stroke, one drawRects; same pen, fill rule and pixels. Lower is better.\n");
    const bool samePixels = comparePictures(f);
    printUndoCosts();

    X11Windows x11;
    if (onX11()) {
        x11.ours = std::make_unique<TForm1>();
        x11.baseline = std::make_unique<BaselineWindow>(*f.baselines[kTolvan][0], x11.ours->font());
        // Side by side on the screen, neither covering the other at either size.
        x11.ours->move(0, 0);
        x11.baseline->move(0, kLargeClient.height() + 20);
        x11.ready = showUntilPainted(*x11.ours) && showUntilPainted(*x11.baseline);
        if (x11.ready) {
            for (int o = 0; o < kOutlines && x11.ready; ++o) {
                for (const QSize size : kSizes) {
                    prepareDrag(x11, f, o, size);
                    const bool once = checkDragStep(x11);
                    std::printf("X11 drag step, %s %s: %s %dx%d px at %d,%d\n", kOutlineNames[o], sizeName(size).c_str(),
                                once ? "repaints" : "did not repaint once, but", x11.stepArea.width(),
                                x11.stepArea.height(), x11.stepArea.x(), x11.stepArea.y());
                    x11.ready = x11.ready && once;
                }
            }
            prepareDrag(x11, f, kText, kLargeClient, true);
            const bool once = checkDragStep(x11);
            std::printf("X11 drag step of all %zu points selected, %s %s: %s %dx%d px at %d,%d\n",
                        x11.ours->Selected().indices.size(), kOutlineNames[kText], sizeName(kLargeClient).c_str(),
                        once ? "repaints" : "did not repaint once, but", x11.stepArea.width(), x11.stepArea.height(),
                        x11.stepArea.x(), x11.stepArea.y());
            x11.ready = x11.ready && once;
        }
        if (x11.ready) {
            // A pan step paints once: the strip it uncovers and where the buttons were.
            prepareFit(x11, f, kText, kLargeClient);
            x11.ours->SetView({});
            repaintOnServer(*x11.ours);
            PaintWatch watch;
            x11.ours->installEventFilter(&watch);
            panStep(x11);
            x11.ours->removeEventFilter(&watch);
            std::int64_t area = 0;
            for (const QRect& r : watch.lastRegion) area += std::int64_t{r.width()} * r.height();
            std::printf("X11 pan step, Text65536 1920x1080: %d paint(s) of %d rectangles, %lld px in all\n",
                        watch.paints, static_cast<int>(watch.lastRegion.rectCount()), static_cast<long long>(area));
            panStep(x11);
            x11.ready = watch.paints == 1;
        }
        if (!x11.ready) std::printf("X11: the windows did not paint as expected; the X11 figures are left out\n");
    }
    std::fflush(stdout);

    registerFrames(f);
    if (x11.ready) registerX11(x11, f);
    registerSteps(f);
    registerZoom(f);
    registerGeneration();

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // PATHEDIT_BENCH_PAIRS=0 leaves them out, for profiling the benchmarks alone.
    if (qEnvironmentVariable("PATHEDIT_BENCH_PAIRS") == QLatin1String("0")) return samePixels ? EXIT_SUCCESS : EXIT_FAILURE;
    // The goals' figures: alternating pairs, wall and CPU time side by side.
    std::ofstream summary;
    if (const char* path = std::getenv("PATHEDIT_BENCH_SUMMARY")) summary.open(path, std::ios::app);
    std::printf("\nalternating pairs, median (quartiles) of the ratio:\n");
    for (int o = 0; o < kOutlines; ++o) {
        for (std::size_t z = 0; z < kSizes.size(); ++z) {
            for (const bool edit : {false, true}) {
                EditorState& s = *f.outlines[o];
                s.FIsEdit = edit;
                const double budget = o == kText ? (z == 0 ? 2.5 : 4.0) : (z == 0 ? 1.0 : 2.0);
                const PairedFigures p = alternate(
                    [&] { PaintLikeWindow(f.images[z], f.form->Canvas, f.form->Color, s); },
                    [&] { f.floors[o][z]->draw(f.images[z], edit); }, budget);
                const std::string figure = std::string("whole frame / floor, ") + kOutlineNames[o] + " " +
                                           sizeName(kSizes[z]) + ", edit " + (edit ? "on" : "off");
                printPairs(figure, p);
                const double goal = o == kText && z == 1 ? kPageFrameFloorGoal : kFrameFloorGoal;
                if (summary) summaryRows(summary, figure, p, goal, samePixels);
            }
        }
    }
    {
        // The same frame drawn in bands on several threads, against one.
        FrameImage banded(kBandsMeasured), single(1);
        EditorState& s = *f.outlines[kText];
        for (const bool edit : {false, true}) {
            s.FIsEdit = edit;
            PaintBandedLikeWindow(banded, kLargeClient, f.form->Canvas, f.form->Color, s, kBandsMeasured);
            PaintBandedLikeWindow(single, kLargeClient, f.form->Canvas, f.form->Color, s, 1);
            const std::string verdict = CompareImages(banded.image(), single.image());
            std::printf("pixels, Text65536 1920x1080 %s, %d bands vs one thread: %s\n", editName(edit), kBandsMeasured,
                        verdict.c_str());
            const PairedFigures p = alternate(
                [&] { PaintBandedLikeWindow(banded, kLargeClient, f.form->Canvas, f.form->Color, s, kBandsMeasured); },
                [&] { PaintBandedLikeWindow(single, kLargeClient, f.form->Canvas, f.form->Color, s, 1); }, 3.0);
            const std::string figure = "whole frame, " + std::to_string(kBandsMeasured) +
                                       " threads / one thread, Text65536 1920x1080, edit " + (edit ? "on" : "off");
            printPairs(figure, p);
            // The goal holds where there are the cores to run the bands side by side.
            const bool enoughCores = QThread::idealThreadCount() >= kBandsMeasured;
            if (summary) summaryRows(summary, figure, p, enoughCores ? kBandsGoal : 0, samePixels && verdict == "identical");
        }
    }
    if (x11.ready) {
        for (const bool edit : {false, true}) {
            prepareDrag(x11, f, kTolvan, kSmallClient);
            x11.ours->FormMouseUp(x11.ours.get(), mbLeft, {}, 0, 0);
            setEdit(x11, edit);
            const PairedFigures p = alternate([&] { repaintOnServer(*x11.ours); },
                                              [&] { repaintOnServer(*x11.baseline); }, 1.5, [&] {
                                                  settleBackingStore(*x11.ours);
                                                  settleBackingStore(*x11.baseline);
                                              });
            const std::string figure =
                std::string("X11 whole repaint / bare window, TOLVAN 655x409, edit ") + (edit ? "on" : "off");
            printPairs(figure, p);
            if (summary) summaryRows(summary, figure, p, 0, samePixels);
        }
        for (int o = 0; o < kOutlines; ++o) {
            for (const QSize size : kSizes) {
                prepareDrag(x11, f, o, size);
                const PairedFigures p =
                    alternate([&] { dragStep(x11); }, [&] { repaintOnServer(*x11.ours); }, o == kText ? 3.0 : 1.5,
                              [&] { settleBackingStore(*x11.ours); });
                const std::string figure =
                    std::string("X11 drag step / whole repaint, ") + kOutlineNames[o] + " " + sizeName(size);
                printPairs(figure, p);
                const double goal = size == kLargeClient ? (o == kText ? kTextDragGoal : kTolvanDragGoal) : 0;
                if (summary) summaryRows(summary, figure, p, goal, samePixels);
            }
        }
        {
            prepareFit(x11, f, kText, kLargeClient);
            x11.ours->SetView({});
            repaintOnServer(*x11.ours);
            const PairedFigures p = alternate([&] { panStep(x11); }, [&] { repaintOnServer(*x11.ours); }, 3.0,
                                              [&] { settleBackingStore(*x11.ours); });
            const std::string figure = "X11 pan step (a wheel notch) / whole repaint, Text65536 1920x1080";
            printPairs(figure, p);
            if (summary) summaryRows(summary, figure, p, kPanGoal, samePixels);
        }
        {
            // From one step closer back to the fitted view, against a whole
            // repaint at the fitted view; the closer view's paths are the
            // ones kept from before, as when zooming in and out.
            prepareFit(x11, f, kText, kLargeClient);
            auto show = [&](const TView& v) {
                return [&x11, v] {
                    x11.ours->SetView(v);
                    QCoreApplication::sendPostedEvents(x11.ours.get(), QEvent::UpdateRequest);
                    serverRoundTrip();
                };
            };
            const PairedFigures p = stepAgainstRepaint(show(x11.closer), show(x11.fitted), show(x11.fitted),
                                                       [&] { repaintOnServer(*x11.ours); }, 4.0,
                                                       [&] { settleBackingStore(*x11.ours); });
            const std::string figure = "X11 zoom step at fit / whole repaint at the same view, Text65536 1920x1080";
            printPairs(figure, p);
            if (summary) summaryRows(summary, figure, p, kZoomGoal, samePixels);
        }
        {
            // The same, zooming out to the fitted view from four steps in
            // through three in between: the fitted view's paths are not kept.
            prepareFit(x11, f, kText, kLargeClient);
            auto show = [&](const TView& v) {
                x11.ours->SetView(v);
                QCoreApplication::sendPostedEvents(x11.ours.get(), QEvent::UpdateRequest);
                serverRoundTrip();
            };
            auto closer = [&](int k) {
                return ZoomedAbout(x11.fitted, x11.fitted.ZoomStep + k, kLargeClient.width() / 2,
                                   kLargeClient.height() / 2);
            };
            const PairedFigures p = stepAgainstRepaint(
                [&] {
                    for (int k = 3; k >= 1; --k) show(closer(k));
                },
                [&] { show(x11.fitted); }, [&] { show(x11.fitted); }, [&] { repaintOnServer(*x11.ours); }, 4.0,
                [&] { settleBackingStore(*x11.ours); });
            const std::string figure =
                "X11 zoom step to fit, its paths not kept / whole repaint at the same view, Text65536 1920x1080";
            printPairs(figure, p);
            if (summary) summaryRows(summary, figure, p, 0, samePixels);
        }
        {
            prepareDrag(x11, f, kText, kLargeClient, false, kZoom800);
            const PairedFigures p = alternate([&] { dragStep(x11); }, [&] { repaintOnServer(*x11.ours); }, 3.0,
                                              [&] { settleBackingStore(*x11.ours); });
            const std::string figure = "X11 drag step at 800% / whole repaint at 800%, Text65536 1920x1080";
            printPairs(figure, p);
            if (summary) summaryRows(summary, figure, p, kZoomedDragGoal, samePixels);
        }
        prepareDrag(x11, f, kText, kLargeClient, true);
        const PairedFigures p = alternate([&] { dragStep(x11); }, [&] { repaintOnServer(*x11.ours); }, 4.0,
                                          [&] { settleBackingStore(*x11.ours); });
        const std::string figure = "X11 drag of all " + std::to_string(x11.ours->Selected().indices.size()) +
                                   " points / whole repaint, " + kOutlineNames[kText] + " " + sizeName(kLargeClient);
        printPairs(figure, p);
        if (summary) summaryRows(summary, figure, p, kDragAllGoal, samePixels);
    }
    return samePixels ? EXIT_SUCCESS : EXIT_FAILURE;
}
