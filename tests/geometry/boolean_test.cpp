// Unions and intersections: what they fill, by either rule, against what the
// inputs filled; curves kept; figures that bound alone given back unchanged;
// failures and cancellation reported as such.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/boolean.h"
#include "print_figures.h"
#include "shapes.h"

namespace pathedit::geometry {
namespace {

using namespace test;

// Glyph outlines as `pathedit --export FILE.h --text TEXT` writes them: in
// Devanagari the headline runs through the letters, so contours overlap.
struct POINT {
    // The exported headers declare their arrays with these two type names, so both must exist
    // before the includes. Each header goes into a namespace of its own because both call their
    // arrays outline_points and outline_kinds.
    std::int32_t x, y;
};
using BYTE = std::uint8_t;
namespace namaste {
#include "data/namaste_outline.h"
}
namespace lam_alef {
#include "data/lam_alef_outline.h"
}

// N is deduced from both arrays, so an export whose points and kinds differ in number does not
// compile.
template <std::size_t N>
Figures fromExport(const POINT (&p)[N], const BYTE (&k)[N])
{
    // POINT and TPoint are separate types, so the points are copied one by one; the kinds are
    // passed on as they are.
    std::vector<TPoint> points;
    for (const POINT& q : p) points.push_back({q.x, q.y});
    return FromStore(points.data(), k, static_cast<std::int32_t>(N));
}

// Takes the figures by value and moves that copy into the region, so a test can go on using the
// figures it passed, as the comparison with `far` does below.
Region nonzero(Figures f) { return {std::move(f), FillRule::NonZero}; }
Region evenOdd(Figures f) { return {std::move(f), FillRule::EvenOdd}; }

// The union as the tests define it: a point is filled if at least one region fills it by that
// region's own rule. With no regions nothing is filled.
bool anyFills(const std::vector<Region>& regions, Vec p)
{
    for (const Region& r : regions) {
        if (Fills(r, p)) return true;
    }
    return false;
}

/// A five-pointed star drawn in one stroke: its middle is wound twice.
Figures pentagram()
{
    // The corners lie on a circle of radius 50 around (50, 50), and each line skips one corner.
    // The centre is wound twice, so the nonzero rule fills it and even-odd leaves it empty.
    return Polygon({{50, 0}, {79.39, 90.45}, {2.45, 34.55}, {97.55, 34.55}, {20.61, 90.45}});
}

/// An O: a circle with its counter running the other way, as glyphs have them.
Figures letterO(double cx, double cy) { return Join({Circle(cx, cy, 40), Circle(cx, cy, 22, false)}); }

/// An L of lines.
Figures letterL(double x, double y)
{
    // An upright 16 wide and 80 high, with a foot 16 high that reaches 50 to the right.
    return Polygon({{x, y}, {x + 16, y}, {x + 16, y + 64}, {x + 50, y + 64}, {x + 50, y + 80}, {x, y + 80}});
}

// One row of the Unite table. The fill is compared for every row that has regions; the last two
// members add stricter demands where the answer is known exactly.
struct UniteCase {
    const char* name;
    std::vector<Region> regions;
    int figures;     // how many the union has; -1: not asked
    bool unchanged;  // the result is the inputs' figures as they are, each closed
};

std::vector<UniteCase> uniteCases()
{
    Figures open = Rect(0, 0, 10, 10);
    // Overwrites the kind that closed the square, so the figure is left open.
    open.kinds.back() = L;
    // How figures are spread over regions matters. The same square twice as two regions gives one
    // square, since either region fills it. Twice in a single even-odd region its winding is 2,
    // which is even, so nothing is left; with its reverse in one region the winding is 1 - 1 = 0,
    // and nonzero leaves nothing either.
    return {
        //  +----+
        //  |  +-+--+     one outline of eight corners
        //  +--+-+  |
        //     +----+
        {"two overlapping squares", {nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(5, 5, 15, 15))}, 1, false},
        {"squares sharing an edge", {nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(10, 0, 20, 10))}, 1, false},
        {"squares sharing part of an edge", {nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(10, 4, 20, 6))}, 1, false},
        {"squares sharing an edge, run opposite ways", {nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(10, 0, 20, 10, false))}, 1, false},
        {"squares touching at a corner", {nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(10, 10, 20, 20))}, -1, false},
        {"the same square twice", {nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(0, 0, 10, 10))}, 1, false},
        {"the same square twice in one region, even-odd", {evenOdd(Join({Rect(0, 0, 10, 10), Rect(0, 0, 10, 10)}))}, 0, false},
        {"a square and its reverse in one region: winding zero", {nonzero(Join({Rect(0, 0, 10, 10), Rect(0, 0, 10, 10, false)}))}, 0, false},
        {"a square alone", {nonzero(Rect(0, 0, 10, 10))}, 1, true},
        {"an open figure alone comes back closed", {nonzero(open)}, 1, true},
        {"an O alone: counter kept", {nonzero(letterO(50, 50))}, 2, true},
        {"nested squares run one way, nonzero: the inner goes", {nonzero(Join({Rect(0, 0, 30, 30), Rect(10, 10, 20, 20)}))}, 1, false},
        {"nested squares run one way, even-odd: a ring", {evenOdd(Join({Rect(0, 0, 30, 30), Rect(10, 10, 20, 20)}))}, 2, false},
        // (0,0)   (10,0)
        //    \   /         a bow tie: two triangles meeting at (5,5)
        //     \ /
        //     / \ .
        {"a figure crossing itself", {nonzero(Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}))}, -1, false},
        {"a pentagram, nonzero: its middle filled", {nonzero(pentagram())}, 1, false},
        {"a pentagram, even-odd: its middle empty", {evenOdd(pentagram())}, -1, false},
        {"two overlapping circles", {nonzero(Circle(0, 0, 10)), nonzero(Circle(12, 0, 10))}, 1, false},
        {"a circle over a square", {nonzero(Rect(0, 0, 20, 20)), nonzero(Circle(20, 10, 8))}, 1, false},
        {"a circle touching a square's side", {nonzero(Rect(-5, 0, 5, 10)), nonzero(Circle(0, -10, 10))}, -1, false},
        {"an L dragged across an O's counter",
         {nonzero(Join({letterO(50, 50), letterL(40, 30)}))}, -1, false},
        {"an even-odd ring and a square in its hole",
         {evenOdd(Join({Rect(0, 0, 30, 30), Rect(8, 8, 22, 22)})), nonzero(Rect(12, 12, 18, 18))}, 3, false},
        {"a curve crossing itself in a loop",
         {nonzero({{{0, 0}, {100, 100}, {0, 100}, {100, 0}}, {M, B, B, B | C}})}, -1, false},
        {"a line there and back encloses nothing", {nonzero(Polygon({{0, 0}, {10, 10}}))}, 0, false},
        {"nothing", {}, 0, false},
        {"Devanagari as generated: the headline overlaps the letters",
         {nonzero(fromExport(namaste::outline_points, namaste::outline_kinds))}, -1, false},
        {"Arabic lam-alef as generated", {nonzero(fromExport(lam_alef::outline_points, lam_alef::outline_kinds))}, -1, true},
    };
}

// Each figure begins with one move-to and has no other, so counting those counts the figures.
int figureCount(const Figures& f) { return static_cast<int>(std::count(f.kinds.begin(), f.kinds.end(), M)); }

TEST(Unite, FillsWhatTheInputsFillByEitherRuleWithCurvesKept)
{
    for (const UniteCase& c : uniteCases()) {
        SCOPED_TRACE(c.name);
        const BooleanResult r = Unite(c.regions);
        ASSERT_EQ(r.status, BooleanStatus::Done) << r.why;
        EXPECT_TRUE(IsWellFormed(r.figures));
        EXPECT_TRUE(AllClosed(r.figures)) << ::testing::PrintToString(r.figures);
        if (c.figures >= 0) {
            EXPECT_EQ(figureCount(r.figures), c.figures) << ::testing::PrintToString(r.figures);
        }
        // Judges by the input regions alone, independently of the result, so it can serve as the
        // measure for it.
        const auto want = [&](Vec p) { return anyFills(c.regions, p); };
        const auto box = BoxOf(c.regions);
        if (!c.regions.empty()) {
            // The result must fill the same area by both rules. An overlap left in it, wound
            // twice, would pass by nonzero but be a hole by even-odd, so the two checks together
            // show that overlaps are really gone.
            EXPECT_GE(IoU(want, r.figures, FillRule::EvenOdd, box), 0.999);
            EXPECT_GE(IoU(want, r.figures, FillRule::NonZero, box), 0.999);
        }
        // The new outline may run only where an input outline ran. A curve replaced by lines would
        // cover nearly the same area and could pass the checks above, but it would stray from the
        // input by more than this.
        EXPECT_LE(FarthestFromInputs(r.figures, c.regions), 1e-6);
        if (c.unchanged) {
            Figures expected;
            for (const Region& region : c.regions) expected = Join({expected, region.figures});
            // Unite gives every figure back closed, so the expected figures get the close flag
            // too. A figure's last entry is the one before a move-to or the end of the list: in an
            // O of two 13-point circles, entries 12 and 25. Setting the flag where it is already
            // set changes nothing.
            for (std::size_t i = 0; i < expected.kinds.size(); ++i) {
                if (i + 1 == expected.kinds.size() || expected.kinds[i + 1] == M) expected.kinds[i] |= C;
            }
            EXPECT_EQ(r.figures, expected);
        }
    }
}

// A shape that overlaps nothing comes back as it went in, in its place in the
// order, while the shapes around it unite.
TEST(Unite, GivesBackAShapeThatOverlapsNothingUnchangedInItsPlace)
{
    const Figures far = letterO(300, 50);
    // The two overlapping squares stand first and third with the O between them, so uniting them
    // must neither take in the O nor move it.
    const std::vector<Region> regions{nonzero(Rect(0, 0, 10, 10)), nonzero(far), nonzero(Rect(5, 5, 15, 15)),
                                      evenOdd(Circle(0, 200, 30, false))};
    const BooleanResult r = Unite(regions);
    ASSERT_EQ(r.status, BooleanStatus::Done) << r.why;
    // The union of the squares (8 corners), then the O's two figures, then the circle.
    ASSERT_EQ(r.figures.points.size(), 8 + far.points.size() + 13) << ::testing::PrintToString(r.figures);
    const Figures middle{{r.figures.points.begin() + 8, r.figures.points.begin() + 8 + far.points.size()},
                         {r.figures.kinds.begin() + 8, r.figures.kinds.begin() + 8 + far.points.size()}};
    // Exact equality with no tolerance: a shape that was cut apart and rebuilt, or started at
    // another point, would fail.
    EXPECT_EQ(middle, far);
    const Figures circle{{r.figures.points.end() - 13, r.figures.points.end()}, {r.figures.kinds.end() - 13, r.figures.kinds.end()}};
    EXPECT_EQ(circle, Circle(0, 200, 30, false));
}

// One row of the Intersect table; unlike in UniteCase, the number of figures is checked for every
// row.
struct IntersectCase {
    const char* name;
    Region subject, clip;
    int figures;
};

TEST(Intersect, FillsWhatBothFillWithCurvesKept)
{
    // In the ring case the second rectangle is taller than the first and cuts it in two: by
    // even-odd the clip covers x from 5 to 15 and from 25 to 35 across the square's height, hence
    // two figures. Shapes that share just an edge have no area in common and give none.
    const IntersectCase cases[] = {
        {"two overlapping squares", nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(5, 5, 15, 15)), 1},
        {"a circle clipped by a square", nonzero(Circle(0, 0, 10)), nonzero(Rect(0, -20, 20, 20)), 1},
        {"a square clipped by an even-odd ring", nonzero(Rect(0, 0, 40, 10)),
         evenOdd(Join({Rect(5, -5, 35, 15), Rect(15, -10, 25, 20)})), 2},
        {"a pentagram, nonzero, clipped by a square", nonzero(pentagram()), nonzero(Rect(30, 30, 70, 70)), 1},
        {"shapes apart: nothing", nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(20, 0, 30, 10)), 0},
        {"shapes touching along an edge: nothing", nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(10, 0, 20, 10)), 0},
        {"a square clipped by itself", nonzero(Rect(0, 0, 10, 10)), nonzero(Rect(0, 0, 10, 10)), 1},
        {"an empty clip", nonzero(Rect(0, 0, 10, 10)), nonzero({}), 0},
    };
    for (const IntersectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BooleanResult r = Intersect(c.subject, c.clip);
        ASSERT_EQ(r.status, BooleanStatus::Done) << r.why;
        EXPECT_TRUE(IsWellFormed(r.figures));
        EXPECT_TRUE(AllClosed(r.figures));
        EXPECT_EQ(figureCount(r.figures), c.figures) << ::testing::PrintToString(r.figures);
        // A point belongs to the intersection if both regions fill it, each by its own rule, so
        // subject and clip may differ in rule.
        const auto want = [&](Vec p) { return Fills(c.subject, p) && Fills(c.clip, p); };
        const auto box = BoxOf({c.subject, c.clip});
        // Rows with nothing in common come through here too, so IoU has to count two empty fills
        // as equal.
        EXPECT_GE(IoU(want, r.figures, FillRule::EvenOdd, box), 0.999);
        EXPECT_GE(IoU(want, r.figures, FillRule::NonZero, box), 0.999);
        EXPECT_LE(FarthestFromInputs(r.figures, {c.subject, c.clip}), 1e-6);
    }
}

// What the computation cannot resolve is refused with a reason, never given out wrong.
TEST(Unite, RefusesWhatItCannotResolveWithAReason)
{
    Figures curve{{{0, 0}, {0, 55}, {45, 100}, {100, 100}}, {M, B, B, B | C}};
    // The middle of the same curve, by de Casteljau, with its own chord: the
    // two run along each other from a fifth to three fifths of the way.
    const Cubic whole{{0, 0}, {0, 55}, {45, 100}, {100, 100}};
    // The first split keeps the part from 0.2 to 1, and half of that ends at 0.2 + 0.5 * 0.8 =
    // 0.6. The piece therefore lies exactly on the whole curve without sharing either of its ends.
    const Cubic part = SplitCubic(SplitCubic(whole, 0.2).second, 0.5).first;
    const Figures along{{part.p0, part.p1, part.p2, part.p3}, {M, B, B, B | C}};
    Figures notFinite = Rect(0, 0, 10, 10);
    // One bad coordinate among good ones is enough; the kinds stay valid, so the refusal must come
    // from the value.
    notFinite.points[1].x = INFINITY;
    struct Case {
        const char* name;
        std::vector<Region> regions;
    };
    // The second row has a curve with one point instead of three. In the last, 2e12 is above 2^40,
    // which is about 1.1e12.
    const Case cases[] = {
        {"curves that run along each other", {nonzero(curve), nonzero(along)}},
        {"figures that are not well formed", {nonzero({{{0, 0}, {1, 1}}, {M, B}})}},
        {"a coordinate that is not finite", {nonzero(notFinite)}},
        {"coordinates beyond 2^40", {nonzero(Rect(0, 0, 2e12, 10))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BooleanResult r = Unite(c.regions);
        // A refusal has three parts: the status, a reason that is not empty, and no figures, so
        // that a partial result cannot be taken for an answer.
        EXPECT_EQ(r.status, BooleanStatus::Failed);
        EXPECT_FALSE(r.why.empty());
        EXPECT_TRUE(r.figures.points.empty());
    }
}

// Circles of radius 10 stand 15 apart, so neighbours in a row or column overlap by 5, while
// diagonal ones, 21.2 apart, do not meet. A side of 20 gives 400 regions in one connected mass.
std::vector<Region> circleGrid(int side)
{
    std::vector<Region> regions;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) regions.push_back(nonzero(Circle(i * 15.0, j * 15.0, 10)));
    }
    return regions;
}

TEST(Unite, ReportsProgressInOrderAndStopsWhenCancelled)
{
    const std::vector<Region> regions = circleGrid(20);
    std::vector<double> seen;
    // Returning true lets the union go on; the values are kept to check their order afterwards.
    const BooleanResult done = Unite(regions, [&](double d) {
        seen.push_back(d);
        return true;
    });
    ASSERT_EQ(done.status, BooleanStatus::Done) << done.why;
    ASSERT_FALSE(seen.empty());
    // Equal neighbours pass, so progress may stand still but not go back. The last value must be
    // exactly 1, not merely close to it.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0.0);
    EXPECT_EQ(seen.back(), 1.0);

    int asked = 0;
    // Answers true twice and false the third time, so the work is stopped after it has begun and
    // not at the first question.
    const BooleanResult cancelled = Unite(regions, [&](double) { return ++asked < 3; });
    EXPECT_EQ(cancelled.status, BooleanStatus::Cancelled);
    EXPECT_TRUE(cancelled.figures.points.empty());
    EXPECT_EQ(asked, 3);  // not asked again once it said to stop
}

TEST(Fills, ByTheRegionsRuleWithOpenFiguresClosed)
{
    // Both rectangles run the same way, so (5, 5), inside both, is wound twice and (1, 5), inside
    // the outer one alone, once. These two points tell the rules apart.
    const Figures twice = Join({Rect(0, 0, 10, 10), Rect(2, 2, 8, 8)});
    Figures open = Rect(0, 0, 10, 10);
    open.kinds.back() = L;
    struct Case {
        const char* name;
        Region region;
        Vec p;
        bool fills;
    };
    const Case cases[] = {
        {"inside a square", nonzero(Rect(0, 0, 10, 10)), {5, 5}, true},
        {"outside a square", nonzero(Rect(0, 0, 10, 10)), {15, 5}, false},
        {"wound twice, nonzero", nonzero(twice), {5, 5}, true},
        {"wound twice, even-odd", evenOdd(twice), {5, 5}, false},
        {"wound once, even-odd", evenOdd(twice), {1, 5}, true},
        {"an open figure, closed for the fill", nonzero(open), {5, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fills(c.region, c.p), c.fills);
    }
}

/// How often the figures wind around `p`, each curve flattened into 4096
/// lines: an independent count to hold Fills against.
int flattenedWinding(const Figures& f, Vec p)
{
    int w = 0;
    // Counts crossings of a ray from `p` to the right: a line that crosses with growing y adds 1
    // and one with falling y takes 1 away. What is left is the winding number.
    for (const auto& figure : SegmentsOf(f, true)) {
        for (const Segment& s : figure) {
            const int n = s.cubic ? 4096 : 1;
            Vec a = s.p[0];
            for (int i = 1; i <= n; ++i) {
                const Vec b = s.cubic ? PointOnCubic({s.p[0], s.p[1], s.p[2], s.p[3]}, static_cast<double>(i) / n) : s.p[1];
                // A line counts if one end is at or above the ray's height and the other below it,
                // with y pointing down. A corner exactly at that height is thus not counted twice
                // where the outline passes through, and a level line never counts, which also
                // keeps the division below from having a zero divisor.
                if ((a.y <= p.y) != (b.y <= p.y)) {
                    // Where the line meets the ray's height. From (0, 0) to (10, 10) with `p` at
                    // (2, 5) this is 0 + 5 / 10 * 10 = 5, to the right of 2, so the line counts.
                    const double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
                    if (x > p.x) w += b.y > a.y ? 1 : -1;
                }
                // The next line starts exactly where this one ended; a gap between them could lose
                // a crossing.
                a = b;
            }
        }
    }
    return w;
}

// Fills against the flattened figures on a grid, away from the edges; among
// the shapes, a curve on which 2Geom 1.2's root finder recurses without end
// (its Path::winding at y 4.0365 overflows the stack).
TEST(Fills, AgreesWithTheFlattenedFiguresAwayFromEdges)
{
    const Figures endless{{{4, 4}, {4, 4}, {0, 8}, {-64, -64}}, {M, B, B, B | C}};
    struct Case {
        const char* name;
        Figures f;
    };
    const Case cases[] = {
        {"a curve 2Geom's root finder does not end on", endless},
        {"a loop", {{{0, 0}, {100, 100}, {0, 100}, {100, 0}}, {M, B, B, B | C}}},
        {"an O", letterO(50, 50)},
        {"a pentagram", pentagram()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = BoxOf({nonzero(c.f)});
        const std::vector<std::vector<Segment>> figures = SegmentsOf(c.f, true);
        for (int j = 0; j < 40; ++j) {
            for (int i = 0; i < 40; ++i) {
                // The box holds the least x and y, then the greatest. The fractions 0.37 and 0.61
                // place the samples off the middle of their cells, away from the shapes' symmetry
                // lines: in a box from 0 to 100 the first lies at (0.925, 1.525).
                const Vec p{box[0] + (i + 0.37) * (box[2] - box[0]) / 40, box[1] + (j + 0.61) * (box[3] - box[1]) / 40};
                bool near = false;
                for (const auto& figure : figures) {
                    // Close to a curve the flattened lines may pass on the other side of the
                    // sample, so the two counts could differ without either being wrong. Samples
                    // within 0.05 of an outline are left out for that reason.
                    for (const Segment& s : figure) near = near || DistanceToSegment(s, p) < 0.05;
                }
                if (near) continue;
                const int w = flattenedWinding(c.f, p);
                // One count serves both rules: nonzero asks whether it differs from 0, even-odd
                // whether it is odd. The bit test holds for negative counts as well, since -1 & 1
                // is 1.
                EXPECT_EQ(Fills(nonzero(c.f), p), w != 0) << "at (" << p.x << ", " << p.y << ")";
                EXPECT_EQ(Fills(evenOdd(c.f), p), (w & 1) != 0) << "at (" << p.x << ", " << p.y << ")";
            }
        }
    }
    // The very point that defeated 2Geom.
    EXPECT_EQ(Fills(nonzero(endless), {1, 4.0365042708910899}), flattenedWinding(endless, {1, 4.0365042708910899}) != 0);
}

}  // namespace
}  // namespace pathedit::geometry
