/*
 * Builds the outline that results from deleting, inserting, reshaping or smoothing points, as a
 * StoreEdit that leaves the store itself untouched. Most edits go through editSelectedFigures,
 * which copies figures without a selected point and hands over the others as models; the edit then
 * makes a list of segments and writes it through StoreBuilder. InsertPoint instead works on the
 * one figure its hit names. Old geometry is read from the store throughout, so a change to one
 * segment does not feed into the next.
 */
#include "core/point_edits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/outline_figures.h"

namespace pathedit {
namespace {

TPoint rounded(double x, double y) { return {RoundedCoordinate(x), RoundedCoordinate(y)}; }

/// The point a share `t` of the way from a to b, to the nearest pixel.
TPoint along(TPoint a, TPoint b, double t)
{
    return rounded(a.X + (static_cast<double>(b.X) - a.X) * t, a.Y + (static_cast<double>(b.Y) - a.Y) * t);
}

/// Copies the figures without a selected point and has `edit(builder, model)`
/// write each of the others.
template <class Edit>
StoreEdit editSelectedFigures(const EditorState& s, const Selection& sel, Edit&& edit)
{
    if (auto refused = RefusedEdit(s)) return *refused;
    const std::int32_t n = UsablePointCount(s);
    StoreBuilder b(static_cast<std::size_t>(n) + 16);
    // An edit that writes nothing for its figure removes that figure. When no figure holds a
    // selected point, everything is copied and finish reports Unchanged.
    ForEachFigure(s, [&](std::int32_t start, std::int32_t end) {
        if (HoldsSelected(sel, start, end)) {
            edit(b, ReadFigure(s, start, end));
        } else {
            b.copy(s, &sel, start, end);
        }
    });
    return b.finish(s);
}

SegmentShape shapeOf(const SegmentPoints& p)
{
    SegmentShape shape;
    shape.curve = p.curve;
    std::copy(std::begin(p.p), std::end(p.p), shape.p);
    return shape;
}

/// A line of no length, or a curve whose four points are one: it draws nothing.
bool degenerate(const SegmentPoints& p)
{
    return p.p[0] == p.p[3] && (!p.curve || (p.p[1] == p.p[0] && p.p[2] == p.p[0]));
}

std::vector<NewSegment> segmentsOf(const EditorState& s, const Selection& sel, const FigureModel& m)
{
    std::vector<NewSegment> out;
    out.reserve(m.links.size() + 1);
    for (std::size_t i = 0; i < m.links.size(); ++i) out.push_back(AsNewSegment(s, sel, m, i));
    return out;
}

bool segmentSelected(const Selection& sel, const FigureModel& m, std::size_t link)
{
    return NodeSelected(sel, m, link) && NodeSelected(sel, m, NextNode(m, link));
}

void writeFigure(StoreBuilder& b, const EditorState& s, const Selection& sel, const FigureModel& m,
                 const std::vector<NewSegment>& segments)
{
    b.figure(s.FPointArray[m.start], IsSelected(sel, m.start), segments, m.closed, m.twin);
}

/// The segment from node a to node b of `m` (b after a), in place of the
/// segments between them, none of its points selected.
NewSegment joined(const EditorState& s, const Selection& sel, const FigureModel& m, std::size_t a, std::size_t b,
                  bool keepShape, CurveGeometry& geometry)
{
    const std::size_t n = m.nodes.size();
    // Counts the links from a to b, wrapping past the last node: with 4 nodes, a = 3 and b = 1
    // give 2, which are links 3 and 0. Equal nodes would mean a full turn.
    const std::size_t links = (b + n - a) % n == 0 ? n : (b + n - a) % n;
    NewSegment out;
    out.to = s.FPointArray[m.nodes[b].index];
    if (links == 1) {
        const FigureLink& l = m.links[a];
        const SegmentPoints p = PointsOf(s, m, a);
        if (!l.curve) return out;
        const bool first = IsSelected(sel, l.c1), second = IsSelected(sel, l.c2);
        if (first && second) return out;  // no control point left: a line
        out.curve = true;
        // A deleted control point falls back onto its own end of the curve, so the remaining one
        // goes on bending it.
        out.c1 = first ? p.p[0] : p.p[1];
        out.c2 = second ? p.p[3] : p.p[2];
        return out;
    }
    std::vector<SegmentShape> chain;
    bool curve = false;
    for (std::size_t k = 0; k < links; ++k) {
        const SegmentPoints p = PointsOf(s, m, (a + k) % n);
        if (degenerate(p)) continue;
        chain.push_back(shapeOf(p));
        curve = curve || p.curve;
    }
    if (chain.size() == 1 && chain.front().curve) {
        // Beside segments that draw nothing, the one that draws keeps its shape exactly.
        out.curve = true;
        out.c1 = chain.front().p[1];
        out.c2 = chain.front().p[2];
    } else if (chain.size() > 1 && curve && keepShape) {
        // Reached only with two or more segments that draw, at least one of them a curve. A chain
        // of lines, or one with keepShape off, is left as a straight line.
        const std::array<TPoint, 2> c = geometry.fitJoined(chain);
        out.curve = true;
        out.c1 = c[0];
        out.c2 = c[1];
    }
    return out;
}

}  // namespace

// Each run of deleted nodes between two that stay becomes one segment made by joined. A figure
// where only control points are selected comes here too: its nodes all stay, and joined drops the
// selected controls.
StoreEdit DeletePoints(const EditorState& s, const Selection& sel, bool keepShape, CurveGeometry& geometry)
{
    return editSelectedFigures(s, sel, [&](StoreBuilder& b, const FigureModel& m) {
        const std::size_t n = m.nodes.size();
        std::vector<bool> gone(n);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            gone[i] = NodeSelected(sel, m, i);
            kept += gone[i] ? 0 : 1;
        }
        if (kept < 2) return;  // the figure goes
        // Open: from the first node that stays. Closed: from the start, or the
        // next node after it that stays.
        std::size_t first = 0;
        while (gone[first]) ++first;
        std::vector<NewSegment> out;
        out.reserve(kept);
        std::size_t a = first, aStep = 0;
        bool lastJoined = false;
        // Closed, with nodes 0 to 3 and 0 and 2 deleted: first is 1, step 2 joins 1 to 3, and step
        // 4 joins 3 back to 1 across the old start, so lastJoined is true. An open figure stops at
        // its last node, and deleted nodes at its end are simply cut off.
        for (std::size_t step = 1; step <= n; ++step) {
            const std::size_t j = first + step;
            if (!m.closed && j >= n) break;
            const std::size_t next = j % n;
            if (gone[next]) continue;
            out.push_back(joined(s, sel, m, a, next, keepShape, geometry));
            lastJoined = step - aStep > 1;
            a = next;
            aStep = step;
            if (next == first) break;
        }
        // A joined last line is left to the close flag; an old one keeps its last point.
        b.figure(s.FPointArray[m.nodes[first].index], false, out, m.closed, m.twin && !lastJoined);
    });
}

// Splits one link at hit.t. hit.figure is the store index of a move-to and hit.segment a link
// index in that figure's model; a hit that does not fit them gets a default StoreEdit. Only the
// new point is selected in the result, which is why the other figures are copied without the
// selection.
StoreEdit InsertPoint(const EditorState& s, const Selection& sel, const SegmentHit& hit, CurveGeometry& geometry)
{
    if (auto refused = RefusedEdit(s)) return *refused;
    const std::int32_t n = UsablePointCount(s);
    if (hit.figure < 0 || hit.figure >= n || s.FPointKindArray[hit.figure] != PT_MOVETO) return {};
    std::int32_t end = hit.figure + 1;
    while (end < n && s.FPointKindArray[end] != PT_MOVETO) ++end;
    const FigureModel m = ReadFigure(s, hit.figure, end);
    if (hit.segment < 0 || static_cast<std::size_t>(hit.segment) >= m.links.size()) return {};
    const auto at = static_cast<std::size_t>(hit.segment);
    const SegmentPoints p = PointsOf(s, m, at);

    std::vector<NewSegment> out;
    out.reserve(m.links.size() + 1);
    for (std::size_t i = 0; i < m.links.size(); ++i) {
        NewSegment g = AsNewSegment(s, sel, m, i);
        g.c1Selected = g.c2Selected = g.toSelected = false;
        if (i != at) {
            out.push_back(g);
            continue;
        }
        NewSegment first, second = g;
        if (p.curve) {
            // The split holds the first half's controls, the shared point, then the second half's
            // controls. The second half keeps the old end because it began as a copy of g.
            const std::array<TPoint, 5> split = geometry.splitCurve(shapeOf(p), hit.t);
            first = {true, split[0], split[1], split[2]};
            second.c1 = split[3];
            second.c2 = split[4];
        } else {
            first.to = along(p.p[0], p.p[3], hit.t);
        }
        // Rounding can put the new point on an end: between (0,0) and (1,0) lies no whole pixel,
        // so the edit is given up.
        if (first.to == p.p[0] || first.to == p.p[3]) return {};  // no room between the ends
        first.toSelected = true;
        out.push_back(first);
        out.push_back(second);
    }
    StoreBuilder b(static_cast<std::size_t>(n) + 3);
    b.copy(s, nullptr, 0, hit.figure);
    b.figure(s.FPointArray[m.start], false, out, m.closed, m.twin);
    b.copy(s, nullptr, end, n);
    return b.finish(s);
}

// Halves each segment whose two end nodes are selected. The old ends stay selected and the new
// points join them, so a repeated call halves again: a line from (0,0) to (8,0) gets (4,0), then
// (2,0) and (6,0).
StoreEdit InsertMidpoints(const EditorState& s, const Selection& sel, CurveGeometry& geometry)
{
    return editSelectedFigures(s, sel, [&](StoreBuilder& b, const FigureModel& m) {
        std::vector<NewSegment> out;
        out.reserve(2 * m.links.size());
        for (std::size_t i = 0; i < m.links.size(); ++i) {
            const NewSegment g = AsNewSegment(s, sel, m, i);
            const SegmentPoints p = PointsOf(s, m, i);
            if (!segmentSelected(sel, m, i) || degenerate(p)) {
                out.push_back(g);
                continue;
            }
            NewSegment first, second = g;
            if (p.curve) {
                const std::array<TPoint, 5> split = geometry.splitCurve(shapeOf(p), 0.5);
                first = {true, split[0], split[1], split[2]};
                second.c1 = split[3];
                second.c2 = split[4];
                second.c1Selected = second.c2Selected = false;
            } else {
                first.to = along(p.p[0], p.p[3], 0.5);
            }
            // A segment too short to split is kept as it was and the rest go on, where InsertPoint
            // gives up the whole edit.
            if (first.to == p.p[0] || first.to == p.p[3]) {
                out.push_back(g);
                continue;
            }
            first.toSelected = true;
            out.push_back(first);
            out.push_back(second);
        }
        writeFigure(b, s, sel, m, out);
    });
}

// Clearing the curve flag is enough: StoreBuilder::figure writes only the end of a line, so the
// control points and their selection vanish.
StoreEdit MakeLines(const EditorState& s, const Selection& sel)
{
    return editSelectedFigures(s, sel, [&](StoreBuilder& b, const FigureModel& m) {
        std::vector<NewSegment> out = segmentsOf(s, sel, m);
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i].curve && segmentSelected(sel, m, i)) out[i].curve = false;
        }
        writeFigure(b, s, sel, m, out);
    });
}

// Controls at the thirds keep the line's path, up to rounding: (0,0) to (9,0) gets (3,0) and
// (6,0). The line drawn by the close flag can be turned too; as a curve it is written out, and its
// end becomes a stored last point on the start.
StoreEdit MakeCurves(const EditorState& s, const Selection& sel)
{
    return editSelectedFigures(s, sel, [&](StoreBuilder& b, const FigureModel& m) {
        std::vector<NewSegment> out = segmentsOf(s, sel, m);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const SegmentPoints p = PointsOf(s, m, i);
            if (out[i].curve || !segmentSelected(sel, m, i) || p.p[0] == p.p[3]) continue;
            out[i].curve = true;
            out[i].c1 = along(p.p[0], p.p[3], 1.0 / 3);
            out[i].c2 = along(p.p[0], p.p[3], 2.0 / 3);
        }
        writeFigure(b, s, sel, m, out);
    });
}

namespace {

struct Direction {
    double x = 0, y = 0;
};

/// The unit vector from a to b; nothing when they coincide.
std::optional<Direction> unitFrom(TPoint a, TPoint b)
{
    const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return std::nullopt;
    return Direction{dx / length, dy / length};
}

double distanceBetween(TPoint a, TPoint b) { return std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y); }

TPoint stepFrom(TPoint p, Direction d, double by) { return rounded(p.X + d.x * by, p.Y + d.y * by); }

}  // namespace

// Gives the handles on both sides of a selected node one common direction and keeps their lengths,
// up to rounding. Only the incoming curve's c2 and the outgoing curve's c1 change, so neighbouring
// nodes never write the same control point. A node between two lines has no handle and stays as it
// is.
StoreEdit SmoothPoints(const EditorState& s, const Selection& sel)
{
    return editSelectedFigures(s, sel, [&](StoreBuilder& b, const FigureModel& m) {
        std::vector<NewSegment> out = segmentsOf(s, sel, m);
        const std::size_t n = m.nodes.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!NodeSelected(sel, m, i)) continue;
            // The segments into and out of the node; an open figure's ends have one.
            const bool hasIn = m.closed || i > 0, hasOut = m.closed || i + 1 < n;
            if (!hasIn || !hasOut) continue;
            const std::size_t in = i > 0 ? i - 1 : n - 1, outLink = i;
            const SegmentPoints before = PointsOf(s, m, in), after = PointsOf(s, m, outLink);
            const TPoint p = before.p[3];
            std::optional<Direction> d;
            if (before.curve && after.curve) {
                // Here u points along the leaving handle and v from the arriving handle to the
                // node, so at a smooth node they are equal. Their sum halves the angle: around a
                // node at (0,0), handles at (0,-5) and (10,0) give v = (0,1) and u = (1,0), and
                // move to (-4,-4) and (7,7).
                const auto u = unitFrom(p, after.p[1]), v = unitFrom(before.p[2], p);
                if (u && v) {
                    const double x = u->x + v->x, y = u->y + v->y, length = std::hypot(x, y);
                    // Handles on the same side of a cusp: the one leaving keeps its way.
                    d = length > 1e-9 ? Direction{x / length, y / length} : *u;
                } else {
                    // A handle lying on the node has no direction, so the other one decides; with
                    // both there, the node is skipped.
                    d = u ? u : v;
                }
            } else if (before.curve) {
                d = unitFrom(p, after.p[3]);  // along the line leaving the point
            } else if (after.curve) {
                d = unitFrom(before.p[0], p);  // along the line arriving
            }
            if (!d) continue;
            if (before.curve) out[in].c2 = stepFrom(p, *d, -distanceBetween(p, before.p[2]));
            if (after.curve) out[outLink].c1 = stepFrom(p, *d, distanceBetween(p, after.p[1]));
        }
        writeFigure(b, s, sel, m, out);
    });
}

}  // namespace pathedit
