// The pixels that moving the selected points, or changing which points are
// selected, can change: the moved points' neighbourhoods figure by figure, and
// the handles whose look changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/editor_state.h"
#include "core/selection.h"

namespace pathedit {

/// How far a selected point's handle reaches from its point: it covers the
/// point's hit square, one pixel past the plain handle on every side.
constexpr std::int32_t SelectedHandleReach(std::int32_t grab) { return grab + 1; }

/// A repaint is asked for in at most this many rectangles; more are joined into their bounds.
inline constexpr std::size_t kMaxDamageRects = 8;

/// The client pixels that moving every selected point by (dx, dy) can change,
/// with the store holding the points after the move: for each figure holding
/// a selected point, the bounds of the segments, curves and closing segments
/// that use one (PointDamage's walk), the selected points at their place
/// before and after the move, grown by the larger of `reach` and a selected
/// handle's reach. One rectangle per such figure, consecutive ones that meet
/// joined, at most kMaxDamageRects (else their bounds); saturated at the 32-bit
/// limits. Reads only the figures holding selected points, each once.
std::vector<TRect> SelectionMoveDamage(const EditorState& s, const Selection& sel, std::int64_t dx, std::int64_t dy,
                                       std::int32_t reach);

/// The bounds of the handles drawn differently for `before` than for `after`:
/// the points drawn selected in one and not the other. A selection that is a
/// press's pick alone is drawn selected only where `pressPickShown`. Empty
/// when nothing changed.
TRect SelectionLookDamage(const EditorState& s, const SelectedPoints& before, const Selection& after,
                          bool pressPickShown);

/// The rectangles that cover the dashed outline of the band from `a` to `b`
/// (both corners on the outline): its four edges, one pixel wide.
std::vector<TRect> BandOutline(TPoint a, TPoint b);

}  // namespace pathedit
