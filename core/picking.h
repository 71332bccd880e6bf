// Which point a press picks: the first, in index order, whose hit square
// holds the press.
#pragma once

#include <cstdint>

#include "core/editor_state.h"

namespace pathedit {

/// True when `press` lies in the hit square of a point at `p`: from p-grab-1
/// (inside) to p+grab+1 (outside) on each axis, the platform's inside rule for
/// rectangles. Computed in 64 bits, so a point near the 32-bit limits cannot
/// wrap into a hit, which a 32-bit rectangle test could not promise.
constexpr bool InHitSquare(TPoint p, std::int32_t grab, TPoint press)
{
    const std::int64_t reach = std::int64_t{grab} + 1;
    const std::int64_t dx = std::int64_t{press.X} - p.X;
    const std::int64_t dy = std::int64_t{press.Y} - p.Y;
    return -reach <= dx && dx < reach && -reach <= dy && dy < reach;
}

/// Whether client pixel `press` lies in the hit square of point `i` where
/// the view puts it (InHitSquare at the start view).
bool PressHits(const EditorState& s, std::int32_t i, TPoint press);

/// Index of the first stored point whose hit square holds `press`, or -1.
/// The squares are client pixels around each point where the view puts it.
std::int32_t PickPoint(const EditorState& s, TPoint press);

}  // namespace pathedit
