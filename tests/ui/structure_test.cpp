// The structural edits through the window: each key one step named after
// it, undone with its selection; the menu's items enabled only where they
// apply; a double-click on the O's curve; refusals with a message; and the
// shapes kept: a split curve fills what it filled, a fitted join stays
// within a pixel of the arcs it replaces, and Remove Overlaps fills by the
// odd-even rule what the figures filled by the nonzero rule before.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/outline_figures.h"
#include "core/outline_snapshot.h"
#include "core/path_store.h"
#include "core/point_edits.h"
#include "core/segment_picking.h"
#include "core/store_edit.h"
#include "geometry/edit_geometry.h"
#include "geometry/module_loader.h"
#include "geometry/segments.h"
#include "tests/ui/edit_mode_window.h"
#include "ui/Unit1.h"

namespace {

using pathedit::EditorState;
using pathedit::OutlineSnapshot;
using Indices = std::vector<std::int32_t>;

/// The store as a painter path, every figure closed as painting closes it.
QPainterPath pathOf(const OutlineSnapshot& o, Qt::FillRule rule)
{
    QPainterPath path;
    path.setFillRule(rule);
    for (std::size_t i = 0; i < o.points.size(); ++i) {
        const QPointF p(o.points[i].X, o.points[i].Y);
        switch (o.kinds[i] & ~PT_CLOSEFIGURE) {
        case PT_MOVETO:
            path.closeSubpath();
            path.moveTo(p);
            break;
        case PT_LINETO:
            path.lineTo(p);
            break;
        default:
            path.cubicTo(p, QPointF(o.points[i + 1].X, o.points[i + 1].Y), QPointF(o.points[i + 2].X, o.points[i + 2].Y));
            i += 2;
            break;
        }
    }
    path.closeSubpath();
    return path;
}

/// Intersection over union of what `a` and `b` fill, each by its rule, on a
/// grid four times finer than the pixels over both their bounds.
double iou(const QPainterPath& a, const QPainterPath& b)
{
    constexpr int kScale = 4;
    const QRectF box = (a.boundingRect() | b.boundingRect()).adjusted(-2, -2, 2, 2);
    auto fill = [&](const QPainterPath& p) {
        QImage image(static_cast<int>(box.width() * kScale), static_cast<int>(box.height() * kScale),
                     QImage::Format_Grayscale8);
        image.fill(0);
        QPainter painter(&image);
        painter.scale(kScale, kScale);
        painter.translate(-box.topLeft());
        painter.fillPath(p, Qt::white);
        return image;
    };
    const QImage x = fill(a), y = fill(b);
    long both = 0, either = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int col = 0; col < x.width(); ++col) {
            both += p[col] && q[col];
            either += p[col] || q[col];
        }
    }
    return either == 0 ? 1.0 : double(both) / double(either);
}

/// A shown, active window with TOLVAN generated, in edit mode.
class Structure : public pathedit::EditModeWindow {
public:
    QString undoText() const { return form->Actions().undo->text().remove(QLatin1Char('&')); }
    void click(QPoint at, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(window, Qt::LeftButton, m, at); }
    /// Selects exactly these points with Shift+clicks, after Esc; each must be the one its click picks.
    void select(const Indices& points)
    {
        key(Qt::Key_Escape);
        for (std::int32_t i : points) click(pointAt(i), Qt::ShiftModifier);
        ASSERT_EQ(selected(), points);
    }
    /// Store index of the move-to of figure `n` (0: the T).
    std::int32_t figureStart(int n) const
    {
        int seen = -1;
        for (std::int32_t i = 0; i < s().FPointCount; ++i)
            if (s().FPointKindArray[i] == PT_MOVETO && ++seen == n) return i;
        return -1;
    }
    /// Puts an outline into the store as a new one, nothing selected.
    void load(const std::vector<TPoint>& points, const std::vector<std::uint8_t>& kinds)
    {
        key(Qt::Key_Escape);
        pathedit::StoreOutline(form->EditorForTesting(), static_cast<std::int32_t>(points.size()), points.data(),
                               kinds.data());
        form->Invalidate();
    }
    QMessageBox* message() const { return form->findChild<QMessageBox*>(QStringLiteral("structureMessage")); }
};

TEST_F(Structure, EachKeyIsOneStepNamedAfterItUndoneWithItsSelection)
{
    // The T: 0 (103,110) M, 1 .. 7 lines, 7 closing; the O's outer figure starts at 8.
    const std::int32_t o = figureStart(1);
    struct Case {
        const char* name;
        Indices select;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* step;
    };
    const Case cases[] = {
        {"Delete", {1}, Qt::Key_Delete, {}, "Delete"},
        {"Backspace", {1}, Qt::Key_Backspace, {}, "Delete"},
        {"Ctrl+Delete", {o + 3}, Qt::Key_Delete, Qt::ControlModifier, "Delete Without Keeping Shape"},
        {"Insert", {0, 1}, Qt::Key_Insert, {}, "Insert Point"},
        {"Shift+L", {o, o + 3}, Qt::Key_L, Qt::ShiftModifier, "Make Lines"},
        {"Shift+U", {0, 1}, Qt::Key_U, Qt::ShiftModifier, "Make Curves"},
        // Point 4 is 6 once the T's side from 3 is a curve.
        {"Shift+S", {6}, Qt::Key_S, Qt::ShiftModifier, "Smooth"},
        {"Ctrl+Shift+J", {2}, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier, "Open Figure"},
        {"Ctrl+Shift+R", {2}, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, "Reverse Direction"},
        {"Ctrl+Shift+Delete", {2}, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, "Delete Figure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key == Qt::Key_S) {
            // A smooth point needs a curve beside it: the T's corner 4 gets one first.
            select({3, 4});
            key(Qt::Key_U, Qt::ShiftModifier);
        }
        select(c.select);
        const OutlineSnapshot before = now();
        const Indices selectedBefore = selected();
        key(c.key, c.mods);
        EXPECT_FALSE(pathedit::HoldsSnapshot(s(), before)) << "the outline changed";
        EXPECT_TRUE(pathedit::IsValidStore(s()));
        EXPECT_EQ(undoText(), QStringLiteral("Undo %1").arg(QLatin1String(c.step)));
        const OutlineSnapshot after = now();
        const Indices selectedAfter = selected();
        form->Undo();
        EXPECT_TRUE(pathedit::HoldsSnapshot(s(), before));
        EXPECT_EQ(selected(), selectedBefore);
        form->Redo();
        EXPECT_TRUE(pathedit::HoldsSnapshot(s(), after));
        EXPECT_EQ(selected(), selectedAfter);
        form->Undo();
        if (c.key == Qt::Key_S) form->Undo();
    }
    // Closing a figure after opening it: Ctrl+J.
    select({2});
    key(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(undoText(), QStringLiteral("Undo Close Figure"));
    EXPECT_EQ(s().FPointKindArray[7], PT_LINETO | PT_CLOSEFIGURE);
}

TEST_F(Structure, TheMenuEnablesOnlyWhatApplies)
{
    const pathedit::FormActions& a = form->Actions();
    const std::vector<QAction*> pointActions = {a.deletePoints, a.deleteWithLines, a.insertPoint, a.makeLines,
                                                a.makeCurves,   a.smooth,          a.closeFigure, a.openFigure,
                                                a.reverseDirection, a.deleteFigure};
    auto enabled = [&] {
        std::vector<bool> on;
        for (QAction* x : pointActions) on.push_back(x->isEnabled());
        return on;
    };
    const std::int32_t o = figureStart(1);
    struct Case {
        const char* name;
        Indices select;
        //                 del    lines  insert toLine toCurv smooth close  open   rev    delFig
        std::vector<bool> want;
    };
    const Case cases[] = {
        {"nothing selected", {}, {false, false, false, false, false, false, false, false, false, false}},
        {"one corner of the T", {1}, {true, true, false, false, false, false, false, true, true, true}},
        {"a side of the T", {0, 1}, {true, true, true, false, true, false, false, true, true, true}},
        {"a quarter of the O", {o, o + 3}, {true, true, true, true, false, true, false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.select);
        EXPECT_EQ(enabled(), c.want);
        EXPECT_TRUE(a.removeOverlaps->isEnabled()) << "all figures, or the selected ones";
    }
    form->Button2Click();  // out of edit mode
    EXPECT_EQ(enabled(), std::vector<bool>(pointActions.size(), false));
    EXPECT_TRUE(a.removeOverlaps->isEnabled());
}

TEST_F(Structure, ADoubleClickOnTheOsCurvePutsAPointThereAndNowhereElse)
{
    // The O's outer figure: a circle of curves from its top point. A place on
    // its first curve, found on the curve itself and moved a pixel outwards.
    const std::int32_t o = figureStart(1);
    pathedit::geometry::EditGeometry geometry;
    const pathedit::geometry::Cubic c{{double(pointAt(o).x()), double(pointAt(o).y())},
                                      {double(pointAt(o + 1).x()), double(pointAt(o + 1).y())},
                                      {double(pointAt(o + 2).x()), double(pointAt(o + 2).y())},
                                      {double(pointAt(o + 3).x()), double(pointAt(o + 3).y())}};
    const pathedit::geometry::Vec on = pathedit::geometry::PointOnCubic(c, 0.5);
    const QPoint at(static_cast<int>(std::lround(on.x)), static_cast<int>(std::lround(on.y)));
    const OutlineSnapshot before = now();
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    ASSERT_EQ(s().FPointCount, before.count + 3) << "one curve became two";
    EXPECT_EQ(undoText(), QStringLiteral("Undo Insert Point"));
    ASSERT_EQ(selected(), (Indices{o + 3})) << "the new point alone";
    const QPoint put = pointAt(o + 3);
    EXPECT_LE(std::hypot(put.x() - on.x, put.y() - on.y), 1.5) << "at the nearest place, rounded";
    EXPECT_GE(iou(pathOf(before, Qt::OddEvenFill), pathOf(now(), Qt::OddEvenFill)), 0.99);

    // Far from every segment, and on a point: no insertion.
    for (const QPoint elsewhere : {QPoint(600, 350), pointAt(0)}) {
        SCOPED_TRACE(elsewhere.x());
        const OutlineSnapshot was = now();
        QTest::mouseDClick(window, Qt::LeftButton, {}, elsewhere);
        EXPECT_TRUE(pathedit::HoldsSnapshot(s(), was));
    }
}

TEST_F(Structure, WhatWouldNotFitTheStoreIsRefusedWithAMessage)
{
    // A full store of closed squares; Insert would double it.
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    for (std::int32_t i = 0; i < pathedit::kPointCapacity; ++i) {
        const std::int32_t x = 40 + (i / 4) % 100 * 6, y = 60 + (i / 400) % 60 * 5, corner = i % 4;
        points.push_back({x + (corner == 1 || corner == 2 ? 4 : 0), y + (corner >= 2 ? 3 : 0)});
        kinds.push_back(corner == 0 ? PT_MOVETO : corner == 3 ? PT_LINETO | PT_CLOSEFIGURE : PT_LINETO);
    }
    load(points, kinds);
    key(Qt::Key_A, Qt::ControlModifier);
    const OutlineSnapshot before = now();
    const QString step = undoText();
    key(Qt::Key_Insert);
    ASSERT_TRUE(QTest::qWaitFor([&] { return message() != nullptr; }));
    EXPECT_TRUE(message()->text().contains(QStringLiteral("131072"))) << message()->text().toStdString();
    EXPECT_TRUE(pathedit::HoldsSnapshot(s(), before));
    EXPECT_EQ(undoText(), step) << "no step";
    message()->close();
}

TEST_F(Structure, AFailureOfTheUnionLeavesTheOutlineAndSaysWhy)
{
    // A curve and its first half by de Casteljau, each closed by its chord:
    // the two run along each other, which the union refuses.
    load({{0, 0}, {0, 64}, {64, 128}, {128, 128}, {0, 0}, {0, 32}, {16, 64}, {40, 88}},
         {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE, PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO,
          PT_BEZIERTO | PT_CLOSEFIGURE});
    const OutlineSnapshot before = now();
    key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return message() != nullptr; }));
    EXPECT_FALSE(message()->informativeText().isEmpty()) << "why";
    EXPECT_TRUE(pathedit::HoldsSnapshot(s(), before));
    message()->close();
}

/// Figures of TOLVAN whose two curves meet at a point smoothly and bend the same way.
struct SmoothJoin {
    std::int32_t node;  ///< the point between them
    double farthest;    ///< from the old arcs to the fitted curve and back
};

/// Whether the curves (a0..a3) and (b0..b3), a3 = b0, meet smoothly and bend the same way.
bool smoothAndSameBend(const TPoint* a, const TPoint* b)
{
    auto cross = [](TPoint o, TPoint p, TPoint q) {
        return double(p.X - o.X) * (q.Y - o.Y) - double(p.Y - o.Y) * (q.X - o.X);
    };
    const double inX = a[3].X - a[2].X, inY = a[3].Y - a[2].Y, outX = b[1].X - b[0].X, outY = b[1].Y - b[0].Y;
    const double angle = std::atan2(inX * outY - inY * outX, inX * outX + inY * outY);
    const double bendA = cross(a[0], a[1], a[3]), bendB = cross(b[0], b[1], b[3]);
    return std::abs(angle) < 0.1 && bendA * bendB > 0;
}

/// The curves of `e` that run from `from` to `to`.
std::vector<pathedit::SegmentShape> curvesBetween(const pathedit::StoreEdit& e, TPoint from, TPoint to)
{
    std::vector<pathedit::SegmentShape> found;
    for (std::size_t i = 1; i + 2 < e.points.size(); ++i) {
        if ((e.kinds[i] & ~PT_CLOSEFIGURE) != PT_BEZIERTO || e.points[i - 1] != from || e.points[i + 2] != to) continue;
        if ((e.kinds[i - 1] & ~PT_CLOSEFIGURE) == PT_BEZIERTO && (i < 3 || e.kinds[i - 3] != PT_BEZIERTO)) continue;
        pathedit::SegmentShape c;
        c.curve = true;
        for (int j = 0; j < 4; ++j) c.p[j] = e.points[i - 1 + j];
        found.push_back(c);
    }
    return found;
}

TEST_F(Structure, DeletingBetweenTwoSmoothArcsOfTheOKeepsItsShapeWithinAPixel)
{
    pathedit::geometry::EditGeometry geometry;
    std::vector<SmoothJoin> joins;
    const EditorState& st = s();
    // Every point of TOLVAN's figures between two curves (the O's and its counter's).
    std::vector<std::pair<std::int32_t, std::array<std::int32_t, 7>>> between;
    pathedit::ForEachFigure(st, [&](std::int32_t start, std::int32_t end) {
        const pathedit::FigureModel m = pathedit::ReadFigure(st, start, end);
        if (!m.closed) return;
        const std::size_t n = m.nodes.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t in = (k + n - 1) % n;
            if (!m.links[in].curve || !m.links[k].curve) continue;
            // The points of the curve in and the curve out: the one before, its controls, the node, ...
            const std::int32_t before = m.nodes[in].index, after = m.nodes[pathedit::NextNode(m, k)].index;
            between.push_back({m.nodes[k].index, {before, m.links[in].c1, m.links[in].c2, m.nodes[k].index,
                                                  m.links[k].c1, m.links[k].c2, after}});
        }
    });
    for (const auto& [i, points] : between) {
        const TPoint* p = st.FPointArray;
        const TPoint a[4] = {p[points[0]], p[points[1]], p[points[2]], p[points[3]]};
        const TPoint b[4] = {p[points[3]], p[points[4]], p[points[5]], p[points[6]]};
        if (!smoothAndSameBend(a, b)) continue;
        pathedit::Selection one;
        pathedit::SelectOnly(one, i, st.FPointCount, false);
        const pathedit::StoreEdit e = pathedit::DeletePoints(st, one, true, geometry);
        ASSERT_EQ(e.outcome, pathedit::EditOutcome::Changed);
        ASSERT_TRUE(pathedit::IsValidStore(e.kinds.data(), static_cast<std::int32_t>(e.kinds.size())));
        // The fitted curve in the new store: from the point before to the one after.
        const auto v = [](TPoint t) { return pathedit::geometry::Vec{double(t.X), double(t.Y)}; };
        const std::vector<pathedit::SegmentShape> fitted = curvesBetween(e, a[0], b[3]);
        ASSERT_EQ(fitted.size(), 1u) << "one curve where two were";
        const pathedit::geometry::Cubic fit{v(fitted[0].p[0]), v(fitted[0].p[1]), v(fitted[0].p[2]), v(fitted[0].p[3])};
        std::vector<pathedit::SegmentShape> old(2);
        old[0].curve = old[1].curve = true;
        std::copy(std::begin(a), std::end(a), old[0].p);
        std::copy(std::begin(b), std::end(b), old[1].p);
        const std::vector<pathedit::geometry::Vec> oldSamples = pathedit::geometry::JoinSamples(old);
        double farthest = pathedit::geometry::FarthestDistance(fit, oldSamples);
        // And back: every place of the new curve near the old arcs.
        for (int j = 0; j <= 32; ++j) {
            const pathedit::geometry::Vec q = pathedit::geometry::PointOnCubic(fit, j / 32.0);
            double nearest = INFINITY;
            for (int h = 0; h < 2; ++h) {
                const pathedit::geometry::Cubic arc{v(old[h].p[0]), v(old[h].p[1]), v(old[h].p[2]), v(old[h].p[3])};
                const pathedit::geometry::Vec r = pathedit::geometry::PointOnCubic(arc, pathedit::geometry::NearestTimeOnCubic(arc, q));
                nearest = std::min(nearest, std::hypot(r.x - q.x, r.y - q.y));
            }
            farthest = std::max(farthest, nearest);
        }
        joins.push_back({i, farthest});
    }
    ASSERT_FALSE(joins.empty()) << "the O's round figures have smooth points";
    for (const SmoothJoin& j : joins) {
        SCOPED_TRACE(j.node);
        std::printf("fitted join at point %d: %.3f px from the old arcs\n", j.node, j.farthest);
        EXPECT_LE(j.farthest, 1.0);
    }
}

TEST_F(Structure, InsertingOnEveryCurveOfTolvanKeepsWhatItsFigureFills)
{
    pathedit::geometry::EditGeometry geometry;
    const EditorState& st = s();
    int curves = 0;
    pathedit::ForEachFigure(st, [&](std::int32_t start, std::int32_t end) {
        const pathedit::FigureModel m = pathedit::ReadFigure(st, start, end);
        for (std::size_t link = 0; link < m.links.size(); ++link) {
            if (!m.links[link].curve) continue;
            ++curves;
            SCOPED_TRACE(start);
            const pathedit::Selection none;
            const pathedit::StoreEdit e = pathedit::InsertPoint(
                st, none, {start, static_cast<std::int32_t>(link), 0.37, 0}, geometry);
            ASSERT_EQ(e.outcome, pathedit::EditOutcome::Changed);
            // The figure alone, before and after: the split adds three points to it.
            OutlineSnapshot was, is;
            was.points.assign(st.FPointArray + start, st.FPointArray + end);
            was.kinds.assign(st.FPointKindArray + start, st.FPointKindArray + end);
            is.points.assign(e.points.begin() + start, e.points.begin() + end + 3);
            is.kinds.assign(e.kinds.begin() + start, e.kinds.begin() + end + 3);
            EXPECT_GE(iou(pathOf(was, Qt::OddEvenFill), pathOf(is, Qt::OddEvenFill)), 0.99);
        }
    });
    EXPECT_GT(curves, 8);
}

/// Remove Overlaps through its key on outlines with overlapping figures.
class Overlaps : public Structure {
protected:
    struct Filled {
        double iou;       ///< odd-even after against nonzero before
        double holes;     ///< before: odd-even against nonzero, below 1 where figures overlapped
    };
    Filled removeOverlaps()
    {
        const OutlineSnapshot before = now();
        key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Structure().busy(); }, 60000));
        EXPECT_EQ(message(), nullptr);
        // Figures that overlap nothing come back as they were: then there is no step.
        if (!pathedit::HoldsSnapshot(s(), before)) {
            EXPECT_EQ(undoText(), QStringLiteral("Undo Remove Overlaps"));
        }
        EXPECT_TRUE(pathedit::IsValidStore(s()));
        const OutlineSnapshot after = now();
        return {iou(pathOf(before, Qt::WindingFill), pathOf(after, Qt::OddEvenFill)),
                iou(pathOf(before, Qt::WindingFill), pathOf(before, Qt::OddEvenFill))};
    }
};

TEST_F(Overlaps, TheOddEvenFillAfterIsTheNonzeroFillBefore)
{
    struct Case {
        const char* name;
        std::function<void(Structure&)> make;
        bool overlaps;  ///< made to overlap; a text's glyphs overlap or not as the machine's fonts have them
    };
    const Case cases[] = {
        {"two overlapping squares",
         [](Structure& t) {
             t.load({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {200, 200}, {400, 200}, {400, 400}, {200, 400}},
                    {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_LINETO, PT_LINETO,
                     PT_LINETO | PT_CLOSEFIGURE});
         },
         true},
        {"the L dragged across the O",
         [](Structure& t) {
             t.form->Button1Click();
             // The L's points all moved left, so that its stem runs through the O's ring.
             const std::int32_t l = t.figureStart(3), end = t.figureStart(4);
             const std::int32_t o = t.figureStart(1);
             const std::int32_t dx = t.pointAt(o).x() - t.pointAt(l).x();
             pathedit::EditorState& st = t.form->EditorForTesting();
             for (std::int32_t i = l; i < end; ++i) st.FPointArray[i].X += dx;
             t.key(Qt::Key_Escape);
         },
         true},
        {"Arabic lam-alef", [](Structure& t) {
             pathedit::OutlineText text;
             text.text = QStringLiteral("لا");
             t.form->ApplyOutlineText(text);
             t.key(Qt::Key_Escape);
         },
         false},
        {"Devanagari namaste", [](Structure& t) {
             pathedit::OutlineText text;
             text.text = QStringLiteral("नमस्ते");
             t.form->ApplyOutlineText(text);
             t.key(Qt::Key_Escape);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(*this);
        ASSERT_TRUE(selected().empty()) << "all figures";
        const Filled f = removeOverlaps();
        std::printf("Remove Overlaps, %s: IoU %.4f (odd-even before against nonzero before: %.4f)\n", c.name, f.iou,
                    f.holes);
        if (c.overlaps) {
            EXPECT_LT(f.holes, 0.999) << "the figures overlapped, so the odd-even fill had holes";
        }
        EXPECT_GE(f.iou, 0.99);
    }
}

TEST_F(Overlaps, OnlyTheSelectedFiguresAndTheirUnionSelectedAfter)
{
    // The L across the O, and the V across the A; the L and the O selected.
    const std::int32_t o = figureStart(1), l = figureStart(3), v = figureStart(4), a = figureStart(5);
    pathedit::EditorState& st = form->EditorForTesting();
    const std::int32_t dl = pointAt(o).x() - pointAt(l).x(), dv = pointAt(a).x() - pointAt(v).x();
    for (std::int32_t i = l; i < v; ++i) st.FPointArray[i].X += dl;
    for (std::int32_t i = v; i < a; ++i) st.FPointArray[i].X += dv;
    select({o + 3, l + 2});
    const OutlineSnapshot before = now();
    // Unselected, the counter stays where it was after the O, and the rest after it.
    const std::int32_t counter = figureStart(2);
    std::vector<TPoint> rest(before.points.begin() + counter, before.points.begin() + l);
    rest.insert(rest.end(), before.points.begin() + v, before.points.end());
    removeOverlaps();
    const auto n = static_cast<std::int32_t>(s().FPointCount);
    ASSERT_GE(n, static_cast<std::int32_t>(rest.size()));
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), s().FPointArray + n - rest.size()));
    EXPECT_TRUE(std::equal(before.points.begin(), before.points.begin() + o, s().FPointArray)) << "the T";
    ASSERT_FALSE(selected().empty());
    EXPECT_EQ(selected().front(), o) << "the union's points, selected, where the O was";
    EXPECT_EQ(selected().back(), n - static_cast<std::int32_t>(rest.size()) - 1);
    EXPECT_EQ(selected().size(), static_cast<std::size_t>(selected().back() - o + 1));
}

TEST_F(Overlaps, ALongUnionShowsItsProgressAndItsCancelLeavesTheOutline)
{
    // 5,000 circles of radius 40 on a grid of 16 pixels, each overlapping
    // some twenty others: a union of seconds here.
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    const int side = 71;
    for (int i = 0; i < 5000; ++i) {
        const double cx = 40 + (i % side) * 16, cy = 40 + (i / side) * 16, r = 40, k = 0.5523 * r;
        const double p[13][2] = {{cx + r, cy}, {cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r}, {cx - k, cy + r},
                                 {cx - r, cy + k}, {cx - r, cy}, {cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r},
                                 {cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy}};
        for (int j = 0; j < 13; ++j) {
            points.push_back({static_cast<std::int32_t>(std::lround(p[j][0])), static_cast<std::int32_t>(std::lround(p[j][1]))});
            kinds.push_back(j == 0 ? PT_MOVETO : j == 12 ? PT_BEZIERTO | PT_CLOSEFIGURE : PT_BEZIERTO);
        }
    }
    load(points, kinds);
    const OutlineSnapshot before = now();
    const QString step = undoText();
    // The key waits for the union, the window's events going on: Cancel is clicked from a timer.
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = form->findChild<QProgressDialog*>(QStringLiteral("overlapProgress"));
        if (!dialog || !dialog->isVisible() || shown) return;
        shown = true;
        EXPECT_TRUE(form->Structure().busy());
        EXPECT_FALSE(form->Actions().undo->isEnabled()) << "the window's actions are off meanwhile";
        QPushButton* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    poll.start(20);
    key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    poll.stop();
    if (!shown) GTEST_SKIP() << "the union ended within half a second on this machine, before any dialog";
    EXPECT_FALSE(form->Structure().busy());
    EXPECT_TRUE(pathedit::HoldsSnapshot(s(), before)) << "cancelled: the outline as it was";
    EXPECT_EQ(undoText(), step) << "no step";
    EXPECT_EQ(message(), nullptr);
    EXPECT_TRUE(form->Actions().undo->isEnabled());
}

// Without the geometry module every edit that needs it leaves the outline and
// its history alone and says why, naming the module; none crashes.
//   0 +-----+ 1      a square of lines with its top side a curve,
//     |     |        every point selected
//   3 +-----+ 2
TEST(StructureWithoutGeometry, EditsThatNeedItLeaveTheOutlineAndNameTheModule)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("pathedit"));
    auto store = std::make_unique<EditorState>();
    pathedit::InitEditorState(*store);
    const std::vector<TPoint> points = {{100, 100}, {130, 80}, {170, 80}, {200, 100}, {200, 200}, {100, 200}};
    const std::vector<std::uint8_t> kinds = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO,
                                             PT_LINETO | PT_CLOSEFIGURE};
    pathedit::StoreOutline(*store, static_cast<std::int32_t>(points.size()), points.data(), kinds.data());
    store->FStartFlag = false;
    store->FIsEdit = true;
    pathedit::Selection selection;
    pathedit::UndoHistory history(*store, selection);
    pathedit::geometry_module::GeometryModule missing({"/nonexistent/libpathedit-geometry.so"});
    pathedit::StructureCommands edits(window, *store, selection, history, missing);
    const OutlineSnapshot before = pathedit::TakeSnapshot(*store);

    struct EditCase {
        const char* name;
        std::function<void()> run;
    };
    const EditCase cases[] = {
        {"Delete", [&] { edits.deletePoints(true); }},
        {"Insert", [&] { edits.insertMidpoints(); }},
        {"a double-click on the bottom side", [&] { edits.insertAt({150, 200}); }},
        {"Remove Overlaps", [&] { edits.removeOverlaps(true); }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        pathedit::SelectAll(selection, *store);
        c.run();
        auto* message = window.findChild<QMessageBox*>(QStringLiteral("structureMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->informativeText().contains(QStringLiteral("libpathedit-geometry.so")))
            << message->informativeText().toStdString();
        EXPECT_TRUE(pathedit::HoldsSnapshot(*store, before));
        EXPECT_FALSE(history.canUndo());
        EXPECT_FALSE(edits.busy());
        delete message;
    }
}

}  // namespace
