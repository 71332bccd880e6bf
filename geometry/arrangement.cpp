/*
 * Turns the figures of several operands into a graph of edges joined at shared vertices, each edge
 * carrying its winding per operand, and cuts the edges into pieces that run one way vertically for
 * a sweep. BuildArrangement does this in a fixed order: it collects unique segments with their
 * owners, finds where they meet, cuts them there, merges edges that coincide, sums the windings
 * and makes the pieces. The stages refer to each other by index into the segments, vertices and
 * edges, so those lists must not be reordered while a later stage still uses the indices.
 * VertexGrid is what makes nearby ends and meetings share a vertex.
 */
#include "geometry/arrangement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "geometry/crossings.h"
#include "geometry/cubic_roots.h"
#include "geometry/meeting_boxes.h"
#include "geometry/geom_conversion.h"

namespace pathedit::geometry {
namespace {

using Geom::X;
using Geom::Y;

// One figure's use of a unique segment; a segment that several figures run over has several
// owners. The position counts the segments kept for the figure from 0, so degenerate ones take no
// number and a straight cubic may take several.
struct Owner {
    std::uint32_t segment;
    std::uint32_t operand;
    std::uint32_t figure;
    std::uint32_t position;
    std::int8_t sign;  // +1: the figure runs the segment's way
};

// Keys compare coordinates bit for bit, so segments that differ by rounding stay apart here;
// coinciding edges are matched within a tolerance later.
std::uint64_t bitsOf(double v)
{
    if (v == 0) v = 0;  // -0 and +0 are one coordinate
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct SegmentKey {
    std::uint64_t v[8];
    bool cubic;
    friend bool operator==(const SegmentKey&, const SegmentKey&) = default;
};
struct SegmentKeyHash {
    std::size_t operator()(const SegmentKey& k) const
    {
        // Each step folds in the hash so far, so the order of the coordinates counts. Equality is
        // still decided on the whole key, and a collision only costs time.
        std::uint64_t h = k.cubic ? 0x9E3779B97F4A7C15ull : 0;
        for (std::uint64_t x : k.v) h = (h ^ x) * 0x100000001B3ull + (h >> 29);
        return static_cast<std::size_t>(h);
    }
};

SegmentKey keyOf(const Bez& b)
{
    // A line fills four of the eight values and leaves the rest zero; the cubic flag keeps it
    // apart from a cubic whose last values are zero.
    SegmentKey k{};
    k.cubic = b.cubic;
    const int n = b.cubic ? 4 : 2;
    for (int i = 0; i < n; ++i) {
        k.v[2 * i] = bitsOf(b.p[i][X]);
        k.v[2 * i + 1] = bitsOf(b.p[i][Y]);
    }
    return k;
}

/// The same segment whichever way it runs: the way whose key is smaller.
SegmentKey canonicalKey(const Bez& b, bool& reversed)
{
    // The order is that of the bit patterns, not of the numbers; it only has to be the same for
    // both directions. The line from (0,0) to (5,0) and its reverse both get the key 0, 0, 5, 0.
    const SegmentKey forward = keyOf(b), backward = keyOf(Reversed(b));
    reversed = std::lexicographical_compare(backward.v, backward.v + 8, forward.v, forward.v + 8);
    return reversed ? backward : forward;
}

// The test is exact and covers the control points: a cubic that returns to its start is kept, and
// so is a segment merely shorter than the tolerance.
bool degenerate(const Bez& b)
{
    const int n = b.cubic ? 4 : 2;
    for (int i = 1; i < n; ++i) {
        if (b.p[i] != b.p[0]) return false;
    }
    return true;
}

/// Whether a cubic may cross itself: unless its control polygon turns one way
/// by less than half a turn in all, it cannot.
bool mayLoop(const Bez& c)
{
    const Geom::Point d1 = c.p[1] - c.p[0], d2 = c.p[2] - c.p[1], d3 = c.p[3] - c.p[2];
    const double c1 = Cross(d1, d2), c2 = Cross(d2, d3);
    // Turns in opposite directions are not ruled out here; such a cubic goes on to the full
    // search.
    if ((c1 > 0 && c2 < 0) || (c1 < 0 && c2 > 0)) return true;
    // Adds the angles at the two inner control points. Two right-angle turns the same way give
    // about 3.14, so the cubic is searched; two of 45 degrees give about 1.57, and it is skipped.
    const double turn = std::abs(std::atan2(c1, Geom::dot(d1, d2))) + std::abs(std::atan2(c2, Geom::dot(d2, d3)));
    return turn >= 3.0;  // a little under pi, for rounding
}

/// A cubic whose points all lie on one line (within tol) runs along that line,
/// perhaps back and forth: as lines between where it turns, it fills the
/// same and the sweep sees no curve lying on itself.
bool straightLines(const Bez& c, double tol, std::vector<Bez>& out)
{
    // The direction is taken towards the farthest control point, not the end, since a cubic that
    // runs out and back may end where it began.
    Geom::Point far = c.p[0];
    double farthest = 0;
    for (const Geom::Point& q : c.p) {
        const double d = Geom::L2(q - c.p[0]);
        if (d > farthest) {
            farthest = d;
            far = q;
        }
    }
    // All four points are the same. The caller then passes the cubic to add, which drops it as
    // degenerate.
    if (farthest == 0) return false;
    const Geom::Point dir = (far - c.p[0]) / farthest;
    for (const Geom::Point& q : c.p) {
        // dir has length 1, so the cross product is the distance from the line.
        if (std::abs(Cross(dir, q - c.p[0])) > tol) return false;
    }
    // Where the position along the line turns: roots of its derivative.
    const double s[4] = {0, Geom::dot(c.p[1] - c.p[0], dir), Geom::dot(c.p[2] - c.p[0], dir), Geom::dot(c.p[3] - c.p[0], dir)};
    double ends[4];
    // Positions 0, 4, 4, 0 turn at t = 0.5, at position 3, and give two lines, 0 to 3 and 3 to 0.
    // Both get the same key with opposite signs, so their windings cancel.
    const int m = MonotoneStretches(s, ends);
    Geom::Point from = c.p[0];
    for (int k = 1; k < m; ++k) {
        // The last line ends on the cubic's own end point rather than an evaluated one, so that
        // the figure's next segment still starts exactly there.
        const Geom::Point to = k == m - 1 ? c.p[3] : Flushed(PointAt(c, ends[k]));
        if (to != from) {
            Bez line;
            line.p[0] = from;
            line.p[1] = to;
            out.push_back(line);
        }
        from = to;
    }
    return true;
}

/// Points within tol of one another become one vertex: the first of them.
class VertexGrid {
public:
    // The vertex list must be empty here and grow only through at(), because next_ is indexed in
    // step with it. The tolerance must be above zero, as positions are divided by the cell size.
    VertexGrid(std::vector<Geom::Point>& vertices, double tol) : vertices_(vertices), tol_(tol), cell_(2 * tol) {}

    std::uint32_t at(Geom::Point p)
    {
        p = Flushed(p);
        const std::int64_t cx = cellOf(p[X]), cy = cellOf(p[Y]);
        // A point within tol of another lies in its cell or, near a cell's
        // edge, in the neighbour across it: the cells are 2 tol wide.
        const double fx = p[X] / cell_ - static_cast<double>(cx), fy = p[Y] / cell_ - static_cast<double>(cy);
        // Only the nearer neighbour each way can hold a match, so four cells are searched instead
        // of nine. With tol 1 and cells 2 wide, x = 2.6 lies in cell 1 at 0.3 of its width;
        // matches lie between 1.6 and 3.6, in cells 0 and 1.
        const int x0 = fx < 0.5 ? -1 : 0, x1 = fx < 0.5 ? 0 : 1, y0 = fy < 0.5 ? -1 : 0, y1 = fy < 0.5 ? 0 : 1;
        for (std::int64_t dx = x0; dx <= x1; ++dx) {
            for (std::int64_t dy = y0; dy <= y1; ++dy) {
                const auto it = cells_.find(key(cx + dx, cy + dy));
                if (it == cells_.end()) continue;
                for (std::uint32_t v = it->second; v != kNone; v = next_[v]) {
                    const Geom::Point q = vertices_[v];
                    // The distance is tested on each axis, against the stored vertex, which never
                    // moves. With tol 1, the points 0, 0.9 and 1.8 on one axis give two vertices:
                    // 0.9 joins 0, but 1.8 is too far from 0 and starts its own.
                    if (std::abs(q[X] - p[X]) <= tol_ && std::abs(q[Y] - p[Y]) <= tol_) return v;
                }
            }
        }
        const auto v = static_cast<std::uint32_t>(vertices_.size());
        vertices_.push_back(p);
        // The new vertex becomes the head of its cell's chain and links to the former head.
        auto [it, inserted] = cells_.try_emplace(key(cx, cy), v);
        next_.push_back(inserted ? kNone : it->second);
        if (!inserted) it->second = v;
        return v;
    }
    void reserve(std::size_t n) { cells_.reserve(n); }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::int64_t cellOf(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
    // Two cells may share a key. Their chains are then one, which does no harm because at() tests
    // each vertex's distance.
    static std::uint64_t key(std::int64_t x, std::int64_t y)
    {
        return (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(y);
    }
    std::vector<Geom::Point>& vertices_;
    double tol_, cell_;
    std::unordered_map<std::uint64_t, std::uint32_t> cells_;
    std::vector<std::uint32_t> next_;
};

// A place on a segment where an edge may start or end. Each segment has one at 0 and one at 1, and
// a meeting adds one to both segments with the same vertex.
struct Cut {
    std::uint32_t segment;
    double t;
    std::uint32_t vertex;
};

// Compares control points one by one, with lines raised to cubics first. Edges that follow the
// same path with differently placed control points do not count as the same.
bool sameGeometry(const Bez& a, const Bez& b, bool reversed, double tol)
{
    const Bez c = AsCubic(a), d = AsCubic(reversed ? Reversed(b) : b);
    for (int i = 0; i < 4; ++i) {
        if (std::abs(c.p[i][X] - d.p[i][X]) > tol || std::abs(c.p[i][Y] - d.p[i][Y]) > tol) return false;
    }
    return true;
}

void addPiece(Arrangement& a, std::uint32_t edge, Bez geom, bool alongEdge)
{
    Piece p;
    const Geom::Point s = geom.start(), e = geom.end();
    p.flat = s[Y] == e[Y];
    // Down the page, or right to left when flat.
    const bool flip = p.flat ? s[X] < e[X] : s[Y] > e[Y];
    // Y grows down the page, so the top has the smaller Y. A piece from (0,5) to (0,2) is turned
    // round, gets its top at (0,2), and its alongEdge flag is inverted to record that it now runs
    // against its edge.
    if (flip) {
        geom = Reversed(geom);
        alongEdge = !alongEdge;
    }
    p.geom = geom;
    p.top = geom.start();
    p.bottom = geom.end();
    // The control points' box contains the curve but may be wider, so xmin and xmax are bounds and
    // not necessarily reached.
    const Box box = ControlBox(geom);
    p.xmin = box.left;
    p.xmax = box.right;
    p.edge = edge;
    p.alongEdge = alongEdge;
    a.pieces.push_back(p);
}

/// Cuts an edge where it turns back up or down, so that every piece runs one way.
void addPieces(Arrangement& a, std::uint32_t index)
{
    const Edge& e = a.edges[index];
    if (!e.geom.cubic) {
        addPiece(a, index, e.geom, true);
        return;
    }
    const Bez& c = e.geom;
    // y'(t) / 3 = (a - 2b + c) t^2 + 2 (b - a) t + a, with a, b, c the y steps of the control polygon.
    const double s0 = c.p[1][Y] - c.p[0][Y], s1 = c.p[2][Y] - c.p[1][Y], s2 = c.p[3][Y] - c.p[2][Y];
    const double qa = s0 - 2 * s1 + s2, qb = 2 * (s1 - s0), qc = s0;
    double roots[2];
    int n = 0;
    // When the square term is negligible the derivative is treated as linear, which avoids
    // dividing by almost nothing. Y values 0, 4, 4, 0 have steps 4, 0, -4, so qa = 0, qb = -8, qc
    // = 4 and the root is 0.5.
    if (std::abs(qa) <= 1e-12 * (std::abs(s0) + std::abs(s1) + std::abs(s2))) {
        if (qb != 0) roots[n++] = -qc / qb;
    } else {
        const double disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
            const double r = std::sqrt(disc);
            // The stable form of the two roots.
            const double q = -0.5 * (qb + (qb >= 0 ? r : -r));
            // q is zero only when qb and the discriminant both are; the second quotient would then
            // be 0 / 0.
            roots[n++] = q / qa;
            if (q != 0) roots[n++] = qc / q;
        }
    }
    double cuts[4] = {0};
    int m = 1;
    std::sort(roots, roots + n);
    for (int i = 0; i < n; ++i) {
        // Roots at or beyond the ends cut nothing, and a double root must cut only once, or an
        // empty piece would result.
        if (roots[i] > 1e-9 && roots[i] < 1 - 1e-9 && roots[i] - cuts[m - 1] > 1e-9) cuts[m++] = roots[i];
    }
    cuts[m++] = 1;
    Geom::Point from = c.p[0];
    for (int i = 0; i + 1 < m; ++i) {
        Bez part = Portion(c, cuts[i], cuts[i + 1]);
        for (Geom::Point& q : part.p) q = Flushed(q);
        // Each piece starts on the rounded end of the one before and the last ends on the edge's
        // own end, so the pieces join without gaps.
        part.p[0] = from;
        if (i + 2 == m) part.p[3] = c.p[3];
        from = part.p[3];
        // A middle piece shrunk to a point can go without leaving a gap, as it starts and ends
        // where its neighbours join.
        if (i > 0 && i + 2 < m && degenerate(part)) continue;
        addPiece(a, index, part, true);
    }
}

}  // namespace

void Arrangement::clear()
{
    vertices.clear();
    edges.clear();
    contributions.clear();
    pieces.clear();
    figures.clear();
    segments.clear();
}

// The result is complete only on Ok. Any other status returns midway and leaves in out whatever
// the stages so far have put there; why is set only with Failed. Progress is reported from done to
// done + share, and a poll that returns false cancels the work.
BuildStatus BuildArrangement(const std::vector<Operand>& operands, double tol, Arrangement& out, std::string& why,
                             WorkProgress& work, double done, double share)
{
    out.clear();
    out.tol = tol;
    // --- unique segments and who owns them
    std::vector<Owner> owners;
    std::unordered_map<SegmentKey, std::uint32_t, SegmentKeyHash> unique;
    for (std::uint32_t o = 0; o < operands.size(); ++o) {
        std::uint32_t position = 0;
        std::vector<Bez> lines;
        auto add = [&](const Bez& b) {
                if (degenerate(b)) return;
                bool reversed = false;
                const SegmentKey key = canonicalKey(b, reversed);
                // The index offered is the one the push_back below will fill; for a key already
                // known, it is ignored and the earlier index is used.
                const auto [it, inserted] = unique.try_emplace(key, static_cast<std::uint32_t>(out.segments.size()));
                std::int8_t sign = 1;
                if (inserted) {
                    out.segments.push_back(b);
                } else {
                    // Stored in its first owner's direction.
                    sign = keyOf(out.segments[it->second]) == keyOf(b) ? 1 : -1;
                }
                // The figure's entry is added only after its segments, so the current size of the
                // list is the index it will get.
                owners.push_back({it->second, o, static_cast<std::uint32_t>(out.figures.size()), position++, sign});
        };
        ForEachSegment(
            *operands[o].figures,
            [&](const FigureSegment& s) {
                Bez b;
                b.cubic = s.cubic;
                std::copy(s.p, s.p + (s.cubic ? 4 : 2), b.p);
                lines.clear();
                if (b.cubic && straightLines(b, tol, lines)) {
                    for (const Bez& line : lines) add(line);
                } else {
                    add(b);
                }
            },
            [&](std::size_t start, std::size_t end) {
                // A figure is entered even when none of its segments was kept, with a count of 0.
                // The count starts again for the next figure.
                out.figures.push_back({o, start, end, position});
                position = 0;
            });
    }
    const auto units = static_cast<std::uint32_t>(std::min<std::size_t>(owners.size() + 1, UINT32_MAX));
    if (!work.poll(done, units)) return BuildStatus::Cancelled;
    // A stable sort keeps the owners of one segment in the order they were read, so the first is
    // the one with the lowest figure index; the edges take their figure from it.
    std::stable_sort(owners.begin(), owners.end(), [](const Owner& a, const Owner& b) { return a.segment < b.segment; });
    const std::size_t segmentCount = out.segments.size();
    // Running totals: the owners of segment s are those from firstOwner[s] up to, not including,
    // firstOwner[s + 1]. Segments with 2, 1 and 3 owners give 0, 2, 3, 6.
    std::vector<std::uint32_t> firstOwner(segmentCount + 1, 0);
    for (const Owner& w : owners) ++firstOwner[w.segment + 1];
    for (std::size_t i = 0; i < segmentCount; ++i) firstOwner[i + 1] += firstOwner[i];

    // --- vertices: every end first, so that they stay exactly where they are
    VertexGrid grid(out.vertices, tol);
    grid.reserve(segmentCount * 2);
    std::vector<Cut> cuts;
    cuts.reserve(segmentCount * 3);
    for (std::uint32_t s = 0; s < segmentCount; ++s) {
        // The times are exactly 0 and 1, which the test for a whole edge relies on.
        cuts.push_back({s, 0, grid.at(out.segments[s].start())});
        cuts.push_back({s, 1, grid.at(out.segments[s].end())});
    }

    // --- meetings between segments, and of curves with themselves
    std::vector<Box> boxes(segmentCount);
    for (std::size_t s = 0; s < segmentCount; ++s) {
        // Boxes are grown by the tolerance so that segments that only nearly touch are still
        // compared.
        Box b = ControlBox(out.segments[s]);
        boxes[s] = {b.left - tol, b.top - tol, b.right + tol, b.bottom + tol};
    }
    std::vector<Meeting> meetings;
    bool overlap = false;
    std::size_t visited = 0;
    // A meeting at an end of either segment takes that end's stored coordinates, not an evaluated
    // point, so the grid finds the vertex already there.
    auto meetingPoint = [&](const Bez& a, double ta, const Bez& b, double tb) {
        if (ta == 0) return a.start();
        if (ta == 1) return a.end();
        if (tb == 0) return b.start();
        if (tb == 1) return b.end();
        return PointAt(a, ta);
    };
    const bool finished = ForMeetingBoxes(
        boxes,
        [&](std::uint32_t i, std::uint32_t j) {
            if (overlap) return;
            const Bez& a = out.segments[i];
            const Bez& b = out.segments[j];
            meetings.clear();
            if (!FindMeetings(a, b, tol, meetings)) {
                overlap = true;
                return;
            }
            for (const Meeting& m : meetings) {
                const std::uint32_t v = grid.at(meetingPoint(a, m.ta, b, m.tb));
                // Both segments are cut at the same vertex; this is what joins their edges there.
                cuts.push_back({i, m.ta, v});
                cuts.push_back({j, m.tb, v});
            }
        },
        [&]() { return !overlap && work.poll(done + share * 0.7 * static_cast<double>(++visited) / static_cast<double>(segmentCount)); });
    // An overlap also makes the progress callback stop the search, so it is tested first, before
    // an early stop is taken for a cancellation.
    if (overlap) {
        why = "curves run along each other for a stretch";
        return BuildStatus::Failed;
    }
    if (!finished) return BuildStatus::Cancelled;
    for (std::uint32_t s = 0; s < segmentCount; ++s) {
        const Bez& c = out.segments[s];
        if (!c.cubic || !mayLoop(c)) continue;
        meetings.clear();
        FindSelfCrossing(c, tol, meetings);
        for (const Meeting& m : meetings) {
            // One vertex is reached at two times of the same curve, so the part between them
            // becomes an edge from that vertex back to itself.
            const std::uint32_t v = grid.at(PointAt(c, m.ta));
            cuts.push_back({s, m.ta, v});
            cuts.push_back({s, m.tb, v});
        }
    }
    if (!work.poll(done + share * 0.75, units)) return BuildStatus::Cancelled;

    // --- edges: each segment cut at its meetings, in order along it
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) {
        return a.segment != b.segment ? a.segment < b.segment : a.t < b.t;
    });
    struct Pending {
        std::vector<Contribution> contributions;
        bool alive = true;
        bool merged = false;
    };
    // Runs parallel to out.edges, index for index. An edge merged into another is only marked as
    // not alive, so indices stay good until the list is rebuilt.
    std::vector<Pending> pending;
    for (std::size_t i = 0; i < cuts.size();) {
        std::size_t end = i;
        while (end < cuts.size() && cuts[end].segment == cuts[i].segment) ++end;
        const std::uint32_t s = cuts[i].segment;
        const Bez& seg = out.segments[s];
        // The segment's own ends are its first and last cuts, whatever rounding did to the times.
        std::size_t last = i;
        // last moves on only when an edge is made. A cut that is skipped is bridged by the next
        // edge, which starts from the earlier time.
        for (std::size_t j = i + 1; j < end; ++j) {
            const Cut& a = cuts[last];
            const Cut& b = cuts[j];
            if (b.vertex == a.vertex) {
                // The same vertex again: a loop only if the curve between goes somewhere.
                if (ControlBox(Portion(seg, a.t, b.t)).size() <= 8 * tol) continue;
            }
            Edge e;
            e.from = a.vertex;
            e.to = b.vertex;
            e.geom = seg.cubic ? Portion(seg, a.t, b.t) : seg;
            for (Geom::Point& q : e.geom.p) q = Flushed(q);
            // The ends are put exactly on their vertices, so that all edges at a vertex meet in
            // the same coordinates.
            e.geom.p[0] = out.vertices[a.vertex];
            if (e.geom.cubic) {
                e.geom.p[3] = out.vertices[b.vertex];
            } else {
                e.geom.p[1] = out.vertices[b.vertex];
            }
            e.segment = s;
            e.t0 = a.t;
            e.t1 = b.t;
            const Owner& first = owners[firstOwner[s]];
            e.figure = first.figure;
            e.position = first.position;
            e.forward = first.sign > 0;
            // Whole means the uncut segment of a single owner; merging with another edge clears
            // it.
            e.whole = firstOwner[s + 1] - firstOwner[s] == 1 && a.t == 0 && b.t == 1;
            e.firstContribution = e.contributions = 0;
            Pending p;
            for (std::uint32_t k = firstOwner[s]; k < firstOwner[s + 1]; ++k) {
                p.contributions.push_back({owners[k].operand, owners[k].sign});
            }
            out.edges.push_back(e);
            pending.push_back(std::move(p));
            last = j;
        }
        i = end;
    }
    if (!work.poll(done + share * 0.85, units)) return BuildStatus::Cancelled;

    // --- edges that coincide become one, with the windings of all
    {
        std::vector<std::uint32_t> order(out.edges.size());
        std::iota(order.begin(), order.end(), 0u);
        // The smaller vertex comes first, so edges running opposite ways between the same two
        // vertices fall into one group. Only edges within a group are compared.
        auto ends = [&](std::uint32_t e) {
            const Edge& x = out.edges[e];
            return std::pair{std::min(x.from, x.to), std::max(x.from, x.to)};
        };
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return ends(a) < ends(b); });
        for (std::size_t i = 0; i < order.size();) {
            std::size_t end = i + 1;
            while (end < order.size() && ends(order[end]) == ends(order[i])) ++end;
            for (std::size_t j = i; j < end; ++j) {
                const std::uint32_t a = order[j];
                if (!pending[a].alive) continue;
                for (std::size_t k = j + 1; k < end; ++k) {
                    const std::uint32_t b = order[k];
                    if (!pending[b].alive) continue;
                    Edge& ea = out.edges[a];
                    const Edge& eb = out.edges[b];
                    // Between two different vertices, a different start means the second edge runs
                    // against the first, so its windings are negated before they are added.
                    const bool reversed = eb.from != ea.from;
                    bool same = sameGeometry(ea.geom, eb.geom, reversed, 8 * tol);
                    if (!same && ea.from == ea.to) same = sameGeometry(ea.geom, eb.geom, !reversed, 8 * tol);
                    if (!same) continue;
                    for (Contribution c : pending[b].contributions) {
                        if (reversed) c.winding = -c.winding;
                        pending[a].contributions.push_back(c);
                    }
                    // The merged edge is attributed to the lowest figure index among its sources,
                    // with forward restated for the direction of the edge that stays.
                    if (eb.figure < ea.figure) {
                        ea.figure = eb.figure;
                        ea.position = eb.position;
                        ea.forward = reversed ? !eb.forward : eb.forward;
                    }
                    ea.whole = false;
                    pending[b].alive = false;
                }
            }
            i = end;
        }
    }

    // --- each edge's windings by operand; edges that change none go
    std::vector<Edge> edges;
    edges.reserve(out.edges.size());
    for (std::size_t i = 0; i < out.edges.size(); ++i) {
        if (!pending[i].alive) continue;
        std::vector<Contribution>& cs = pending[i].contributions;
        // Brings the entries of one operand together, as the loop below sums runs of equal
        // operands.
        std::sort(cs.begin(), cs.end(), [](const Contribution& a, const Contribution& b) { return a.operand < b.operand; });
        Edge e = out.edges[i];
        e.firstContribution = static_cast<std::uint32_t>(out.contributions.size());
        for (std::size_t k = 0; k < cs.size();) {
            std::size_t end = k;
            std::int32_t sum = 0;
            while (end < cs.size() && cs[end].operand == cs[k].operand) sum += cs[end++].winding;
            // Windings +1 and -1 of operand 0 sum to 0 and write nothing, while a single +1 of
            // operand 1 writes one entry. An edge left with no entry separates nothing and is
            // dropped.
            if (sum != 0) out.contributions.push_back({cs[k].operand, sum});
            k = end;
        }
        e.contributions = static_cast<std::uint32_t>(out.contributions.size()) - e.firstContribution;
        if (e.contributions > 0) edges.push_back(e);
    }
    out.edges = std::move(edges);

    // --- pieces for the sweep
    out.pieces.reserve(out.edges.size() * 2);
    // Pieces store the index of their edge, so they are made only after the list has its final
    // order.
    for (std::uint32_t e = 0; e < out.edges.size(); ++e) addPieces(out, e);
    if (!work.poll(done + share, units)) return BuildStatus::Cancelled;
    return BuildStatus::Ok;
}

}  // namespace pathedit::geometry
