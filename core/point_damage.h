// The pixels a drag step can change: the moved point's neighbourhood in the
// outline as painting replays it, before and after the move.
#pragma once

#include <cstdint>

#include "core/editor_state.h"

namespace pathedit {

/// The client pixels that moving point `index` from `before` to `after` (document pixels) can
/// change in a repaint of `s` (its entry in the store is not read: either
/// position may be there). Painting replays the points as figures: a figure
/// starts at a move-to; a line or curve that follows a closed point starts a
/// new figure at that same move-to; every figure is closed back to its start.
/// The rectangle bounds, with the point at either position, every segment and
/// curve that uses the point (a curve by its four points), the closing
/// segments that end or start at it among them, grown on every side by the
/// larger of `reach` (how far the fill and stroke can draw beyond those
/// points, in client pixels) and the handle square's FGrabSize, where the
/// store's view puts them. Saturated at the 32-bit limits;
/// empty when `index` is not one of the usable points, which are not drawn.
/// Reads only the figure that holds `index`, and nothing past the usable points.
TRect PointDamage(const EditorState& s, std::int32_t index, TPoint before, TPoint after, std::int32_t reach);

}  // namespace pathedit
