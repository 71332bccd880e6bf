// Generation: the fixed text drawn into a path bracket of the window's canvas,
// and the recorded path copied into the store.
#pragma once

#include "core/editor_state.h"
#include "platform/canvas.h"
#include "platform/device_context.h"
#include "ui/outline_text.h"

namespace pathedit {

/// "TOLVAN" in Arial Black at 100 points, cell top-left at (40, 40), recorded
/// and copied into the store; the start flag is cleared. Edit and drag fields
/// stay as they were. The canvas keeps the text font and a clear brush.
void GenerateOutline(TCanvas& Canvas, EditorState& s);
/// TEMPORARY until the text generation lands: draws the default text.
GenerationResult GenerateOutline(TCanvas& Canvas, EditorState& s, const OutlineText& text);

/// The count query into FPointCount, then the copy into the arrays. A path
/// longer than the arrays keeps the whole figures that fit, and FPointCount
/// says how many points that is. A failed query leaves -1 and copies nothing.
void CopyRecordedPath(DeviceContext& dc, EditorState& s);

}  // namespace pathedit
