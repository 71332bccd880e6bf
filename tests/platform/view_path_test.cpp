// Simplifying a path against the view it is drawn into: what is left out or
// merged, that the work stays bounded for any coordinates, and that the
// pixels drawn are the same as for the path as it stands.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <climits>
#include <random>
#include <vector>

#include "platform/path_data.h"
#include "platform/view_path.h"

namespace pathedit::test {
namespace {

struct Data {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    std::int32_t size() const { return static_cast<std::int32_t>(points.size()); }
    void add(TPoint p, std::uint8_t k)
    {
        points.push_back(p);
        kinds.push_back(k);
    }
};

// View 0..99 square, margin 4: which of these one-figure paths are kept.
TEST(AppendForView, LeavesOutOnlyFiguresWhollyBeyondTheMargin)
{
    struct Case { const char* name; std::vector<TPoint> points; bool kept; };
    const Case cases[] = {
        {"inside", {{10, 10}, {20, 10}, {20, 20}}, true},
        {"far left", {{-900, 10}, {-800, 10}, {-800, 20}}, false},
        {"just within the margin", {{-30, 10}, {-4, 10}, {-4, 20}}, true},
        {"one past the margin", {{-30, 10}, {-5, 10}, {-5, 20}}, false},
        {"right edge and margin", {{103, 10}, {200, 10}, {200, 20}}, true},
        {"below the margin", {{10, 104}, {20, 104}, {20, 300}}, false},
        {"surrounds the view", {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}}, true},
        {"crosses it, points all outside", {{-50, 50}, {150, 50}, {150, 60}}, true},
        {"32-bit extremes", {{INT32_MIN, INT32_MIN}, {INT32_MIN + 1, INT32_MIN}, {INT32_MIN, INT32_MIN + 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> k(c.points.size(), PT_LINETO);
        k.front() = PT_MOVETO;
        k.back() |= PT_CLOSEFIGURE;
        // The figure under test comes between two kept ones.
        std::vector<TPoint> p = {{1, 1}, {2, 1}, {2, 2}};
        std::vector<std::uint8_t> kinds = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
        p.insert(p.end(), c.points.begin(), c.points.end());
        kinds.insert(kinds.end(), k.begin(), k.end());
        p.insert(p.end(), {{5, 5}, {6, 5}, {6, 6}});
        kinds.insert(kinds.end(), {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE});
        QPainterPath path;
        AppendForView(path, p.data(), kinds.data(), static_cast<std::int32_t>(p.size()), true,
                      QRect(0, 0, 100, 100), 4);
        const int kept = 2 * 4 + (c.kept ? static_cast<int>(c.points.size()) + 1 : 0);
        EXPECT_EQ(path.elementCount(), kept);
    }
}

// A long detour beyond the left side between two points in view becomes one line.
TEST(AppendForView, MergesARunBeyondOneSideIntoOneLine)
{
    Data d;
    d.add({10, 10}, PT_MOVETO);
    d.add({-20, 10}, PT_LINETO);
    for (int i = 0; i < 1000; ++i) d.add({-100 - (i % 7) * 1000, 10 + i}, PT_LINETO);
    for (int i = 0; i < 10; ++i) {  // curves over there too
        d.add({-900, 0}, PT_BEZIERTO);
        d.add({-5000, 50}, PT_BEZIERTO);
        d.add({-700, 90}, PT_BEZIERTO);
    }
    d.add({-20, 90}, PT_LINETO);
    d.add({10, 90}, PT_LINETO | PT_CLOSEFIGURE);
    QPainterPath path;
    AppendForView(path, d.points.data(), d.kinds.data(), d.size(), true, QRect(0, 0, 100, 100), 4);
    // move, line to -20,10 (it reaches into view), one merged line, line to 10,90, closing line
    EXPECT_EQ(path.elementCount(), 5);
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(-20, 90));
}

// Curves spanning the 32-bit range through the view: the output stays small
// however far the control points reach.
TEST(AppendForView, SplitsHugeCurvesIntoABoundedNumberOfPieces)
{
    Data d;
    d.add({300, 200}, PT_MOVETO);
    constexpr int kCurves = 2000;
    for (int i = 0; i < kCurves; ++i) {
        d.add({INT_MAX, INT_MAX}, PT_BEZIERTO);
        d.add({INT_MIN, INT_MAX}, PT_BEZIERTO);
        d.add({300, 200}, PT_BEZIERTO);
    }
    d.kinds.back() |= PT_CLOSEFIGURE;
    QPainterPath path;
    AppendForView(path, d.points.data(), d.kinds.data(), d.size(), true, QRect(0, 0, 655, 409), 4);
    EXPECT_LT(path.elementCount(), kCurves * 200);
    EXPECT_LT(path.controlPointRect().width(), 1e10) << "pieces left as curves are the small ones";
}

Data randomFigures(std::mt19937& rng)
{
    std::uniform_int_distribution<int> nearCoord(-300, 900);
    // Far, but within the range where Qt rasterizes both paths the same way.
    std::uniform_int_distribution<int> farCoord(-16000, 16000);
    std::uniform_int_distribution<int> pick(0, 9);
    Data d;
    for (int figure = 0; figure < 4; ++figure) {
        d.add({nearCoord(rng), nearCoord(rng)}, PT_MOVETO);
        const int segments = 3 + pick(rng);
        for (int s = 0; s < segments; ++s) {
            const int r = pick(rng);
            if (r < 4) {
                d.add({nearCoord(rng), nearCoord(rng)}, PT_LINETO);
            } else if (r < 6) {
                d.add({farCoord(rng), farCoord(rng)}, PT_LINETO);
            } else if (r < 8) {  // a small curve that Qt gets whole
                for (int k = 0; k < 3; ++k) d.add({nearCoord(rng), nearCoord(rng)}, PT_BEZIERTO);
            } else {  // control points left of the view: beyond it, or reaching in from there
                std::uniform_int_distribution<int> left(-8000, -20), any(-8000, 8000);
                for (int k = 0; k < 3; ++k) d.add({left(rng), any(rng)}, PT_BEZIERTO);
            }
        }
        d.kinds.back() |= PT_CLOSEFIGURE;
    }
    return d;
}

QImage draw(const QPainterPath& path)
{
    QImage image(655, 409, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillPath(path, QColor(255, 239, 213));
    p.strokePath(path, QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return image;
}

TEST(AppendForView, DrawsTheSamePixelsAsThePathAsItStands)
{
    std::mt19937 rng(20261222);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        const Data d = randomFigures(rng);
        ASSERT_TRUE(IsReplayable(d.kinds.data(), d.size()));
        QPainterPath whole, simplified;
        whole.setFillRule(Qt::OddEvenFill);
        simplified.setFillRule(Qt::OddEvenFill);
        AppendToPainterPath(whole, d.points.data(), d.kinds.data(), d.size(), true);
        AppendForView(simplified, d.points.data(), d.kinds.data(), d.size(), true, QRect(0, 0, 655, 409), 4);
        EXPECT_LE(simplified.elementCount(), whole.elementCount() + 4 * 4);
        EXPECT_EQ(draw(simplified), draw(whole));

    }
}

// A curve too large for Qt to take whole is drawn in pieces: the same curve,
// flattened piece by piece, so its pixels may move by a pixel but no more.
TEST(AppendForView, SplitCurvesStayWithinAPixelOfTheWholeCurve)
{
    Data d;
    d.add({100, 300}, PT_MOVETO);
    d.add({200000, -150000}, PT_BEZIERTO);
    d.add({-180000, -120000}, PT_BEZIERTO);
    d.add({600, 320}, PT_BEZIERTO);
    d.add({350, 400}, PT_LINETO | PT_CLOSEFIGURE);
    QPainterPath whole, simplified;  // whole: the curve as Qt takes it
    whole.moveTo(100, 300);
    whole.cubicTo(200000, -150000, -180000, -120000, 600, 320);
    whole.lineTo(350, 400);
    whole.closeSubpath();
    AppendForView(simplified, d.points.data(), d.kinds.data(), d.size(), true, QRect(0, 0, 655, 409), 4);
    ASSERT_GT(simplified.elementCount(), whole.elementCount()) << "the curve was split";
    const QImage a = draw(simplified), b = draw(whole);
    auto near = [](const QImage& image, int x, int y, QRgb c) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.rect().contains(x + dx, y + dy) && image.pixel(x + dx, y + dy) == c) return true;
        return false;
    };
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            ++differ;
            EXPECT_TRUE(near(b, x, y, a.pixel(x, y)) && near(a, x, y, b.pixel(x, y))) << x << "," << y;
        }
    }
    EXPECT_LT(differ, 200);
}

// Figure by figure, the paths are the pieces of the one AppendForView
// builds: the same elements in the same order, for figures inside the near
// area, reaching out of it and beyond it.
TEST(FiguresForView, AppendedInOrderTheyAreAppendForViewsPath)
{
    std::mt19937 rng(4711);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        Data d = randomFigures(rng);
        d.add({100, 100}, PT_MOVETO);  // and one wholly inside, with a curve
        d.add({200, 100}, PT_LINETO);
        d.add({250, 120}, PT_BEZIERTO);
        d.add({250, 180}, PT_BEZIERTO);
        d.add({200, 200}, PT_BEZIERTO | PT_CLOSEFIGURE);
        const QRect view(0, 0, 655, 409);
        QPainterPath whole;
        AppendForView(whole, d.points.data(), d.kinds.data(), d.size(), true, view, 4);
        int k = 0;  // the next element of the whole path
        for (const QPainterPath& f : FiguresForView(d.points.data(), d.kinds.data(), d.size(), true, view, 4)) {
            EXPECT_EQ(f.fillRule(), Qt::OddEvenFill);
            for (int e = 0; e < f.elementCount() && k < whole.elementCount(); ++e, ++k) {
                EXPECT_EQ(f.elementAt(e).type, whole.elementAt(k).type) << "element " << k;
                EXPECT_EQ(QPointF(f.elementAt(e)), QPointF(whole.elementAt(k))) << "element " << k;
            }
        }
        EXPECT_EQ(k, whole.elementCount());
    }
}

// Squares of side 10 at these left edges, on one row (y 50..60), in this order:
//   0: 100  1: 108 (overlaps 0)  2: 116 (overlaps 1 only)  3: 300  4: 312 (two
//   pixels apart: the boxes, a pixel more each side, touch: apart)  5: 323 (one
//   pixel apart from 4: joined)  6: 104, last but overlapping 0 (joins the first group)
// Groups come in the order of their first figures, figures in theirs.
TEST(FigureGroupsForView, GathersFiguresWhoseBoxesOverlapDirectlyOrThroughOthers)
{
    const int lefts[] = {100, 108, 116, 300, 312, 323, 104};
    Data d;
    for (const int x : lefts) {
        d.add({x, 50}, PT_MOVETO);
        d.add({x + 10, 50}, PT_LINETO);
        d.add({x + 10, 60}, PT_LINETO);
        d.add({x, 60}, PT_LINETO | PT_CLOSEFIGURE);
    }
    const QRect view(0, 0, 655, 409);
    const std::vector<QPainterPath> figures = FiguresForView(d.points.data(), d.kinds.data(), d.size(), true, view, 4);
    const std::vector<QPainterPath> groups =
        FigureGroupsForView(d.points.data(), d.kinds.data(), d.size(), true, view, 4);
    const std::vector<std::vector<int>> members = {{0, 1, 2, 6}, {3}, {4, 5}};
    ASSERT_EQ(groups.size(), members.size());
    for (std::size_t g = 0; g < members.size(); ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(groups[g].fillRule(), Qt::OddEvenFill);
        QPainterPath joined;
        for (const int f : members[g]) joined.addPath(figures[static_cast<std::size_t>(f)]);
        ASSERT_EQ(groups[g].elementCount(), joined.elementCount());
        for (int e = 0; e < joined.elementCount(); ++e) {
            EXPECT_EQ(groups[g].elementAt(e).type, joined.elementAt(e).type) << "element " << e;
            EXPECT_EQ(QPointF(groups[g].elementAt(e)), QPointF(joined.elementAt(e))) << "element " << e;
        }
    }
}

}  // namespace
}  // namespace pathedit::test
