#include "geometry/edit_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "geometry/segments.h"

namespace pathedit::geometry {
namespace {

// Samples per segment of a chain: a curve of the page's or TOLVAN's sizes
// bends less than a pixel between them.
constexpr int kSamplesPerSegment = 32;

Vec at(TPoint p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

TPoint rounded(Vec v) { return {RoundedCoordinate(v.x), RoundedCoordinate(v.y)}; }

Cubic cubicOf(const SegmentShape& s) { return {at(s.p[0]), at(s.p[1]), at(s.p[2]), at(s.p[3])}; }

Vec pointOn(const SegmentShape& s, double t)
{
    if (s.curve) return PointOnCubic(cubicOf(s), t);
    const Vec a = at(s.p[0]), b = at(s.p[3]);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec difference(TPoint from, TPoint to) { return {double{0} + to.X - from.X, double{0} + to.Y - from.Y}; }

bool isZero(Vec v) { return v.x == 0 && v.y == 0; }

/// The way a segment leaves its start: towards its first control point that
/// is not on the start, else its end.
Vec startTangent(const SegmentShape& s)
{
    if (s.curve) {
        for (const int i : {1, 2}) {
            const Vec d = difference(s.p[0], s.p[i]);
            if (!isZero(d)) return d;
        }
    }
    return difference(s.p[0], s.p[3]);
}

/// The way a segment arrives at its end.
Vec endTangent(const SegmentShape& s)
{
    if (s.curve) {
        for (const int i : {2, 1}) {
            const Vec d = difference(s.p[i], s.p[3]);
            if (!isZero(d)) return d;
        }
    }
    return difference(s.p[0], s.p[3]);
}

}  // namespace

NearestPlace EditGeometry::nearest(const SegmentShape& segment, double x, double y)
{
    const Vec p{x, y};
    const double t = segment.curve ? NearestTimeOnCubic(cubicOf(segment), p)
                                   : NearestTimeOnLine(at(segment.p[0]), at(segment.p[3]), p);
    const Vec q = pointOn(segment, t);
    return {t, std::hypot(q.x - x, q.y - y)};
}

std::array<TPoint, 5> EditGeometry::splitCurve(const SegmentShape& curve, double t)
{
    const auto [first, second] = SplitCubic(cubicOf(curve), t);
    return {rounded(first.p1), rounded(first.p2), rounded(first.p3), rounded(second.p1), rounded(second.p2)};
}

std::vector<Vec> JoinSamples(const std::vector<SegmentShape>& chain)
{
    std::vector<Vec> samples;
    samples.reserve(chain.size() * kSamplesPerSegment + 1);
    for (const SegmentShape& s : chain) {
        if (samples.empty()) samples.push_back(at(s.p[0]));
        for (int i = 1; i <= kSamplesPerSegment; ++i) samples.push_back(pointOn(s, double(i) / kSamplesPerSegment));
    }
    return samples;
}

namespace {

// Points along a candidate curve when its distance from the shape is measured.
constexpr int kCurveSteps = 32;
// A fit that strays less than this from the shape is kept as the least-squares fit gave it.
constexpr double kGoodEnough = 0.5;
// The polish stops once its steps in the handles' lengths are this short,
// or once the curve strays no more than a quarter of a pixel.
constexpr double kFinestStep = 0.02;
constexpr double kCloseEnough = 0.25;
constexpr int kMostTries = 300;

/// The square of the distance from p to the line from a to b: squares, so
/// that the many comparisons of a polish take no square roots.
double squaredToSegment(Vec p, Vec a, Vec b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    const double ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
    return ex * ex + ey * ey;
}

/// The farthest point of `from` from the polyline `to`, both running along
/// the same shape: each point is measured against the stretch of `to` around
/// where the one before it was nearest, and the whole of `to` where that
/// stretch's ends are nearest, as a point off the shape's way can be.
double farthestAlong(const std::vector<Vec>& from, const std::vector<Vec>& to)
{
    constexpr std::size_t kReach = 6;
    double farthest = 0;
    std::size_t near = 0;
    const std::size_t last = to.size() - 1;
    for (const Vec& p : from) {
        const std::size_t lo = near > kReach ? near - kReach : 0, hi = std::min(last, near + kReach);
        double best = INFINITY;
        std::size_t at = near;
        for (std::size_t i = lo; i < hi; ++i) {
            const double d = squaredToSegment(p, to[i], to[i + 1]);
            if (d < best) {
                best = d;
                at = i;
            }
        }
        if ((at == lo && lo > 0) || (at + 1 == hi && hi < last)) {
            for (std::size_t i = 0; i < last; ++i) {
                const double d = squaredToSegment(p, to[i], to[i + 1]);
                if (d < best) {
                    best = d;
                    at = i;
                }
            }
        }
        near = at;
        farthest = std::max(farthest, best);
    }
    return std::sqrt(farthest);
}

/// How far `fit` strays from the shape `samples` follows, both ways: the
/// farthest sample from the curve, and the farthest point of the curve from
/// the samples' polyline, each measured on polylines fine enough for pixels.
double strays(const Cubic& fit, const std::vector<Vec>& samples)
{
    std::vector<Vec> curve(kCurveSteps + 1);
    for (int i = 0; i <= kCurveSteps; ++i) curve[static_cast<std::size_t>(i)] = PointOnCubic(fit, double(i) / kCurveSteps);
    return std::max(farthestAlong(samples, curve), farthestAlong(curve, samples));
}

Vec unit(Vec v)
{
    const double length = std::hypot(v.x, v.y);
    return length > 0 ? Vec{v.x / length, v.y / length} : Vec{};
}

/// The least-squares fit, its two handles' lengths then searched for the
/// curve that strays least from the shape where the fit strays more than
/// kGoodEnough: least squares weighs the many samples along the gentle part
/// of a tight turn over the few at its tip, and can miss the tip by a pixel.
Cubic polished(Cubic fit, const std::vector<Vec>& samples, Vec startWay, Vec endWay)
{
    double best = strays(fit, samples);
    const Vec t1 = unit(startWay), t2 = unit(endWay);
    if (best <= kGoodEnough || (t1.x == 0 && t1.y == 0) || (t2.x == 0 && t2.y == 0)) return fit;
    const auto at = [&](double a1, double a2) {
        return Cubic{fit.p0, {fit.p0.x + t1.x * a1, fit.p0.y + t1.y * a1}, {fit.p3.x - t2.x * a2, fit.p3.y - t2.y * a2},
                     fit.p3};
    };
    const double chord = std::hypot(fit.p3.x - fit.p0.x, fit.p3.y - fit.p0.y);
    // From the fit's own handles and from handles a third of the chord long:
    // the farthest distance has ridges that a search along the two lengths
    // can stop on, so it steps across them too.
    const std::pair<double, double> starts[] = {
        {std::max(0.0, (fit.p1.x - fit.p0.x) * t1.x + (fit.p1.y - fit.p0.y) * t1.y),
         std::max(0.0, (fit.p3.x - fit.p2.x) * t2.x + (fit.p3.y - fit.p2.y) * t2.y)},
        {chord / 3, chord / 3}};
    double a1 = starts[0].first, a2 = starts[0].second;
    int tries = 0;
    for (const auto& [s1, s2] : starts) {
        if (best <= kGoodEnough) break;  // the first start found it
        double b1 = s1, b2 = s2, here = strays(at(b1, b2), samples);
        for (double step = std::max(chord, 1.0) / 4;
             step >= kFinestStep && tries < kMostTries && here > kCloseEnough; step /= 2) {
            for (bool better = true; better && tries < kMostTries;) {
                better = false;
                for (const auto& [d1, d2] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1},
                                             std::pair{1, 1}, std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}}) {
                    const double c1 = std::max(0.0, b1 + d1 * step), c2 = std::max(0.0, b2 + d2 * step);
                    const double d = strays(at(c1, c2), samples);
                    ++tries;
                    if (d < here) {
                        here = d;
                        b1 = c1;
                        b2 = c2;
                        better = true;
                    }
                }
            }
        }
        if (here < best) {
            best = here;
            a1 = b1;
            a2 = b2;
        }
    }
    return at(a1, a2);
}

/// The whole pixels nearest the control points of `fit` that stray least:
/// where the nearest rounding strays more than kGoodEnough, each coordinate
/// is tried rounded down and up.
std::array<TPoint, 2> roundedControls(const Cubic& fit, const std::vector<Vec>& samples)
{
    const std::array<TPoint, 2> nearest{rounded(fit.p1), rounded(fit.p2)};
    const auto strayOf = [&](const std::array<TPoint, 2>& c) {
        return strays({fit.p0, at(c[0]), at(c[1]), fit.p3}, samples);
    };
    double best = strayOf(nearest);
    if (best <= kGoodEnough) return nearest;
    std::array<TPoint, 2> chosen = nearest;
    const double v[4] = {fit.p1.x, fit.p1.y, fit.p2.x, fit.p2.y};
    for (int bits = 0; bits < 16; ++bits) {
        std::int32_t r[4];
        for (int k = 0; k < 4; ++k) r[k] = RoundedCoordinate((bits >> k) & 1 ? std::ceil(v[k]) : std::floor(v[k]));
        const std::array<TPoint, 2> c{TPoint{r[0], r[1]}, TPoint{r[2], r[3]}};
        const double d = strayOf(c);
        if (d < best) {
            best = d;
            chosen = c;
        }
    }
    return chosen;
}

}  // namespace

std::array<TPoint, 2> EditGeometry::fitJoined(const std::vector<SegmentShape>& chain)
{
    if (chain.empty()) return {};
    const std::vector<Vec> samples = JoinSamples(chain);
    const Vec startWay = startTangent(chain.front()), endWay = endTangent(chain.back());
    const Cubic fit = polished(FitCubic(samples, startWay, endWay), samples, startWay, endWay);
    return roundedControls(fit, samples);
}

}  // namespace pathedit::geometry
