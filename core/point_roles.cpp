/*
 * Works out the role of stored points by walking the outline from a move-to, remembering where the
 * figure began, where the last segment ended and whether it closed. PointRoles does this for the
 * whole store; RoleOf finds the bounds of one figure and runs the same walk there, so the two
 * agree.
 */
#include "core/point_roles.h"

namespace pathedit {

namespace {

/// Roles of points first .. last - 1, `first` a move-to or 0, into out[0 ..].
void walkRoles(const EditorState& s, std::int32_t first, std::int32_t last, PointInfo* out)
{
    std::int32_t start = first, current = first;
    bool closed = false;
    for (std::int32_t i = first; i < last; ++i) {
        const std::uint8_t kind = s.FPointKindArray[i];
        PointInfo* at = out + (i - first);
        if (kind == PT_MOVETO) {
            *at = {PointRole::FigureStart, i};
            start = current = i;
            closed = false;
            continue;
        }
        const std::int32_t from = closed ? start : current;
        // The triple is taken whole: with the curve starting at point 4 and its triple at 5, 6, 7,
        // the anchors are 4, 7 and 7.
        if ((kind & ~PT_CLOSEFIGURE) == PT_BEZIERTO && i + 2 < last) {
            at[0] = {PointRole::FirstControl, from};
            at[1] = {PointRole::SecondControl, i + 2};
            at[2] = {PointRole::CurveEnd, i + 2};
            i += 2;
        } else {
            // A line, or what is left of a triple the data cuts short (never drawn).
            *at = {PointRole::LineEnd, i};
        }
        current = i;
        // Read after i has moved on to the triple's last point, whose close flag is the one that
        // counts for a curve.
        closed = (s.FPointKindArray[i] & PT_CLOSEFIGURE) != 0;
    }
}

}  // namespace

std::vector<PointInfo> PointRoles(const EditorState& s)
{
    const std::int32_t n = UsablePointCount(s);
    std::vector<PointInfo> roles(static_cast<std::size_t>(n));
    walkRoles(s, 0, n, roles.data());
    return roles;
}

PointInfo RoleOf(const EditorState& s, std::int32_t index)
{
    const std::int32_t n = UsablePointCount(s);
    if (index < 0 || index >= n) return {};
    // A kind alone can't tell a triple's first control point from its second or its end, so the
    // walk must begin at the figure's start.
    std::int32_t first = index;
    while (first > 0 && s.FPointKindArray[first] != PT_MOVETO) --first;
    std::int32_t last = index + 1;
    while (last < n && s.FPointKindArray[last] != PT_MOVETO) ++last;
    std::vector<PointInfo> roles(static_cast<std::size_t>(last - first));
    walkRoles(s, first, last, roles.data());
    return roles[static_cast<std::size_t>(index - first)];
}

}  // namespace pathedit
