// Painting: the stored outline replayed into a fresh path, filled and
// stroked, with a handle square on every point in edit mode.
#pragma once

#include <cstdint>

#include "core/editor_state.h"
#include "platform/canvas.h"

namespace pathedit {

/// Fill colour of the outline: red 255, green 239, blue 213.
inline constexpr TColor kOutlineFill = 0x00D5EFFF;
/// Width of the outline's pen in pixels.
inline constexpr std::int32_t kOutlinePenWidth = 2;

/// Structure view's marks over the outline in edit mode.
struct StructureMarks {
    std::int32_t highlighted = -1;  ///< the point a press would take now, or -1
};

/// How far beyond the points of the outline's segments and curves its fill
/// and stroke can change a pixel.
std::int32_t OutlineReach();
/// The same on screen at a view: the pen scales with it.
std::int32_t OutlineReachInView(const TView& view);

/// Nothing before the first outline; otherwise the outline filled (alternate
/// rule) and stroked 2 px black, then in edit mode a black square from
/// Xi - grab to Xi + grab - 1 on every point, in index order, all through the
/// store's view: the fill and the pen scale with it, squares keep their size
/// on screen around each point's place. Every call replays all points (the
/// canvas keeps their paths while they stay the same). The brush is left
/// black (edit on) or the fill colour.
/// With `structure`, in edit mode: control points are hollow 6 x 6 circles
/// (white inside) joined by 1-pixel lines to the points on the outline they
/// belong to, each figure's first point has a 10 x 10 frame round it, every
/// mark has a 1-pixel white edge, and the highlighted point's square or
/// circle and a 14 x 14 frame round it are drawn in kHighlight.
void PaintOutline(TCanvas& Canvas, const EditorState& s, const StructureMarks* structure = nullptr);

/// Colour of the point a press would take, and of the lines to control points.
inline constexpr TColor kHighlight = RGBColor(0, 102, 204);
inline constexpr TColor kControlLine = RGBColor(96, 96, 96);

}  // namespace pathedit
