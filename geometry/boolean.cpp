#include "geometry/boolean.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "geometry/arrangement.h"
#include "geometry/fill_check.h"
#include "geometry/geom_conversion.h"
#include "geometry/meeting_boxes.h"
#include "geometry/sweep.h"
#include "geometry/winding.h"
#include "geometry/work_progress.h"

namespace pathedit::geometry {
namespace {

using Geom::X;
using Geom::Y;

// Coordinates past this lose the precision that meeting points need.
constexpr double kLargestCoordinate = 1099511627776.0;  // 2^40
// Points closer than this, relative to the largest coordinate, are one point.
constexpr double kRelativeTolerance = 1e-10;
// The check looks at stretches longer than this many tolerances.
constexpr double kCheckGap = 1e3;
// The check looks along at most this many curves for each curve of the input
// and the result, and at least this many in all, spread over the page.
constexpr double kCheckCurvesPerCurve = 2;
constexpr double kCheckCurvesAtLeast = 100000;

/// Where a result figure comes from: the order figures come out in.
struct LoopKey {
    std::uint32_t region;
    std::size_t figureStart;
    std::uint32_t position;
    double t;
    friend bool operator<(const LoopKey& a, const LoopKey& b)
    {
        if (a.region != b.region) return a.region < b.region;
        if (a.figureStart != b.figureStart) return a.figureStart < b.figureStart;
        if (a.position != b.position) return a.position < b.position;
        return a.t < b.t;
    }
};

struct LoopOut {
    LoopKey key;
    std::size_t start, end;  // points in the output buffer
};

struct Output {
    Figures figures;
    std::vector<LoopOut> loops;
};

struct HalfEdge {
    std::uint32_t edge;
    bool forward;  // from -> to
};

bool fills(FillRule rule, std::int32_t w) { return rule == FillRule::NonZero ? w != 0 : (w & 1) != 0; }


/// Angle of the direction a traversed edge leaves in, with a second, finer key
/// for edges that leave along one tangent: where they are a little way on.
struct LeaveAngle {
    double tangent, further;
};
LeaveAngle leaveAngle(const Edge& e, bool forward)
{
    const Bez b = forward ? e.geom : Reversed(e.geom);
    const Geom::Point d = StartDirection(b), on = PointAt(b, 0.125) - b.start();
    return {std::atan2(d[Y], d[X]), std::atan2(on[Y], on[X])};
}

/// x in (-pi, pi].
double aroundZero(double x)
{
    x = std::remainder(x, 2 * M_PI);
    return x <= -M_PI ? x + 2 * M_PI : x;
}

/// How far clockwise a direction leaving a vertex lies from the way back
/// along the edge that arrived: first by tangent, then, where tangents agree,
/// by where the edges are a little way on.
struct ClockwiseKey {
    double turn = 0, then = 0;
    friend bool operator<(const ClockwiseKey& a, const ClockwiseKey& b)
    {
        if (std::abs(a.turn - b.turn) > 1e-12) return a.turn < b.turn;
        return a.then < b.then;
    }
};
ClockwiseKey clockwiseFrom(const LeaveAngle& back, const LeaveAngle& edge)
{
    if (std::abs(aroundZero(edge.tangent - back.tangent)) <= 1e-12) {
        // Along the way back: just clockwise of it comes first, just anticlockwise last.
        const double s = aroundZero(edge.further - back.further);
        return s < 0 ? ClockwiseKey{0, s} : ClockwiseKey{2 * M_PI, s};
    }
    double turn = std::fmod(back.tangent - edge.tangent, 2 * M_PI);
    if (turn < 0) turn += 2 * M_PI;
    return {turn, aroundZero(edge.further - edge.tangent)};
}

class GroupRun {
public:
    GroupRun(Combine combine, const std::vector<Operand>& operands, const std::vector<std::uint32_t>& regionOf,
             double tol, WorkProgress& work)
        : combine_(combine), operands_(operands), regionOf_(regionOf), tol_(tol), work_(work)
    {
    }

    /// Runs the group into `out`; Done, Failed with `why`, or Cancelled.
    BooleanStatus run(Output& out, std::string& why, double done, double share)
    {
        done_ = done;
        share_ = share;
        switch (BuildArrangement(operands_, tol_, a_, why, work_, done, share * 0.4)) {
        case BuildStatus::Failed: return BooleanStatus::Failed;
        case BuildStatus::Cancelled: return BooleanStatus::Cancelled;
        case BuildStatus::Ok: break;
        }
        if (!windings(why)) return status();
        if (!cover(why)) return status();
        if (!chain(why)) return status();
        if (!hands()) return status();
        Output mine;
        emit(mine);
        if (!check(mine, why)) return status();
        const std::size_t base = out.figures.points.size();
        out.figures.points.insert(out.figures.points.end(), mine.figures.points.begin(), mine.figures.points.end());
        out.figures.kinds.insert(out.figures.kinds.end(), mine.figures.kinds.begin(), mine.figures.kinds.end());
        for (LoopOut l : mine.loops) {
            l.start += base;
            l.end += base;
            out.loops.push_back(l);
        }
        return BooleanStatus::Done;
    }

private:
    BooleanStatus status() const { return work_.cancelled() ? BooleanStatus::Cancelled : BooleanStatus::Failed; }

    // --- each operand's winding on both sides of every piece of its edges
    bool windings(std::string& why)
    {
        const std::size_t np = a_.pieces.size();
        fillPos_.assign(a_.contributions.size(), -1);
        fillNeg_.assign(a_.contributions.size(), -1);
        // The pieces of each operand, with the contribution they carry.
        std::vector<std::uint32_t> count(operands_.size() + 1, 0);
        for (const Piece& p : a_.pieces) {
            const Edge& e = a_.edges[p.edge];
            for (std::uint32_t c = e.firstContribution; c < e.firstContribution + e.contributions; ++c)
                ++count[a_.contributions[c].operand + 1];
        }
        for (std::size_t o = 0; o < operands_.size(); ++o) count[o + 1] += count[o];
        std::vector<std::uint32_t> piecesOf(count.back()), contributionOf(count.back());
        std::vector<std::uint32_t> at(count.begin(), count.end() - 1);
        for (std::uint32_t i = 0; i < np; ++i) {
            const Edge& e = a_.edges[a_.pieces[i].edge];
            for (std::uint32_t c = e.firstContribution; c < e.firstContribution + e.contributions; ++c) {
                const std::uint32_t k = at[a_.contributions[c].operand]++;
                piecesOf[k] = i;
                contributionOf[k] = c;
            }
        }
        wA_.assign(np, 0);
        d_.assign(np, 0);
        std::vector<std::uint32_t> subset;
        struct Visitor {
            GroupRun& r;
            bool ok = true;
            std::int32_t right(std::int64_t p) const { return r.wA_[p] - r.d_[p]; }
            void inserted(std::uint32_t p, std::int64_t left, std::int64_t rightPiece, bool rightIsNew)
            {
                r.wA_[p] = left == kNoPiece ? 0 : right(left);
                if (!rightIsNew) ok = ok && right(p) == (rightPiece == kNoPiece ? 0 : r.wA_[rightPiece]);
            }
            void flat(std::uint32_t p, std::int64_t above, std::int64_t below)
            {
                r.wA_[p] = above == kNoPiece ? 0 : right(above);
                ok = ok && right(p) == (below == kNoPiece ? 0 : right(below));
            }
        };
        for (std::size_t o = 0; o < operands_.size(); ++o) {
            subset.assign(piecesOf.begin() + count[o], piecesOf.begin() + count[o + 1]);
            for (std::uint32_t k = count[o]; k < count[o + 1]; ++k) {
                const Piece& p = a_.pieces[piecesOf[k]];
                d_[piecesOf[k]] = a_.contributions[contributionOf[k]].winding * (p.alongEdge ? 1 : -1);
            }
            Visitor v{*this};
            const double at0 = done_ + share_ * (0.4 + 0.2 * static_cast<double>(o) / static_cast<double>(operands_.size()));
            if (!SweepPieces(a_.pieces, subset, tol_, v, work_, at0, share_ * 0.2 / static_cast<double>(operands_.size())))
                return false;
            if (!v.ok) {
                why = "numerical trouble: winding numbers disagree around a crossing";
                return false;
            }
            for (std::uint32_t k = count[o]; k < count[o + 1]; ++k) {
                const std::uint32_t i = piecesOf[k], c = contributionOf[k];
                const Piece& p = a_.pieces[i];
                const Operand& op = operands_[o];
                const std::int8_t fa = fills(op.rule, wA_[i]), fb = fills(op.rule, wA_[i] - d_[i]);
                const std::int8_t pos = p.alongEdge ? fa : fb, neg = p.alongEdge ? fb : fa;
                if ((fillPos_[c] >= 0 && fillPos_[c] != pos) || (fillNeg_[c] >= 0 && fillNeg_[c] != neg)) {
                    why = "numerical trouble: the parts of one edge disagree";
                    return false;
                }
                fillPos_[c] = pos;
                fillNeg_[c] = neg;
            }
        }
        return work_.poll(done_ + share_ * 0.6, static_cast<std::uint32_t>(np + 1));
    }

    // --- how many operands of each side fill either side of every piece
    struct Count {
        std::int32_t side[2] = {0, 0};
        friend bool operator==(const Count&, const Count&) = default;
    };
    bool wanted(const Count& c) const
    {
        return combine_ == Combine::Any ? c.side[0] + c.side[1] > 0 : c.side[0] > 0 && c.side[1] > 0;
    }
    Count change(std::uint32_t piece) const
    {
        // From the positive side to the other: the fills each operand loses.
        const Piece& p = a_.pieces[piece];
        const Edge& e = a_.edges[p.edge];
        Count d;
        for (std::uint32_t c = e.firstContribution; c < e.firstContribution + e.contributions; ++c) {
            const int pos = fillPos_[c], neg = fillNeg_[c];
            const int a = p.alongEdge ? pos : neg, b = p.alongEdge ? neg : pos;
            d.side[operands_[a_.contributions[c].operand].side] += b - a;
        }
        return d;
    }
    bool cover(std::string& why)
    {
        const std::size_t np = a_.pieces.size();
        countA_.assign(np, Count{});
        delta_.resize(np);
        for (std::uint32_t i = 0; i < np; ++i) delta_[i] = change(i);
        struct Visitor {
            GroupRun& r;
            bool ok = true;
            Count right(std::int64_t p) const
            {
                Count c = r.countA_[p];
                c.side[0] += r.delta_[p].side[0];
                c.side[1] += r.delta_[p].side[1];
                return c;
            }
            void inserted(std::uint32_t p, std::int64_t left, std::int64_t rightPiece, bool rightIsNew)
            {
                r.countA_[p] = left == kNoPiece ? Count{} : right(left);
                if (!rightIsNew) ok = ok && right(p) == (rightPiece == kNoPiece ? Count{} : r.countA_[rightPiece]);
            }
            void flat(std::uint32_t p, std::int64_t above, std::int64_t below)
            {
                r.countA_[p] = above == kNoPiece ? Count{} : right(above);
                ok = ok && right(p) == (below == kNoPiece ? Count{} : right(below));
            }
        };
        std::vector<std::uint32_t> all(np);
        std::iota(all.begin(), all.end(), 0u);
        Visitor v{*this};
        if (!SweepPieces(a_.pieces, all, tol_, v, work_, done_ + share_ * 0.6, share_ * 0.15)) return false;
        if (!v.ok) {
            why = "numerical trouble: the fill counts disagree around a crossing";
            return false;
        }
        // An edge bounds the result where one side is wanted and the other not.
        edgeState_.assign(a_.edges.size(), -1);  // -1 unknown, 0 inside or outside, 1 / 2 bounds with fill on + / -
        for (std::uint32_t i = 0; i < np; ++i) {
            const Piece& p = a_.pieces[i];
            Count b = countA_[i];
            b.side[0] += delta_[i].side[0];
            b.side[1] += delta_[i].side[1];
            const bool wa = wanted(countA_[i]), wb = wanted(b);
            std::int8_t state = 0;
            if (wa != wb) state = (wa == p.alongEdge) ? 1 : 2;
            std::int8_t& s = edgeState_[p.edge];
            if (s >= 0 && s != state) {
                why = "numerical trouble: the parts of one edge disagree";
                return false;
            }
            s = state;
        }
        return work_.poll(done_ + share_ * 0.75, static_cast<std::uint32_t>(np + 1));
    }

    // --- the kept edges into closed loops, each with the filled side on its positive side
    bool chain(std::string& why)
    {
        const std::size_t nv = a_.vertices.size();
        std::vector<std::uint32_t> first(nv + 1, 0);
        kept_.clear();
        for (std::uint32_t e = 0; e < a_.edges.size(); ++e) {
            if (edgeState_[e] <= 0) continue;
            const HalfEdge h{e, edgeState_[e] == 1};
            kept_.push_back(h);
            ++first[startOf(h) + 1];
        }
        for (std::size_t v = 0; v < nv; ++v) first[v + 1] += first[v];
        std::vector<std::uint32_t> out(kept_.size()), at(first.begin(), first.end() - 1);
        for (std::uint32_t k = 0; k < kept_.size(); ++k) out[at[startOf(kept_[k])]++] = k;
        // Where several leave one vertex, by angle, for picking the next.
        std::vector<LeaveAngle> angles(kept_.size());
        for (std::size_t v = 0; v < nv; ++v) {
            if (first[v + 1] - first[v] < 2) continue;
            for (std::uint32_t i = first[v]; i < first[v + 1]; ++i) {
                const HalfEdge& h = kept_[out[i]];
                angles[out[i]] = leaveAngle(a_.edges[h.edge], h.forward);
            }
        }
        // Loops begin at their edges in the order of the figures they come from.
        std::vector<std::uint32_t> order(kept_.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) { return keyOf(kept_[x]) < keyOf(kept_[y]); });
        std::vector<char> used(kept_.size(), 0);
        loopOfEdge_.assign(a_.edges.size(), UINT32_MAX);
        loops_.clear();
        loopHalfEdges_.clear();
        for (const std::uint32_t k0 : order) {
            if (used[k0]) continue;
            Loop loop;
            loop.first = static_cast<std::uint32_t>(loopHalfEdges_.size());
            std::uint32_t k = k0;
            for (std::size_t steps = 0;; ++steps) {
                if (used[k] || steps > kept_.size()) {
                    why = "numerical trouble: the outline's edges do not close into figures";
                    return false;
                }
                used[k] = 1;
                loopHalfEdges_.push_back(k);
                loopOfEdge_[kept_[k].edge] = static_cast<std::uint32_t>(loops_.size());
                const HalfEdge& h = kept_[k];
                const std::uint32_t v = endOf(h);
                const std::uint32_t n = first[v + 1] - first[v];
                std::uint32_t next;
                if (n == 0) {
                    why = "numerical trouble: an edge of the outline ends nowhere";
                    return false;
                }
                if (n == 1) {
                    next = out[first[v]];
                } else {
                    // The first edge clockwise from the way back: the filled side stays on the same side.
                    const LeaveAngle back = leaveAngle(a_.edges[h.edge], !h.forward);
                    next = UINT32_MAX;
                    ClockwiseKey best{};
                    for (std::uint32_t i = first[v]; i < first[v + 1]; ++i) {
                        const ClockwiseKey key = clockwiseFrom(back, angles[out[i]]);
                        if (next == UINT32_MAX || key < best) {
                            next = out[i];
                            best = key;
                        }
                    }
                }
                if (next == k0) break;
                k = next;
            }
            loop.count = static_cast<std::uint32_t>(loopHalfEdges_.size()) - loop.first;
            // The way most of its edges' figures ran: kept for a figure that bounds alone.
            std::int64_t votes = 0;
            for (std::uint32_t i = loop.first; i < loop.first + loop.count; ++i) {
                const HalfEdge& h = kept_[loopHalfEdges_[i]];
                votes += h.forward == a_.edges[h.edge].forward ? 1 : -1;
            }
            loop.natural = votes >= 0;
            loops_.push_back(loop);
            if (!work_.poll(done_ + share_ * 0.8, loop.count)) return false;
        }
        return work_.poll(done_ + share_ * 0.8, static_cast<std::uint32_t>(kept_.size() + 1));
    }

    // --- which way each loop runs: a hole the way of the figure around it
    bool hands()
    {
        std::vector<std::uint32_t> subset;
        for (std::uint32_t i = 0; i < a_.pieces.size(); ++i) {
            if (edgeState_[a_.pieces[i].edge] > 0) subset.push_back(i);
        }
        seen_.assign(loops_.size(), 0);
        struct Visitor {
            GroupRun& r;
            void inserted(std::uint32_t p, std::int64_t left, std::int64_t, bool)
            {
                const std::uint32_t loop = r.loopOfEdge_[r.a_.pieces[p].edge];
                if (r.seen_[loop]) return;
                r.seen_[loop] = 1;
                Loop& l = r.loops_[loop];
                if (left != kNoPiece && r.filledRightOf(static_cast<std::uint32_t>(left))) {
                    // The filled area just left of its top is bounded by `left`'s loop too.
                    l.keep = r.loops_[r.loopOfEdge_[r.a_.pieces[left].edge]].keep;
                } else {
                    l.keep = l.natural;
                }
            }
            void flat(std::uint32_t, std::int64_t, std::int64_t) {}
        };
        Visitor v{*this};
        if (!SweepPieces(a_.pieces, subset, tol_, v, work_, done_ + share_ * 0.8, share_ * 0.1)) return false;
        for (std::size_t l = 0; l < loops_.size(); ++l) {
            if (!seen_[l]) loops_[l].keep = loops_[l].natural;
        }
        return true;
    }
    bool filledRightOf(std::uint32_t piece) const
    {
        // Kept pieces are filled on one side; the other side of a piece is its negative one.
        const Piece& p = a_.pieces[piece];
        const bool positiveFilled = edgeState_[p.edge] == 1;
        return p.alongEdge ? !positiveFilled : positiveFilled;
    }

    // --- the loops as figures: whole figures as they came, others part by part
    void emit(Output& out)
    {
        FigureWriter writer(out.figures);
        std::vector<HalfEdge> seq;
        for (const Loop& loop : loops_) {
            seq.clear();
            for (std::uint32_t i = loop.first; i < loop.first + loop.count; ++i) seq.push_back(kept_[loopHalfEdges_[i]]);
            if (!loop.keep) {
                std::reverse(seq.begin(), seq.end());
                for (HalfEdge& h : seq) h.forward = !h.forward;
            }
            LoopOut record;
            record.start = out.figures.points.size();
            if (const FigureInfo* f = wholeFigure(seq)) {
                const Figures& src = *operands_[f->operand].figures;
                out.figures.points.insert(out.figures.points.end(), src.points.begin() + static_cast<std::ptrdiff_t>(f->start),
                                          src.points.begin() + static_cast<std::ptrdiff_t>(f->end));
                out.figures.kinds.insert(out.figures.kinds.end(), src.kinds.begin() + static_cast<std::ptrdiff_t>(f->start),
                                         src.kinds.begin() + static_cast<std::ptrdiff_t>(f->end));
                writer.close();
                record.key = {regionOf_[f->operand], f->start, 0, 0};
            } else {
                record.key = writeLoop(seq, writer);
            }
            record.end = out.figures.points.size();
            out.loops.push_back(record);
        }
    }
    /// The figure a loop is, whole and the way it ran, or null.
    const FigureInfo* wholeFigure(const std::vector<HalfEdge>& seq) const
    {
        const Edge& e0 = a_.edges[seq[0].edge];
        const FigureInfo& f = a_.figures[e0.figure];
        if (seq.size() != f.segments) return nullptr;
        std::size_t zero = seq.size();
        for (std::size_t i = 0; i < seq.size(); ++i) {
            const Edge& e = a_.edges[seq[i].edge];
            if (!e.whole || e.figure != e0.figure || seq[i].forward != e.forward) return nullptr;
            if (e.position == 0) zero = i;
        }
        if (zero == seq.size()) return nullptr;
        for (std::size_t i = 0; i < seq.size(); ++i) {
            if (a_.edges[seq[(zero + i) % seq.size()].edge].position != i) return nullptr;
        }
        return &f;
    }
    LoopKey keyOf(const HalfEdge& h) const
    {
        const Edge& e = a_.edges[h.edge];
        const FigureInfo& f = a_.figures[e.figure];
        return {regionOf_[f.operand], f.start, e.position, e.forward ? e.t0 : 1 - e.t1};
    }
    std::uint32_t startOf(const HalfEdge& h) const { return h.forward ? a_.edges[h.edge].from : a_.edges[h.edge].to; }
    std::uint32_t endOf(const HalfEdge& h) const { return h.forward ? a_.edges[h.edge].to : a_.edges[h.edge].from; }
    /// Whether `b` goes on along the same segment where `a` stops.
    bool continues(const HalfEdge& a, const HalfEdge& b) const
    {
        const Edge& ea = a_.edges[a.edge];
        const Edge& eb = a_.edges[b.edge];
        if (ea.segment != eb.segment || a.forward != b.forward || a.edge == b.edge) return false;
        return a.forward ? ea.t1 == eb.t0 : ea.t0 == eb.t1;
    }
    LoopKey writeLoop(std::vector<HalfEdge>& seq, FigureWriter& writer)
    {
        const std::size_t n = seq.size();
        // Begin at the part of the earliest figure, at the start of the run of one segment it is in.
        std::size_t start = 0;
        for (std::size_t i = 1; i < n; ++i) {
            if (keyOf(seq[i]) < keyOf(seq[start])) start = i;
        }
        for (std::size_t back = 0; back < n && continues(seq[(start + n - 1) % n], seq[start]); ++back)
            start = (start + n - 1) % n;
        std::rotate(seq.begin(), seq.begin() + static_cast<std::ptrdiff_t>(start), seq.end());
        const LoopKey key = keyOf(seq[0]);
        struct Step {
            bool cubic;
            Geom::Point c1, c2, to;
        };
        std::vector<Step> steps;
        for (std::size_t i = 0; i < n;) {
            const HalfEdge& h = seq[i];
            const Edge& e = a_.edges[h.edge];
            double t0 = h.forward ? e.t0 : e.t1, t1 = h.forward ? e.t1 : e.t0;
            std::size_t j = i + 1;
            while (j < n && continues(seq[j - 1], seq[j])) {
                const Edge& ej = a_.edges[seq[j].edge];
                t1 = h.forward ? ej.t1 : ej.t0;
                ++j;
            }
            const Geom::Point to = a_.vertices[endOf(seq[j - 1])];
            if (!e.geom.cubic) {
                steps.push_back({false, {}, {}, to});
            } else if (j == i + 1) {
                const Bez g = h.forward ? e.geom : Reversed(e.geom);
                steps.push_back({true, g.p[1], g.p[2], to});
            } else {
                // Parts of one curve that stay together: that curve again, between their ends.
                const Bez g = Portion(a_.segments[e.segment], t0, t1);
                steps.push_back({true, Flushed(g.p[1]), Flushed(g.p[2]), to});
            }
            i = j;
        }
        const Geom::Point origin = a_.vertices[startOf(seq[0])];
        // The close flag draws the line back to the start.
        if (steps.size() > 1 && !steps.back().cubic && steps.back().to == origin) steps.pop_back();
        writer.moveTo(origin);
        for (const Step& st : steps) {
            if (st.cubic) {
                writer.cubicTo(st.c1, st.c2, st.to);
            } else {
                writer.lineTo(st.to);
            }
        }
        writer.close();
        return key;
    }

    // --- the result against the inputs along lines through the pieces
    bool check(Output& out, std::string& why)
    {
        std::vector<double> lines;
        std::size_t curves = 0;
        for (const Operand& op : operands_) curves += op.figures->points.size();
        curves += out.figures.points.size();
        std::vector<std::uint32_t> candidates;
        // Pieces too thin for a line to pass well away from their ends are left out.
        for (std::uint32_t i = 0; i < a_.pieces.size(); ++i) {
            const Piece& p = a_.pieces[i];
            if (!p.flat && p.bottom[Y] - p.top[Y] > 8 * kCheckGap * tol_) candidates.push_back(i);
        }
        if (candidates.empty()) return true;
        // Lines through the middle heights of pieces, spread over them all.
        const double budget = std::max(kCheckCurvesAtLeast, kCheckCurvesPerCurve * static_cast<double>(curves));
        const double perLine = 2 * std::max(1.0, std::sqrt(static_cast<double>(curves)));
        const std::size_t wantedLines =
            std::min(candidates.size(), static_cast<std::size_t>(std::max(1.0, budget / perLine)));
        const double stride = static_cast<double>(candidates.size()) / static_cast<double>(wantedLines);
        // Two heights in each piece chosen, so that a line passed over near an end has a second.
        for (std::size_t k = 0; k < wantedLines; ++k) {
            const Piece& p = a_.pieces[candidates[static_cast<std::size_t>(static_cast<double>(k) * stride)]];
            lines.push_back(p.top[Y] + (p.bottom[Y] - p.top[Y]) * 0.5);
            lines.push_back(p.top[Y] + (p.bottom[Y] - p.top[Y]) * 0.3183);
        }
        return CheckFills(operands_, combine_, out.figures, lines, kCheckGap * tol_, why, work_, done_ + share_ * 0.9,
                          share_ * 0.1);
    }

    struct Loop {
        std::uint32_t first = 0, count = 0;
        bool natural = true;  // its edges' figures mostly ran the way it does
        bool keep = true;     // run the way it was chained
    };

    const Combine combine_;
    const std::vector<Operand>& operands_;
    const std::vector<std::uint32_t>& regionOf_;
    const double tol_;
    WorkProgress& work_;
    double done_ = 0, share_ = 1;
    Arrangement a_;
    std::vector<std::int8_t> fillPos_, fillNeg_;
    std::vector<std::int32_t> wA_, d_;
    std::vector<Count> countA_, delta_;
    std::vector<std::int8_t> edgeState_;
    std::vector<HalfEdge> kept_;
    std::vector<std::uint32_t> loopOfEdge_, loopHalfEdges_;
    std::vector<Loop> loops_;
    std::vector<char> seen_;
};

/// The largest coordinate of the figures.
double extent(const Figures& f)
{
    double m = 0;
    for (const Vec& v : f.points) m = std::max({m, std::abs(v.x), std::abs(v.y)});
    return m;
}

Box boxOf(const Figures& f)
{
    Box b{f.points[0].x, f.points[0].y, f.points[0].x, f.points[0].y};
    for (const Vec& v : f.points) {
        b.left = std::min(b.left, v.x);
        b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

/// Groups of regions whose boxes meet, directly or through others: a sweep
/// from left to right, open boxes by band. Each group holds its regions in
/// order; groups come in the order of their first regions.
std::vector<std::vector<std::uint32_t>> meetingGroups(const std::vector<Box>& boxes, const std::vector<std::uint32_t>& ids)
{
    const std::size_t n = ids.size();
    std::vector<std::uint32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0u);
    auto root = [&parent](std::uint32_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    ForMeetingBoxes(
        boxes,
        [&](std::uint32_t o, std::uint32_t i) {
            const std::uint32_t x = root(o), y = root(i);
            if (x != y) parent[std::max(x, y)] = std::min(x, y);
        },
        [] { return true; });
    std::vector<std::vector<std::uint32_t>> groups;
    std::vector<std::uint32_t> groupOf(n, UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t r = root(i);
        if (groupOf[r] == UINT32_MAX) {
            groupOf[r] = static_cast<std::uint32_t>(groups.size());
            groups.emplace_back();
        }
        groups[groupOf[r]].push_back(ids[i]);
    }
    return groups;
}

BooleanResult failed(std::string why) { return {BooleanStatus::Failed, {}, std::move(why)}; }

/// Runs `groups` of `regions` (indices) with `combine`, each group alone, and
/// gives the figures out in the order of the figures they begin on.
BooleanResult runGroups(const std::vector<const Region*>& regions, const std::vector<std::uint8_t>& sides,
                        const std::vector<std::vector<std::uint32_t>>& groups, Combine combine, double tol,
                        const Progress& progress)
{
    WorkProgress work(progress);
    std::size_t total = 0;
    for (const Region* r : regions) total += r->figures.points.size();
    Output out;
    std::size_t done = 0;
    std::vector<Operand> operands;
    for (const std::vector<std::uint32_t>& group : groups) {
        operands.clear();
        std::size_t size = 0;
        for (const std::uint32_t r : group) {
            operands.push_back({&regions[r]->figures, regions[r]->rule, sides[r]});
            size += regions[r]->figures.points.size();
        }
        const double at = static_cast<double>(done) / static_cast<double>(std::max<std::size_t>(total, 1));
        const double share = static_cast<double>(size) / static_cast<double>(std::max<std::size_t>(total, 1));
        GroupRun run(combine, operands, group, tol, work);
        std::string why;
        switch (run.run(out, why, at, share)) {
        case BooleanStatus::Done: break;
        case BooleanStatus::Cancelled: return {BooleanStatus::Cancelled, {}, {}};
        case BooleanStatus::Failed: return failed(why);
        }
        done += size;
        if (!work.poll(static_cast<double>(done) / static_cast<double>(std::max<std::size_t>(total, 1)),
                       static_cast<std::uint32_t>(size / 8 + 1)))
            return {BooleanStatus::Cancelled, {}, {}};
    }
    std::vector<std::uint32_t> order(out.loops.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return out.loops[a].key < out.loops[b].key; });
    BooleanResult result{BooleanStatus::Done, {}, {}};
    result.figures.points.reserve(out.figures.points.size());
    result.figures.kinds.reserve(out.figures.kinds.size());
    for (const std::uint32_t i : order) {
        const LoopOut& l = out.loops[i];
        const auto b = static_cast<std::ptrdiff_t>(l.start), e = static_cast<std::ptrdiff_t>(l.end);
        result.figures.points.insert(result.figures.points.end(), out.figures.points.begin() + b, out.figures.points.begin() + e);
        result.figures.kinds.insert(result.figures.kinds.end(), out.figures.kinds.begin() + b, out.figures.kinds.begin() + e);
    }
    if (!work.report(1)) return {BooleanStatus::Cancelled, {}, {}};
    return result;
}

/// The tolerance for `regions`, or a reason they cannot be worked on.
bool toleranceFor(const std::vector<const Region*>& regions, double& tol, std::string& why)
{
    double largest = 0;
    for (const Region* r : regions) {
        if (!IsWellFormed(r->figures)) {
            why = "the figures are not well formed";
            return false;
        }
        largest = std::max(largest, extent(r->figures));
    }
    if (largest > kLargestCoordinate) {
        why = "coordinates are too large to work on precisely";
        return false;
    }
    tol = std::max(largest, 1e-200) * kRelativeTolerance;
    return true;
}

}  // namespace

BooleanResult Unite(const std::vector<Region>& regions, const Progress& progress)
{
    std::vector<const Region*> all;
    for (const Region& r : regions) all.push_back(&r);
    double tol = 0;
    std::string why;
    if (!toleranceFor(all, tol, why)) return failed(why);
    std::vector<Box> boxes;
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < regions.size(); ++i) {
        if (regions[i].figures.points.empty()) continue;
        Box b = boxOf(regions[i].figures);
        boxes.push_back({b.left - tol, b.top - tol, b.right + tol, b.bottom + tol});
        ids.push_back(i);
    }
    const std::vector<std::uint8_t> sides(regions.size(), 0);
    return runGroups(all, sides, meetingGroups(boxes, ids), Combine::Any, tol, progress);
}

BooleanResult Intersect(const Region& subject, const Region& clip, const Progress& progress)
{
    const std::vector<const Region*> both{&subject, &clip};
    double tol = 0;
    std::string why;
    if (!toleranceFor(both, tol, why)) return failed(why);
    if (subject.figures.points.empty() || clip.figures.points.empty()) return {BooleanStatus::Done, {}, {}};
    const Box a = boxOf(subject.figures), b = boxOf(clip.figures);
    if (!a.meets(b, tol)) return {BooleanStatus::Done, {}, {}};
    return runGroups(both, {0, 1}, {{0, 1}}, Combine::Both, tol, progress);
}

bool Fills(const Region& region, Vec p)
{
    if (!IsWellFormed(region.figures)) return false;
    const int w = WindingNumber(region.figures, p);
    return region.rule == FillRule::NonZero ? w != 0 : (w & 1) != 0;
}

}  // namespace pathedit::geometry
