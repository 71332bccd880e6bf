/*
 * Tests on given horizontal lines whether a result fills the same spans as its operands combined.
 * CheckFills gathers the segments of both as curves, a band index picks those that may reach a
 * line, and crossingsOf turns them into crossings with a place and a direction. Sorted by x, these
 * are swept from left to right, keeping a winding number for each operand and one for the result.
 * Lines on which crossings cannot be counted reliably are skipped, so success means that no
 * compared span differed.
 */
#include "geometry/fill_check.h"

#include <algorithm>
#include <cmath>

#include "geometry/cubic_roots.h"
#include "geometry/geom_conversion.h"

namespace pathedit::geometry {
namespace {

using Geom::X;
using Geom::Y;

// A segment with its vertical extent, which comes from the control points and so may reach beyond
// a cubic itself.
struct Curve {
    Bez geom;
    double top, bottom;
    std::int32_t operand;  // -1 for the result
};

// One place where a curve passes the line: direction is 1 where the curve runs towards larger y
// and -1 where it runs back.
struct Crossing {
    double x;
    std::int32_t operand;
    std::int8_t direction;
};

/// Curves by horizontal band, so that a line looks only at those that can reach it.
class BandIndex {
public:
    explicit BandIndex(const std::vector<Curve>& curves) : curves_(curves)
    {
        if (curves.empty()) return;
        top_ = curves[0].top;
        double bottom = curves[0].bottom;
        for (const Curve& c : curves) {
            top_ = std::min(top_, c.top);
            bottom = std::max(bottom, c.bottom);
        }
        // Bands about as tall as a typical curve, so that most lie in one or two.
        std::vector<double> heights;
        heights.reserve(curves.size());
        for (const Curve& c : curves) heights.push_back(c.bottom - c.top);
        std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2), heights.end());
        // The median height, so a few huge curves do not coarsen the bands. With a range of 1000
        // and a median of 10 there are 100 bands; the second term keeps tiny medians from asking
        // for more than 4096.
        const double typical = std::max(heights[heights.size() / 2], (bottom - top_) / 4096);
        bands_ = static_cast<std::size_t>(std::clamp((bottom - top_) / typical, 1.0, 4096.0));
        height_ = (bottom - top_) / static_cast<double>(bands_);
        members_.resize(bands_);
        for (std::uint32_t i = 0; i < curves.size(); ++i) {
            const std::size_t a = band(curves[i].top), b = band(curves[i].bottom);
            // A curve goes either into tall_ or into its bands, never both, so forLine visits it
            // at most once per line.
            if (b - a >= 64) {
                tall_.push_back(i);  // reaches across many bands: looked at by every line
                continue;
            }
            for (std::size_t k = a; k <= b; ++k) members_[k].push_back(i);
        }
    }
    template <class Visit>
    void forLine(double y, Visit&& visit) const
    {
        if (curves_.empty()) return;
        for (const std::uint32_t i : members_[band(y)]) visit(curves_[i]);
        for (const std::uint32_t i : tall_) visit(curves_[i]);
    }
    // How many curves forLine would visit at y, which serves as the measure of work for a line.
    std::size_t load(double y) const { return curves_.empty() ? 0 : members_[band(y)].size() + tall_.size(); }

private:
    std::size_t band(double y) const
    {
        // Clamping puts the lowest edge, which would land one past the end, into the last band,
        // and gives lines outside the range a valid band too.
        const double b = height_ > 0 ? std::floor((y - top_) / height_) : 0;
        return static_cast<std::size_t>(std::clamp(b, 0.0, static_cast<double>(bands_ - 1)));
    }
    // Held by reference: the vector must outlive the index and keep its order, since the lists
    // below store positions in it.
    const std::vector<Curve>& curves_;
    double top_ = 0, height_ = 0;
    std::size_t bands_ = 1;
    std::vector<std::vector<std::uint32_t>> members_;
    std::vector<std::uint32_t> tall_;
};

void addCurves(const Figures& f, std::int32_t operand, std::vector<Curve>& out)
{
    ForEachSegment(
        f,
        [&](const FigureSegment& s) {
            Curve c;
            c.geom.cubic = s.cubic;
            std::copy(s.p, s.p + (s.cubic ? 4 : 2), c.geom.p);
            const Box box = ControlBox(c.geom);
            if (box.top == box.bottom) return;  // flat: no line it could cross is looked at
            c.top = box.top;
            c.bottom = box.bottom;
            c.operand = operand;
            out.push_back(c);
        },
        [](std::size_t, std::size_t) {});
}

/// The crossings of `c` with the line at y; false when the line passes near an
/// end or a turn of it, or touches it, where crossings cannot be counted safely.
bool crossingsOf(const Curve& c, double y, double near, std::vector<Crossing>& out)
{
    // True with nothing added: the curve is out of reach and the line remains usable.
    if (y < c.top - near || y > c.bottom + near) return true;
    const Bez& b = c.geom;
    const double size = std::max(ControlBox(b).size(), 1e-300);
    if (std::abs(b.start()[Y] - y) <= near || std::abs(b.end()[Y] - y) <= near) return false;
    if (c.bottom - c.top <= 2 * near) return false;  // too thin to tell its crossings apart
    if (!b.cubic) {
        // The height test above rules out a zero divisor. From (0,0) to (10,20) with y 5, t is
        // 0.25 and the crossing lies at x 2.5, direction 1.
        const double t = (y - b.p[0][Y]) / (b.p[1][Y] - b.p[0][Y]);
        if (t <= 0 || t >= 1) return true;
        out.push_back({Lerp(b.p[0], b.p[1], t)[X], c.operand, static_cast<std::int8_t>(b.p[1][Y] > b.p[0][Y] ? 1 : -1)});
        return true;
    }
    const double cy[4] = {b.p[0][Y], b.p[1][Y], b.p[2][Y], b.p[3][Y]};
    const double cx[4] = {b.p[0][X], b.p[1][X], b.p[2][X], b.p[3][X]};
    double ends[4];
    // Between turns y runs one way, so each stretch holds at most one crossing. Values going from
    // 0 up to 12 and down to 4 meet y 8 twice, with directions 1 and -1.
    const int m = MonotoneStretches(cy, ends);
    for (int i = 0; i + 1 < m; ++i) {
        const double ya = BernsteinAt(cy, ends[i]), yb = BernsteinAt(cy, ends[i + 1]);
        if (std::abs(ya - y) <= near || std::abs(yb - y) <= near) return false;  // at a turn: a touch
        // Both ends on the same side means no crossing; past this test y lies between them, as
        // SolveMonotone requires.
        if ((ya < y) == (yb < y)) continue;
        const double t = SolveMonotone(cy, ends[i], ends[i + 1], y);
        const double dy = DerivativeAt(b, t)[Y];
        // Where the curve is almost level, a tiny error in y shifts x a long way, so the order of
        // crossings could not be relied on.
        if (std::abs(dy) <= 1e-7 * size) return false;
        out.push_back({BernsteinAt(cx, t), c.operand, static_cast<std::int8_t>(yb > ya ? 1 : -1)});
    }
    return true;
}

}  // namespace

// Each operand's figures pointer is dereferenced and its side indexes a two-element array, so it
// must be 0 or 1.
bool CheckFills(const std::vector<Operand>& operands, Combine combine, const Figures& result,
                const std::vector<double>& lines, double gap, std::string& why, WorkProgress& work, double done,
                double share)
{
    std::vector<Curve> curves;
    for (std::size_t o = 0; o < operands.size(); ++o) addCurves(*operands[o].figures, static_cast<std::int32_t>(o), curves);
    addCurves(result, -1, curves);
    const BandIndex index(curves);
    std::vector<Crossing> crossings;
    std::vector<std::int32_t> winding(operands.size(), 0);
    std::size_t checked = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // A line too near an end of a segment could miss it on one side and
        // not on the other, where the result's ends were moved to meet.
        const double y = lines[l];
        crossings.clear();
        bool usable = true;
        // After one refusal the remaining curves are not examined, and crossings may hold a
        // partial list, which is why an unusable line is dropped whole.
        index.forLine(y, [&](const Curve& c) { usable = usable && crossingsOf(c, y, gap, crossings); });
        // A refused poll also returns false but leaves `why` untouched; only a mismatch writes it.
        // The cost grows with the curves visited: 40 of them count as 3.
        if (!work.poll(done + share * static_cast<double>(l) / static_cast<double>(lines.size()),
                       static_cast<std::uint32_t>(index.load(y) / 16 + 1)))
            return false;
        if (!usable) continue;
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        std::fill(winding.begin(), winding.end(), 0);
        int filling[2] = {0, 0};  // operands of each side that fill here
        std::int32_t resultWinding = 0;
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            const Crossing& c = crossings[i];
            if (c.operand < 0) {
                resultWinding += c.direction;
            } else {
                const Operand& op = operands[static_cast<std::size_t>(c.operand)];
                auto fills = [&](std::int32_t w) { return op.rule == FillRule::NonZero ? w != 0 : (w & 1) != 0; };
                std::int32_t& w = winding[static_cast<std::size_t>(c.operand)];
                const bool before = fills(w);
                w += c.direction;
                // Adds 1, 0 or -1 as the operand starts filling, stays as it was or stops. Going
                // from winding 1 to 2 changes nothing under NonZero but takes one away under
                // EvenOdd.
                filling[op.side] += int{fills(w)} - int{before};
            }
            // Crossings closer than `gap` are all applied before comparing, so slivers between
            // edges that nearly coincide are not judged. With x 10, 10.01 and 20 and a gap of
            // 0.05, only the span after 10.01 is compared; nothing is compared after the last
            // crossing.
            if (i + 1 == crossings.size() || crossings[i + 1].x - c.x <= gap) continue;
            const bool want = combine == Combine::Any ? filling[0] + filling[1] > 0 : filling[0] > 0 && filling[1] > 0;
            const bool oddEven = (resultWinding & 1) != 0, nonZero = resultWinding != 0;
            // The result has to be right under both fill rules: a winding of 2 where filling is
            // wanted fails, because odd-even would leave it empty.
            if (want != oddEven || want != nonZero) {
                why = "the result fills what the shapes did not, or leaves out what they filled (at y " +
                      std::to_string(y) + ", x " + std::to_string(c.x) + ")";
                return false;
            }
        }
        ++checked;
    }
    (void)checked;
    return true;
}

}  // namespace pathedit::geometry
