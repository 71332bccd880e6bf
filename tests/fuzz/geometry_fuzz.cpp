// libFuzzer target for unions and intersections: random overlapping figures
// of lines and curves, on a coarse grid so that edges coincide, figures
// repeat and some enclose nothing, at ordinary, tiny and huge scales, each
// region by its own rule. A result that is Done must be well-formed closed
// figures whose odd-even and nonzero fills both agree with what the inputs
// fill at sample points away from every edge, and must make a valid store;
// a failure must say why; a cancel must stop with nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "geometry/boolean.h"
#include "geometry/figures.h"
#include "geometry/segments.h"
#include "tests/geometry/shapes.h"

namespace {

using namespace pathedit;
using namespace pathedit::geometry;
using namespace pathedit::geometry::test;
using namespace pathedit::fuzz;

constexpr const char* kFuzzTarget = "geometry_fuzz";
int gStep = 0;

// Segments one input may make: the checks below look at every segment for
// every sample point, and the fuzzer should keep its pace.
constexpr int kMaxSegments = 96;
constexpr int kSamples = 48;

/// The coordinate scales: the grid as it is, a millionth of it, a billion times it.
double scaleOf(int mode)
{
    switch (mode) {
    case 1: return 1e-6;
    case 2: return 1e9;
    default: return 1;
    }
}

class Decoder {
public:
    Decoder(const std::uint8_t* data, std::size_t size) : in_(data, size) {}

    std::uint8_t u8() { return in_.u8(); }
    Vec point(int mode, double scale)
    {
        if (mode == 3) {  // anywhere, in sixteenths of a pixel
            const double x = in_.i32() / 16.0, y = in_.i32() / 16.0;
            return {x, y};
        }
        // A coarse grid: edges and points fall on one another often.
        const double x = (in_.u8() % 33) * 4 - 64.0, y = (in_.u8() % 33) * 4 - 64.0;
        return {x * scale, y * scale};
    }

private:
    ByteReader in_;
};

/// Appends figure `f` run backwards (close flag on its new last point).
void appendReversed(Figures& to, const Figures& from, std::size_t start, std::size_t end)
{
    const bool closed = (from.kinds[end - 1] & PT_CLOSEFIGURE) != 0;
    to.points.push_back(from.points[end - 1]);
    to.kinds.push_back(PT_MOVETO);
    for (std::size_t i = end - 1; i > start;) {
        const std::uint8_t k = from.kinds[i] & ~PT_CLOSEFIGURE;
        if (k == PT_LINETO) {
            to.points.push_back(from.points[i - 1]);
            to.kinds.push_back(PT_LINETO);
            i -= 1;
        } else {
            to.points.insert(to.points.end(), {from.points[i - 1], from.points[i - 2], from.points[i - 3]});
            to.kinds.insert(to.kinds.end(), {PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO});
            i -= 3;
        }
    }
    if (closed) to.kinds.back() |= PT_CLOSEFIGURE;
}

/// Appends the segments of `f`, every figure closed.
void segmentsOf(const Figures& f, std::vector<Segment>& out)
{
    for (const std::vector<Segment>& figure : SegmentsOf(f, true)) out.insert(out.end(), figure.begin(), figure.end());
}

/// Whether `p` lies within `by` of the segment's control box, which holds the segment.
bool nearBox(const Segment& s, Vec p, double by)
{
    const int n = s.cubic ? 4 : 2;
    double l = s.p[0].x, r = l, t = s.p[0].y, b = t;
    for (int i = 1; i < n; ++i) {
        l = std::min(l, s.p[i].x);
        r = std::max(r, s.p[i].x);
        t = std::min(t, s.p[i].y);
        b = std::max(b, s.p[i].y);
    }
    return p.x >= l - by && p.x <= r + by && p.y >= t - by && p.y <= b + by;
}

/// Every figure starts with a move-to, Bézier points come in threes, the close
/// flag sits only on a figure's last point, and it is there on each.
PATHEDIT_FUZZ_NO_COVERAGE bool validClosedStore(const std::vector<TPoint>&, const std::vector<std::uint8_t>& k)
{
    if (k.empty()) return true;
    if (k[0] != PT_MOVETO) return false;
    for (std::size_t i = 0; i < k.size();) {
        const bool lastOfFigure = [&](std::size_t j) { return j + 1 == k.size() || k[j + 1] == PT_MOVETO; }(i);
        const std::uint8_t base = k[i] & ~PT_CLOSEFIGURE;
        if (base == PT_MOVETO) {
            if (k[i] != PT_MOVETO || lastOfFigure) return false;  // a figure needs a segment
            ++i;
        } else if (base == PT_LINETO) {
            if (((k[i] & PT_CLOSEFIGURE) != 0) != lastOfFigure) return false;
            ++i;
        } else if (k[i] == PT_BEZIERTO && i + 2 < k.size() && k[i + 1] == PT_BEZIERTO &&
                   (k[i + 2] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
            const bool last = i + 3 == k.size() || k[i + 3] == PT_MOVETO;
            if (((k[i + 2] & PT_CLOSEFIGURE) != 0) != last) return false;
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

/// Checks one result against `want` at the sample points.
template <class Want>
void checkResult(const BooleanResult& r, bool cancelling, const std::vector<Region>& inputs, Want&& want,
                 const double (&box)[4], std::uint32_t seed, const char* what)
{
    if (r.status == BooleanStatus::Cancelled) {
        FUZZ_CHECK(cancelling, "cancelled without being asked to");
        FUZZ_CHECK(r.figures.points.empty(), "a cancelled operation gave figures");
        return;
    }
    if (r.status == BooleanStatus::Failed) {
        FUZZ_CHECK(!r.why.empty(), "a failure gave no reason");
        FUZZ_CHECK(r.figures.points.empty(), "a failure gave figures");
        return;
    }
    FUZZ_CHECK(IsWellFormed(r.figures), "the result is not well formed");
    for (std::size_t i = 0; i < r.figures.kinds.size(); ++i) {
        const bool last = i + 1 == r.figures.kinds.size() || r.figures.kinds[i + 1] == PT_MOVETO;
        FUZZ_CHECK(!last || (r.figures.kinds[i] & PT_CLOSEFIGURE), "a result figure is not closed");
    }
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    ToStore(r.figures, points, kinds);
    FUZZ_CHECK(validClosedStore(points, kinds), "the result in store form is not a valid store");

    std::vector<Segment> edges;
    for (const Region& in : inputs) segmentsOf(in.figures, edges);
    segmentsOf(r.figures, edges);
    const double extent = std::max({std::abs(box[0]), std::abs(box[1]), std::abs(box[2]), std::abs(box[3]), 1e-300});
    const double margin = extent * 1e-6;
    const Region oddEven{r.figures, FillRule::EvenOdd}, nonZero{r.figures, FillRule::NonZero};
    std::uint32_t s = seed;
    for (int k = 0; k < kSamples; ++k) {
        s = s * 1664525u + 1013904223u;
        const double fx = (s >> 8) / 16777216.0;
        s = s * 1664525u + 1013904223u;
        const double fy = (s >> 8) / 16777216.0;
        const Vec p{box[0] + (box[2] - box[0]) * fx, box[1] + (box[3] - box[1]) * fy};
        bool nearEdge = false;
        for (const Segment& e : edges) {
            if (nearBox(e, p, margin) && DistanceToSegment(e, p) <= margin) {
                nearEdge = true;
                break;
            }
        }
        if (nearEdge) continue;
        const bool w = want(p);
        if (Fills(oddEven, p) != w || Fills(nonZero, p) != w) {
            std::fprintf(stderr, "%s: %s disagrees with the inputs at (%.17g, %.17g): inputs %d, odd-even %d, nonzero %d\n",
                         kFuzzTarget, what, p.x, p.y, int{w}, int{Fills(oddEven, p)}, int{Fills(nonZero, p)});
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Decoder in(data, size);
    const std::uint8_t flags = in.u8();
    const int mode = flags & 3;
    const double scale = scaleOf(mode);
    const bool intersect = (flags & 4) != 0;
    const bool cancelling = (flags & 8) != 0;
    const int regionCount = 1 + in.u8() % 4;
    std::vector<Region> regions;
    int segments = 0;
    for (int r = 0; r < regionCount && segments < kMaxSegments; ++r) {
        const std::uint8_t head = in.u8();
        Region region;
        region.rule = head & 1 ? FillRule::EvenOdd : FillRule::NonZero;
        const int figures = 1 + (head >> 1) % 4;
        std::size_t lastStart = 0;
        for (int f = 0; f < figures && segments < kMaxSegments; ++f) {
            const std::uint8_t fh = in.u8();
            Figures& out = region.figures;
            if ((fh & 0x40) && !out.points.empty()) {
                // The figure before, again: as it was or run backwards.
                const std::size_t end = out.points.size(), start = lastStart;
                lastStart = end;
                if (fh & 0x20) {
                    appendReversed(out, out, start, end);
                } else {
                    for (std::size_t i = start; i < end; ++i) {
                        out.points.push_back(out.points[i]);
                        out.kinds.push_back(out.kinds[i]);
                    }
                }
                segments += 4;
                continue;
            }
            lastStart = out.points.size();
            out.points.push_back(in.point(mode, scale));
            out.kinds.push_back(PT_MOVETO);
            const int n = 1 + fh % 12;
            for (int k = 0; k < n && segments < kMaxSegments; ++k, ++segments) {
                if (in.u8() & 1) {
                    for (int j = 0; j < 3; ++j) {
                        out.points.push_back(in.point(mode, scale));
                        out.kinds.push_back(PT_BEZIERTO);
                    }
                } else {
                    out.points.push_back(in.point(mode, scale));
                    out.kinds.push_back(PT_LINETO);
                }
            }
            if (!(fh & 0x80)) out.kinds.back() |= PT_CLOSEFIGURE;
        }
        regions.push_back(std::move(region));
    }
    double box[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Region& r : regions) {
        for (const Vec& v : r.figures.points) {
            box[0] = std::min(box[0], v.x);
            box[1] = std::min(box[1], v.y);
            box[2] = std::max(box[2], v.x);
            box[3] = std::max(box[3], v.y);
        }
    }
    if (!(box[0] <= box[2])) return 0;
    const std::uint32_t seed = static_cast<std::uint32_t>(size * 2654435761u) ^ flags;
    int asked = 0;
    const int cancelAfter = 1 + (flags >> 4);
    const Progress progress = [&](double done) {
        FUZZ_CHECK(done >= 0 && done <= 1, "progress outside 0..1");
        return !cancelling || ++asked < cancelAfter;
    };

    gStep = 1;
    const BooleanResult united = Unite(regions, progress);
    checkResult(united, cancelling, regions, [&](Vec p) {
        for (const Region& r : regions) {
            if (Fills(r, p)) return true;
        }
        return false;
    }, box, seed, "the union");

    if (intersect && regions.size() >= 2) {
        gStep = 2;
        asked = 0;
        const BooleanResult both = Intersect(regions[0], regions[1], progress);
        const std::vector<Region> two{regions[0], regions[1]};
        checkResult(both, cancelling, two, [&](Vec p) { return Fills(regions[0], p) && Fills(regions[1], p); }, box,
                    seed ^ 0x9E3779B9u, "the intersection");
    }
    return 0;
}
