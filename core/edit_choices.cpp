/*
 * Walks the selected indices and the figures together, so that a figure with several selected
 * points is read once and its findings are added to one set of flags. The walk relies on the
 * indices ascending.
 */
#include "core/edit_choices.h"

#include "core/outline_figures.h"
#include "core/store_edit.h"

namespace pathedit {

EditChoices ChoicesFor(const EditorState& s, const Selection& sel)
{
    EditChoices c;
    const std::int32_t n = UsablePointCount(s);
    if (s.FStartFlag || !IsValidStore(s) || !HoldsSelected(sel, 0, n)) return c;
    c.deletes = true;
    auto next = sel.indices.begin();
    while (next != sel.indices.end() && *next < n) {
        // The figure holding the next selected point, and past it.
        const FigureRange f = FigureAround(s.FPointKindArray, n, *next);
        // With 2, 3 and 9 selected and a figure over [0, 5), the walk resumes at 9.
        const FigureModel m = ReadFigure(s, f.start, f.end);
        while (next != sel.indices.end() && *next < f.end) ++next;
        // An open figure of one point sets neither flag.
        if (m.closed) {
            c.opens = true;
        } else if (f.end - f.start >= 2) {
            c.closes = true;
        }
        // In a closed figure of 4 nodes, the segment into node 0 is links[3]; an open figure's end
        // nodes lack a segment on one side, so they are passed over.
        const std::size_t nodes = m.nodes.size();
        for (std::size_t i = 0; i < m.links.size(); ++i) {
            // A line from (5, 5) to (5, 5) sets splits but not toCurves.
            const std::size_t to = NextNode(m, i);
            if (!NodeSelected(sel, m, i) || !NodeSelected(sel, m, to)) continue;
            const SegmentPoints p = PointsOf(s, m, i);
            c.splits = true;
            c.toLines = c.toLines || p.curve;
            c.toCurves = c.toCurves || (!p.curve && p.p[0] != p.p[3]);
        }
        for (std::size_t i = 0; i < nodes && !c.smooths; ++i) {
            if (!NodeSelected(sel, m, i) || (!m.closed && (i == 0 || i + 1 == nodes))) continue;
            const std::size_t in = i > 0 ? i - 1 : nodes - 1;
            c.smooths = m.links[in].curve || m.links[i].curve;
        }
    }
    return c;
}

}  // namespace pathedit
