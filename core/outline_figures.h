// One figure of a valid store read as its points on the outline (nodes) and
// the lines and curves between them, and the builder that writes figures of
// that form back in store layout, each point with whether it is selected.
#pragma once

#include <cstdint>
#include <vector>

#include "core/editor_state.h"
#include "core/selection.h"
#include "core/store_edit.h"

namespace pathedit {

/// A point on the outline: a figure's start or the end of one of its segments.
struct FigureNode {
    std::int32_t index = 0;  ///< its store index
    /// A closed figure's last point lying on its start is the start itself:
    /// the store index of that last point, else -1.
    std::int32_t twin = -1;
};

/// The line or curve from one node to the next.
struct FigureLink {
    bool curve = false;
    std::int32_t c1 = -1;  ///< a curve's control points' store indices
    std::int32_t c2 = -1;
};

/// A figure of the store. Segment i runs from node i to node i + 1 and, in a
/// closed figure, the last one from the last node back to node 0: the line
/// the close flag draws, or the figure's own last segment when its last point
/// lies on the start (`twin`).
///
///   M 0, L 1, B 2 3 4|close        nodes 0 1 4, segments 0-1 line, 1-4 curve, 4-0 line (the close)
///   M 0, B 1 2 3, B 4 5 6|close    (6 on 0) nodes 0 (twin 6) 3, segments 0-3 curve, 3-0 curve
struct FigureModel {
    std::int32_t start = 0;  ///< store indices [start, end)
    std::int32_t end = 0;
    bool closed = false;
    bool twin = false;  ///< closed, with its last point lying on its start
    std::vector<FigureNode> nodes;
    std::vector<FigureLink> links;  ///< one per segment: nodes - 1 when open, nodes when closed
};

/// Reads the figure [start, end) of a valid store.
FigureModel ReadFigure(const EditorState& s, std::int32_t start, std::int32_t end);

/// Calls `figure(start, end)` for each figure of a valid store's usable points.
template <class Figure>
void ForEachFigure(const EditorState& s, Figure&& figure)
{
    const std::int32_t n = UsablePointCount(s);
    std::int32_t start = 0;
    while (start < n) {
        std::int32_t end = start + 1;
        while (end < n && s.FPointKindArray[end] != PT_MOVETO) ++end;
        figure(start, end);
        start = end;
    }
}

/// Whether any of the store indices [start, end) is selected.
bool HoldsSelected(const Selection& sel, std::int32_t start, std::int32_t end);

/// A segment as an edit writes it: where it goes, and which of its points are selected.
struct NewSegment {
    bool curve = false;
    TPoint c1, c2;  ///< a curve's control points
    TPoint to;
    bool c1Selected = false, c2Selected = false, toSelected = false;
};

/// Writes the points of the new store, each remembered as selected or not.
class StoreBuilder {
public:
    explicit StoreBuilder(std::size_t reserve);

    /// Store entries [from, to) as they are, selected as they are in `sel`
    /// (none selected without it).
    void copy(const EditorState& s, const Selection* sel, std::int32_t from, std::int32_t to);
    /// One point more, not selected.
    void append(TPoint p, std::uint8_t kind) { add(p, kind, false); }
    /// The point and kind written at `i`, for edits that move points in place.
    TPoint& pointAt(std::size_t i) { return points_[i]; }
    std::uint8_t& kindAt(std::size_t i) { return kinds_[i]; }
    std::size_t size() const { return points_.size(); }
    /// A figure from `start` through `segments`. Closed, its last segment must
    /// end on the start: a line there is left to the close flag unless the
    /// figure keeps its last point on its start (`twin`) or it is the only
    /// segment.
    void figure(TPoint start, bool startSelected, const std::vector<NewSegment>& segments, bool closed, bool twin);

    /// The edit: Unchanged when the points and kinds are those of `s`,
    /// TooLarge when they do not fit the store.
    StoreEdit finish(const EditorState& s);

private:
    void add(TPoint p, std::uint8_t kind, bool selected);

    std::vector<TPoint> points_;
    std::vector<std::uint8_t> kinds_;
    std::vector<std::int32_t> selected_;
};

/// The segment of `model` at `link` as points: its start, controls and end.
struct SegmentPoints {
    bool curve = false;
    TPoint p[4];  ///< start, controls (a curve's), end
};
SegmentPoints PointsOf(const EditorState& s, const FigureModel& model, std::size_t link);

/// The segment's points as a NewSegment, selected as they are in the store.
NewSegment AsNewSegment(const EditorState& s, const Selection& sel, const FigureModel& model, std::size_t link);

/// Store index of node i's point, and whether the node is selected (its twin counts as it).
inline std::int32_t NodeIndex(const FigureModel& m, std::size_t i) { return m.nodes[i].index; }
bool NodeSelected(const Selection& sel, const FigureModel& m, std::size_t i);

/// Index of the node a segment ends at: the next one, or node 0 after a closed figure's last.
inline std::size_t NextNode(const FigureModel& m, std::size_t link)
{
    return link + 1 < m.nodes.size() ? link + 1 : 0;
}

}  // namespace pathedit
