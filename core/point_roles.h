// What each stored point is to the outline: a figure's start, the end of a
// line or of a curve, or one of a curve's two control points, and for those
// the point on the outline each belongs to.
#pragma once

#include <cstdint>
#include <vector>

#include "core/editor_state.h"

namespace pathedit {

enum class PointRole : std::uint8_t { FigureStart, LineEnd, FirstControl, SecondControl, CurveEnd };

struct PointInfo {
    PointRole role = PointRole::FigureStart;
    /// For a control point, the point on the outline it is joined to: the
    /// first to where its curve starts, the second to its curve's end. Its
    /// own index for every other point.
    std::int32_t anchor = 0;
};

/// Control points are the first two of each Bézier triple; the rest lie on the outline.
constexpr bool IsControlPoint(PointRole r) { return r == PointRole::FirstControl || r == PointRole::SecondControl; }

/// Every usable point's role, in index order. A curve starts where the one
/// before it ended, or at its figure's start after a closed one; a triple cut
/// short by the end of the data keeps the roles it has.
std::vector<PointInfo> PointRoles(const EditorState& s);

/// One point's role as PointRoles gives it, reading only its figure; the
/// role of a figure start for an index that is not a usable point.
PointInfo RoleOf(const EditorState& s, std::int32_t index);

}  // namespace pathedit
