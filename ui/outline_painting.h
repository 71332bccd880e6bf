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
void PaintOutline(TCanvas& Canvas, const EditorState& s);

}  // namespace pathedit
