#include "core/figure_edits.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/outline_figures.h"

namespace pathedit {
namespace {

/// Copies every figure, and has `edit(builder, start, end)` write those holding a selected point.
template <class Edit>
StoreEdit editSelectedFigures(const EditorState& s, const Selection& sel, Edit&& edit)
{
    if (auto refused = RefusedEdit(s)) return *refused;
    StoreBuilder b(static_cast<std::size_t>(UsablePointCount(s)) + 1);
    ForEachFigure(s, [&](std::int32_t start, std::int32_t end) {
        if (HoldsSelected(sel, start, end)) {
            edit(b, start, end);
        } else {
            b.copy(s, &sel, start, end);
        }
    });
    return b.finish(s);
}

/// The segment from node `from` back over link `link` (its reverse), its points selected as they are.
NewSegment reversed(const EditorState& s, const Selection& sel, const FigureModel& m, std::size_t link)
{
    const FigureLink& l = m.links[link];
    NewSegment g;
    g.curve = l.curve;
    if (l.curve) {
        g.c1 = s.FPointArray[l.c2];
        g.c2 = s.FPointArray[l.c1];
        g.c1Selected = IsSelected(sel, l.c2);
        g.c2Selected = IsSelected(sel, l.c1);
    }
    const FigureNode& to = m.nodes[link];
    g.to = s.FPointArray[to.index];
    // Back at a closed figure's start, the point written there is its twin's.
    g.toSelected = link == 0 && m.closed ? IsSelected(sel, to.twin) : IsSelected(sel, to.index);
    return g;
}

}  // namespace

std::vector<FigureRange> SelectedFigures(const EditorState& s, const Selection& sel, bool allWhenNone)
{
    std::vector<FigureRange> spans;
    if (!IsValidStore(s)) return spans;
    const bool all = allWhenNone && !HoldsSelected(sel, 0, UsablePointCount(s));
    ForEachFigure(s, [&](std::int32_t start, std::int32_t end) {
        if (all || HoldsSelected(sel, start, end)) spans.push_back({start, end});
    });
    return spans;
}

StoreEdit CloseFigures(const EditorState& s, const Selection& sel)
{
    return editSelectedFigures(s, sel, [&](StoreBuilder& b, std::int32_t start, std::int32_t end) {
        b.copy(s, &sel, start, end);
        if (end - start >= 2) b.kindAt(b.size() - 1) |= PT_CLOSEFIGURE;
    });
}

StoreEdit OpenFigures(const EditorState& s, const Selection& sel)
{
    return editSelectedFigures(s, sel, [&](StoreBuilder& b, std::int32_t start, std::int32_t end) {
        b.copy(s, &sel, start, end);
        b.kindAt(b.size() - 1) &= ~PT_CLOSEFIGURE;
    });
}

StoreEdit ReverseFigures(const EditorState& s, const Selection& sel)
{
    return editSelectedFigures(s, sel, [&](StoreBuilder& b, std::int32_t start, std::int32_t end) {
        const FigureModel m = ReadFigure(s, start, end);
        std::vector<NewSegment> out;
        out.reserve(m.links.size());
        for (std::size_t k = m.links.size(); k-- > 0;) out.push_back(reversed(s, sel, m, k));
        // An open figure starts at its end. A closed one keeps its start, unless
        // its line back there would then come first and its first curve last,
        // written out to the start: from its last point the close still draws
        // that line, and the figure keeps its number of points.
        if (m.closed && !m.twin && m.links.front().curve && m.nodes.size() > 1) {
            std::rotate(out.begin(), out.begin() + 1, out.end());
            // The old start is a point like any other now, selected as it was.
            out[out.size() - 2].toSelected = IsSelected(sel, m.nodes.front().index);
            const FigureNode& last = m.nodes.back();
            b.figure(s.FPointArray[last.index], IsSelected(sel, last.index), out, true, false);
            return;
        }
        const FigureNode& first = m.closed ? m.nodes.front() : m.nodes.back();
        b.figure(s.FPointArray[first.index], IsSelected(sel, first.index), out, m.closed, m.twin);
    });
}

StoreEdit DeleteFigures(const EditorState& s, const Selection& sel)
{
    return editSelectedFigures(s, sel, [](StoreBuilder&, std::int32_t, std::int32_t) {});
}

StoreEdit ReplaceFigures(const EditorState& s, const std::vector<FigureRange>& spans,
                         const std::vector<TPoint>& points, const std::vector<std::uint8_t>& kinds, bool selectNew)
{
    if (auto refused = RefusedEdit(s)) return *refused;
    if (spans.empty() || points.size() != kinds.size() || kinds.size() > static_cast<std::size_t>(INT32_MAX) ||
        !IsValidStore(kinds.data(), static_cast<std::int32_t>(kinds.size())))
        return {};
    const std::int32_t n = UsablePointCount(s);
    StoreBuilder b(static_cast<std::size_t>(n) + points.size());
    std::int32_t at = 0;
    bool placed = false;
    std::vector<std::int32_t> selected;
    for (const FigureRange& f : spans) {
        if (f.start < at || f.end > n || f.start >= f.end) return {};
        b.copy(s, nullptr, at, f.start);
        if (!placed) {
            const std::size_t first = b.size();
            for (std::size_t i = 0; i < points.size(); ++i) {
                b.append(points[i], kinds[i]);
                if (selectNew) selected.push_back(static_cast<std::int32_t>(first + i));
            }
            placed = true;
        }
        at = f.end;
    }
    b.copy(s, nullptr, at, n);
    StoreEdit e = b.finish(s);
    // Only the new points can be selected, and they were numbered as they were written.
    if (e.outcome == EditOutcome::Changed) e.selection.indices = std::move(selected);
    return e;
}

}  // namespace pathedit
