/*
 * Turns a figure of the store into nodes and links, and writes figures back in store layout.
 * ReadFigure builds the model, PointsOf and AsNewSegment look up coordinates and selection through
 * it, and StoreBuilder gathers new points, kinds and selected indices until finish compares them
 * with the old store. The model holds indices, not points, so it is good only while the store
 * stays unchanged. Range lookups in a selection rely on ascending indices, and the builder
 * produces them in that order.
 */
#include "core/outline_figures.h"

#include <algorithm>

namespace pathedit {
namespace {

constexpr std::uint8_t base(std::uint8_t k) { return k & ~PT_CLOSEFIGURE; }

}  // namespace

// Needs end > start, since the close flag is read from the last entry, and complete curves, since
// each one steps three entries without a check against end.
FigureModel ReadFigure(const EditorState& s, std::int32_t start, std::int32_t end)
{
    const std::uint8_t* kinds = s.FPointKindArray;
    FigureModel m;
    m.start = start;
    m.end = end;
    m.closed = (kinds[end - 1] & PT_CLOSEFIGURE) != 0;
    m.nodes.reserve(static_cast<std::size_t>(end - start));
    m.links.reserve(static_cast<std::size_t>(end - start));
    m.nodes.push_back({start, -1});
    for (std::int32_t i = start + 1; i < end;) {
        if (base(kinds[i]) == PT_BEZIERTO) {
            m.links.push_back({true, i, i + 1});
            m.nodes.push_back({i + 2, -1});
            i += 3;
        } else {
            m.links.push_back({false, -1, -1});
            m.nodes.push_back({i, -1});
            ++i;
        }
    }
    if (!m.closed) return m;
    // With the last point on the start, its node is dropped but its link stays and now leads back
    // to node 0. M 0, L 1, L 2, L 3|close with 3 on 0 gives nodes 0 1 2 and three links; with 3
    // elsewhere it gives nodes 0 1 2 3 and four links.
    if (m.nodes.size() > 1 && s.FPointArray[m.nodes.back().index] == s.FPointArray[start]) {
        m.twin = true;
        m.nodes.front().twin = m.nodes.back().index;
        m.nodes.pop_back();
    } else {
        m.links.push_back({false, -1, -1});  // the line the close flag draws
    }
    return m;
}

bool HoldsSelected(const Selection& sel, std::int32_t start, std::int32_t end)
{
    const auto at = std::lower_bound(sel.indices.begin(), sel.indices.end(), start);
    return at != sel.indices.end() && *at < end;
}

bool NodeSelected(const Selection& sel, const FigureModel& m, std::size_t i)
{
    return IsSelected(sel, m.nodes[i].index) || IsSelected(sel, m.nodes[i].twin);
}

SegmentPoints PointsOf(const EditorState& s, const FigureModel& m, std::size_t link)
{
    SegmentPoints p;
    const FigureLink& l = m.links[link];
    p.curve = l.curve;
    p.p[0] = s.FPointArray[m.nodes[link].index];
    p.p[3] = s.FPointArray[m.nodes[NextNode(m, link)].index];
    p.p[1] = l.curve ? s.FPointArray[l.c1] : p.p[0];
    p.p[2] = l.curve ? s.FPointArray[l.c2] : p.p[3];
    return p;
}

NewSegment AsNewSegment(const EditorState& s, const Selection& sel, const FigureModel& m, std::size_t link)
{
    const SegmentPoints p = PointsOf(s, m, link);
    const FigureLink& l = m.links[link];
    NewSegment n;
    n.curve = l.curve;
    n.c1 = p.p[1];
    n.c2 = p.p[2];
    n.to = p.p[3];
    n.c1Selected = l.curve && IsSelected(sel, l.c1);
    n.c2Selected = l.curve && IsSelected(sel, l.c2);
    const std::size_t next = NextNode(m, link);
    // The segment into a twin ends on the twin point itself.
    n.toSelected = next == 0 && m.twin && link + 1 == m.links.size() ? IsSelected(sel, m.nodes[0].twin)
                                                                     : IsSelected(sel, m.nodes[next].index);
    return n;
}

StoreBuilder::StoreBuilder(std::size_t reserve)
{
    points_.reserve(reserve);
    kinds_.reserve(reserve);
}

void StoreBuilder::add(TPoint p, std::uint8_t kind, bool selected)
{
    if (selected) selected_.push_back(static_cast<std::int32_t>(points_.size()));
    points_.push_back(p);
    kinds_.push_back(kind);
}

void StoreBuilder::copy(const EditorState& s, const Selection* sel, std::int32_t from, std::int32_t to)
{
    if (from >= to) return;
    // Taken before the insert, while size() is still where entry `from` will land: copying from 10
    // onto 7 points gives -3, so selected entry 12 becomes 9.
    const auto offset = static_cast<std::int32_t>(points_.size()) - from;
    points_.insert(points_.end(), s.FPointArray + from, s.FPointArray + to);
    kinds_.insert(kinds_.end(), s.FPointKindArray + from, s.FPointKindArray + to);
    if (!sel) return;
    for (auto it = std::lower_bound(sel->indices.begin(), sel->indices.end(), from);
         it != sel->indices.end() && *it < to; ++it)
        selected_.push_back(*it + offset);
}

void StoreBuilder::figure(TPoint start, bool startSelected, const std::vector<NewSegment>& segments, bool closed,
                          bool twin)
{
    const std::size_t first = points_.size();
    add(start, PT_MOVETO, startSelected);
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const NewSegment& g = segments[k];
        const bool last = k + 1 == segments.size();
        // The start already carries this line's end and its selection, so nothing is lost. A lone
        // segment must be written, or only the move-to would remain and the figure could not be
        // closed.
        if (closed && last && !g.curve && !twin && segments.size() > 1) continue;  // the close flag draws it
        if (g.curve) {
            add(g.c1, PT_BEZIERTO, g.c1Selected);
            add(g.c2, PT_BEZIERTO, g.c2Selected);
        }
        add(g.to, g.curve ? PT_BEZIERTO : PT_LINETO, g.toSelected);
    }
    // A lone move-to carries no close flag.
    if (closed && points_.size() - first > 1) kinds_.back() |= PT_CLOSEFIGURE;
}

StoreEdit StoreBuilder::finish(const EditorState& s)
{
    StoreEdit e;
    e.size = points_.size();
    const auto n = static_cast<std::size_t>(UsablePointCount(s));
    // Sizes are compared first so that std::equal stays within the store's points. A change of
    // selection alone still counts as Unchanged.
    if (e.size == n && std::equal(points_.begin(), points_.end(), s.FPointArray) &&
        std::equal(kinds_.begin(), kinds_.end(), s.FPointKindArray)) {
        e.outcome = EditOutcome::Unchanged;
        return e;
    }
    if (e.size > static_cast<std::size_t>(kPointCapacity)) {
        e.outcome = EditOutcome::TooLarge;
        return e;
    }
    e.outcome = EditOutcome::Changed;
    // The vectors are moved out, so a builder can be finished only once.
    e.points = std::move(points_);
    e.kinds = std::move(kinds_);
    e.selection.indices = std::move(selected_);
    return e;
}

}  // namespace pathedit
