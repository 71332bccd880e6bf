// Nearest times, exact splits and fitted curves on single segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/segments.h"

namespace pathedit::geometry {
namespace {

double distance(Vec a, Vec b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct NamedCubic {
    const char* name;
    Cubic c;
};
// An eighth of TOLVAN's O (its outer contour's first curve), an S, a loop,
// crossed control points, both control points on the start, a single point.
const NamedCubic kCubics[] = {
    {"eighth of the O", {{191, 85}, {207, 85}, {219, 89}, {228, 97}}},
    {"S bend", {{0, 0}, {40, 0}, {-10, 50}, {30, 50}}},
    {"loop", {{0, 0}, {100, 100}, {0, 100}, {100, 0}}},
    {"crossed control points", {{0, 0}, {100, 0}, {0, 100}, {100, 100}}},
    {"control points on the start", {{10, 10}, {10, 10}, {10, 10}, {50, 30}}},
    {"a single point", {{7, 7}, {7, 7}, {7, 7}, {7, 7}}},
};

// Nearest to any point: no time on the curve, sampled finely, is nearer.
TEST(NearestTimeOnCubic, NoSampledTimeIsNearer)
{
    for (const NamedCubic& c : kCubics) {
        SCOPED_TRACE(c.name);
        for (int j = -2; j <= 12; ++j) {
            for (int i = -2; i <= 12; ++i) {
                const Vec p{-20 + i * 14.7, -20 + j * 14.3};
                const double t = NearestTimeOnCubic(c.c, p);
                ASSERT_GE(t, 0.0);
                ASSERT_LE(t, 1.0);
                const double d = distance(PointOnCubic(c.c, t), p);
                double best = INFINITY;
                for (int k = 0; k <= 2000; ++k) best = std::min(best, distance(PointOnCubic(c.c, k / 2000.0), p));
                EXPECT_LE(d, best + 1e-9) << "at (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

// A point on the curve finds its own time, and so does one off the curve
// along the normal there, on the side the curve bends away from.
TEST(NearestTimeOnCubic, FindsTheTimeOfAPointOnTheCurveOrBesideIt)
{
    const Cubic arc = kCubics[0].c;
    for (const double t : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(NearestTimeOnCubic(arc, PointOnCubic(arc, t)), t, 1e-9);
        if (t == 0 || t == 1) continue;
        const Vec a = PointOnCubic(arc, t - 1e-6), b = PointOnCubic(arc, t + 1e-6), p = PointOnCubic(arc, t);
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        const Vec outside{p.x + dy / len * 3, p.y - dx / len * 3};  // away from the O's middle
        EXPECT_NEAR(NearestTimeOnCubic(arc, outside), t, 1e-6);
    }
}

TEST(NearestTimeOnLine, ProjectsOntoTheLineWithinItsEnds)
{
    struct Case {
        const char* name;
        Vec a, b, p;
        double t;
    };
    const Case cases[] = {
        {"the middle", {0, 0}, {10, 0}, {5, 3}, 0.5},
        {"a slanting line", {0, 0}, {10, 10}, {10, 0}, 0.5},
        {"before the start", {0, 0}, {10, 0}, {-4, 2}, 0},
        {"past the end", {0, 0}, {10, 0}, {14, -2}, 1},
        {"on the start", {3, 4}, {10, 0}, {3, 4}, 0},
        {"a line of no length", {3, 4}, {3, 4}, {9, 9}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(NearestTimeOnLine(c.a, c.b, c.p), c.t, 1e-12);
    }
}

// The two parts are the curve itself, meeting where it is at t.
TEST(SplitCubic, PartsAreTheCurveExactly)
{
    for (const NamedCubic& c : kCubics) {
        for (const double t : {0.0, 0.25, 0.5, 0.731, 1.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(t));
            const auto [left, right] = SplitCubic(c.c, t);
            EXPECT_EQ(left.p0, c.c.p0);
            EXPECT_EQ(right.p3, c.c.p3);
            EXPECT_EQ(left.p3, right.p0);
            EXPECT_LE(distance(left.p3, PointOnCubic(c.c, t)), 1e-12);
            for (int k = 0; k <= 20; ++k) {
                const double s = k / 20.0;
                const Vec want = PointOnCubic(c.c, s);
                const Vec got = s <= t ? PointOnCubic(left, t > 0 ? s / t : 0) : PointOnCubic(right, (s - t) / (1 - t));
                EXPECT_LE(distance(want, got), 1e-9) << "at " << s;
            }
        }
    }
}

TEST(SplitCubic, ClampsTimesOutsideTheCurve)
{
    const Cubic c = kCubics[0].c;
    EXPECT_EQ(SplitCubic(c, -1).first.p3, c.p0);
    EXPECT_EQ(SplitCubic(c, 2).second.p0, c.p3);
}

// Two segments joined into one where a point between them goes: samples of
// both, the first and last kept, the directions at the ends kept.
struct FitCase {
    const char* name;
    Cubic a, b;        // the two segments, a.p3 == b.p0
    double within;     // how far the fit may stray from them, either way; 0: only reported
};

std::vector<Vec> samplesOf(const Cubic& a, const Cubic& b)
{
    std::vector<Vec> s;
    for (int i = 0; i <= 16; ++i) s.push_back(PointOnCubic(a, i / 16.0));
    for (int i = 1; i <= 16; ++i) s.push_back(PointOnCubic(b, i / 16.0));
    return s;
}

/// How far the fit strays from the old shape: both ways, the old shape's
/// samples to the fit and the fit's to the nearer old segment.
double strays(const Cubic& fit, const Cubic& a, const Cubic& b)
{
    double d = FarthestDistance(fit, samplesOf(a, b));
    for (int i = 0; i <= 64; ++i) {
        const Vec p = PointOnCubic(fit, i / 64.0);
        d = std::max(d, std::min(distance(p, PointOnCubic(a, NearestTimeOnCubic(a, p))),
                                 distance(p, PointOnCubic(b, NearestTimeOnCubic(b, p)))));
    }
    return d;
}

TEST(FitCubic, FollowsTwoSmoothArcsWithinAPixelKeepingEndsAndTangents)
{
    const double r = 48, k = 0.5522847498307936 * r;  // the O's outer radius at TOLVAN's size, about
    const FitCase cases[] = {
        // TOLVAN's O, outer contour: two eighths meeting at (228, 97), then the next two.
        {"a quarter of the O", {{191, 85}, {207, 85}, {219, 89}, {228, 97}}, {{228, 97}, {237, 105}, {241, 117}, {241, 132}}, 1},
        {"the next quarter of the O", {{228, 97}, {237, 105}, {241, 117}, {241, 132}}, {{241, 132}, {241, 148}, {237, 159}, {228, 167}}, 1},
        {"a quarter of the O's counter", {{191, 107}, {185, 107}, {180, 109}, {177, 113}}, {{177, 113}, {174, 116}, {172, 122}, {172, 128}}, 1},
        {"two quarters of a circle", {{r, 0}, {r, k}, {k, r}, {0, r}}, {{0, r}, {-k, r}, {-r, k}, {-r, 0}}, 1},
        {"an S bend, reported only", {{0, 0}, {20, 0}, {30, 10}, {30, 30}}, {{30, 30}, {30, 50}, {40, 60}, {60, 60}}, 0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec startTangent{c.a.p1.x - c.a.p0.x, c.a.p1.y - c.a.p0.y};
        const Vec endTangent{c.b.p3.x - c.b.p2.x, c.b.p3.y - c.b.p2.y};
        const Cubic fit = FitCubic(samplesOf(c.a, c.b), startTangent, endTangent);
        EXPECT_EQ(fit.p0, c.a.p0);
        EXPECT_EQ(fit.p3, c.b.p3);
        const Vec leave{fit.p1.x - fit.p0.x, fit.p1.y - fit.p0.y}, arrive{fit.p3.x - fit.p2.x, fit.p3.y - fit.p2.y};
        EXPECT_NEAR(leave.x * startTangent.y - leave.y * startTangent.x, 0, 1e-9 * std::hypot(leave.x, leave.y) * std::hypot(startTangent.x, startTangent.y));
        EXPECT_GT(leave.x * startTangent.x + leave.y * startTangent.y, 0);
        EXPECT_NEAR(arrive.x * endTangent.y - arrive.y * endTangent.x, 0, 1e-9 * std::hypot(arrive.x, arrive.y) * std::hypot(endTangent.x, endTangent.y));
        EXPECT_GT(arrive.x * endTangent.x + arrive.y * endTangent.y, 0);
        const double d = strays(fit, c.a, c.b);
        if (c.within > 0) {
            EXPECT_LE(d, c.within);
        }
        RecordProperty(std::string("strays_") + c.name, std::to_string(d));
        std::printf("%s: strays up to %.3f px\n", c.name, d);
    }
}

TEST(FitCubic, TooFewSamplesGiveACurveOnThem)
{
    EXPECT_EQ(FitCubic({}, {1, 0}, {1, 0}), (Cubic{}));
    const Cubic one = FitCubic({{3, 4}}, {1, 0}, {1, 0});
    EXPECT_EQ(one, (Cubic{{3, 4}, {3, 4}, {3, 4}, {3, 4}}));
    const Cubic two = FitCubic({{0, 0}, {9, 0}}, {1, 0}, {1, 0});
    EXPECT_EQ(two.p0, (Vec{0, 0}));
    EXPECT_EQ(two.p3, (Vec{9, 0}));
    EXPECT_EQ(two.p1.y, 0);
    EXPECT_EQ(two.p2.y, 0);
}

}  // namespace
}  // namespace pathedit::geometry
