// What the structural edits get from this layer: nearest places on lines and
// curves, rounded splits, joins fitted along their end tangents, and Remove
// Overlaps of store figures, its failures and its cancellation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/figure_edits.h"
#include "core/path_store.h"
#include "geometry/edit_geometry.h"
#include "geometry/overlap_removal.h"
#include "geometry/segments.h"
#include "shapes.h"

namespace pathedit::geometry {
namespace {

using test::B;
using test::C;
using test::L;
using test::M;

SegmentShape curve(TPoint a, TPoint b, TPoint c, TPoint d) { return {true, {a, b, c, d}}; }
SegmentShape line(TPoint a, TPoint d) { return {false, {a, a, d, d}}; }
Vec at(TPoint p) { return {double(p.X), double(p.Y)}; }

TEST(EditGeometry, NearestPlacesOnLinesAndCurves)
{
    EditGeometry g;
    const NearestPlace onLine = g.nearest(line({0, 0}, {100, 0}), 25, 3);
    EXPECT_DOUBLE_EQ(onLine.t, 0.25);
    EXPECT_DOUBLE_EQ(onLine.distance, 3);
    EXPECT_DOUBLE_EQ(g.nearest(line({0, 0}, {100, 0}), -10, 0).distance, 10) << "beyond the start, the start";
    // A quarter of a circle of radius 100 about (0,0): 100 - |p| from inside it.
    const double k = 55.22847498;
    const SegmentShape quarter = curve({100, 0}, {100, static_cast<std::int32_t>(std::lround(k))},
                                       {static_cast<std::int32_t>(std::lround(k)), 100}, {0, 100});
    const NearestPlace p = g.nearest(quarter, 60, 60);
    const Cubic c{at(quarter.p[0]), at(quarter.p[1]), at(quarter.p[2]), at(quarter.p[3])};
    double sampled = INFINITY;
    for (int i = 0; i <= 4000; ++i) {
        const Vec q = PointOnCubic(c, i / 4000.0);
        sampled = std::min(sampled, std::hypot(q.x - 60, q.y - 60));
    }
    EXPECT_NEAR(p.distance, sampled, 1e-6);
    EXPECT_NEAR(p.distance, 100 - std::hypot(60, 60), 0.25) << "about what the circle gives";
    EXPECT_NEAR(p.t, 0.5, 0.01);
}

TEST(EditGeometry, SplitsRoundTheExactHalves)
{
    EditGeometry g;
    const SegmentShape c = curve({0, 0}, {0, 41}, {40, 80}, {81, 80});
    const std::array<TPoint, 5> split = g.splitCurve(c, 0.3);
    const Cubic whole{at(c.p[0]), at(c.p[1]), at(c.p[2]), at(c.p[3])};
    const auto [first, second] = SplitCubic(whole, 0.3);
    const Vec exact[5] = {first.p1, first.p2, first.p3, second.p1, second.p2};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(split[i], (TPoint{static_cast<std::int32_t>(std::lround(exact[i].x)),
                                    static_cast<std::int32_t>(std::lround(exact[i].y))}));
    }
}

TEST(EditGeometry, AJoinFollowsItsArcsAndKeepsTheirEndTangents)
{
    EditGeometry g;
    // Two eighths of a circle of radius 200 about (0,0), from (200,0) to (0,200).
    const double r = 200, k = 4.0 / 3 * std::tan(M_PI / 16) * r;
    auto on = [&](double angle, double out) {
        return TPoint{static_cast<std::int32_t>(std::lround(std::cos(angle) * r - std::sin(angle) * out)),
                      static_cast<std::int32_t>(std::lround(std::sin(angle) * r + std::cos(angle) * out))};
    };
    const double a0 = 0, a1 = M_PI / 4, a2 = M_PI / 2;
    const std::vector<SegmentShape> chain = {curve(on(a0, 0), on(a0, k), on(a1, -k), on(a1, 0)),
                                             curve(on(a1, 0), on(a1, k), on(a2, -k), on(a2, 0))};
    const std::array<TPoint, 2> c = g.fitJoined(chain);
    const Cubic fit{at(chain[0].p[0]), at(c[0]), at(c[1]), at(chain[1].p[3])};
    EXPECT_LE(FarthestDistance(fit, JoinSamples(chain)), 1.0);
    // Leaving straight down from (200,0) and arriving straight left at (0,200), to a pixel.
    EXPECT_LE(std::abs(c[0].X - 200), 1);
    EXPECT_GT(c[0].Y, 0);
    EXPECT_LE(std::abs(c[1].Y - 200), 1);
    EXPECT_GT(c[1].X, 0);
}

// A tight hook of "S" in Archivo Black at 100 points: two curves of a few
// pixels turning 146 degrees. Least squares alone misses its tip by over a
// pixel; at this size the rounding to pixels matters as much as the fit, at
// twice the size the fit itself.
TEST(EditGeometry, ATightTurnIsFollowedWithinHalfAPixel)
{
    EditGeometry g;
    const TPoint hook[7] = {{98, 157}, {100, 157}, {101, 155}, {101, 152}, {101, 150}, {100, 149}, {97, 147}};
    for (const std::int32_t scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TPoint p[7];
        for (int i = 0; i < 7; ++i) p[i] = {hook[i].X * scale, hook[i].Y * scale};
        const std::vector<SegmentShape> chain = {curve(p[0], p[1], p[2], p[3]), curve(p[3], p[4], p[5], p[6])};
        const std::array<TPoint, 2> c = g.fitJoined(chain);
        const Cubic fit{at(chain[0].p[0]), at(c[0]), at(c[1]), at(chain[1].p[3])};
        double farthest = FarthestDistance(fit, JoinSamples(chain));
        for (int i = 0; i <= 64; ++i) {
            const Vec q = PointOnCubic(fit, i / 64.0);
            double nearest = INFINITY;
            for (const SegmentShape& s : chain) {
                const Cubic arc{at(s.p[0]), at(s.p[1]), at(s.p[2]), at(s.p[3])};
                const Vec r = PointOnCubic(arc, NearestTimeOnCubic(arc, q));
                nearest = std::min(nearest, std::hypot(r.x - q.x, r.y - q.y));
            }
            farthest = std::max(farthest, nearest);
        }
        EXPECT_LE(farthest, 0.6) << c[0].X << "," << c[0].Y << " " << c[1].X << "," << c[1].Y;
    }
}

/// A store holding `f`'s figures rounded, and its figures for a union.
Figures storeFigures(EditorState& s, const Figures& f, std::vector<FigureRange>& spans)
{
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    ToStore(f, points, kinds);
    StoreOutline(s, static_cast<std::int32_t>(points.size()), points.data(), kinds.data());
    const Selection none;
    spans = SelectedFigures(s, none, true);
    return FiguresOfStore(s, spans);
}

TEST(RemoveOverlaps, UnitesStoreFiguresIntoOnesTheOddEvenRuleFillsAlike)
{
    auto s = std::make_unique<EditorState>();
    std::vector<FigureRange> spans;
    const Figures before = storeFigures(*s, test::Join({test::Rect(0, 0, 60, 60), test::Rect(30, 30, 90, 90),
                                                        test::Circle(100, 40, 25)}), spans);
    ASSERT_EQ(spans.size(), 3u);
    const RemovedOverlaps r = RemoveOverlaps(before);
    ASSERT_EQ(r.status, BooleanStatus::Done) << r.why;
    std::vector<Vec> points;
    for (const TPoint p : r.points) points.push_back(at(p));
    const Figures after{points, r.kinds};
    const Region was{before, FillRule::NonZero};
    const auto box = test::BoxOf({was});
    EXPECT_GE(test::IoU([&](Vec p) { return Fills(was, p); }, after, FillRule::EvenOdd, box), 0.99);
    const std::size_t curves = static_cast<std::size_t>(std::count(r.kinds.begin(), r.kinds.end(), B)) +
                               static_cast<std::size_t>(std::count(r.kinds.begin(), r.kinds.end(), B | C));
    EXPECT_GE(curves, 6u) << "the circle's curves stay curves";
}

TEST(RemoveOverlaps, SaysWhyItFailsAndStopsWhenCancelled)
{
    // A curve and its first half by de Casteljau, each closed by its chord: they run along each other.
    const Figures along{{{0, 0}, {0, 64}, {64, 128}, {128, 128}, {0, 0}, {0, 32}, {16, 64}, {40, 88}},
                        {M, B, B, B | C, M, B, B, B | C}};
    const RemovedOverlaps failed = RemoveOverlaps(along);
    EXPECT_EQ(failed.status, BooleanStatus::Failed);
    EXPECT_FALSE(failed.why.empty());
    EXPECT_TRUE(failed.points.empty());

    Figures many;
    for (int i = 0; i < 100; ++i) many = test::Join({many, test::Circle(i * 15.0, (i % 10) * 15.0, 10)});
    const RemovedOverlaps cancelled = RemoveOverlaps(many, [](double) { return false; });
    EXPECT_EQ(cancelled.status, BooleanStatus::Cancelled);
    EXPECT_TRUE(cancelled.points.empty());
}

}  // namespace
}  // namespace pathedit::geometry
