// Painting the selection: the selected points' handles over the plain ones,
// and the band a press on no point draws while it is dragged.
#pragma once

#include <QPainter>

#include "core/editor_state.h"
#include "core/selection.h"
#include "platform/canvas.h"

namespace pathedit {

/// Core of a selected handle: a blue that stands out on the fill, on the black
/// stroke and on the window colour alike.
inline constexpr TColor kSelectedHandleCore = RGBColor(0, 120, 255);

/// In edit mode, after PaintOutline: each selected point's handle as a black
/// square over its hit square with a blue core where the plain handle is,
/// where the view puts the point (the squares keep their size), all rings
/// first, then all cores; over structure view's marks too. A selection that is a press's pick alone is
/// drawn as the plain handles are (nothing more), unless `markPressPick`.
/// The brush is left black, as PaintOutline leaves it.
void PaintSelection(TCanvas& Canvas, const EditorState& s, const Selection& sel, bool markPressPick = false);

/// The band as a dashed rectangle, black on white, with corners `a` and `b`
/// (client pixels, both on its outline); nothing while they are the same.
void PaintBand(QPainter& painter, TPoint a, TPoint b);

}  // namespace pathedit
