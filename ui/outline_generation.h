// Generation: the text drawn into a path bracket of the window's canvas, row
// by row, and the recorded path copied into the store.
#pragma once

#include <QList>
#include <QStringView>

#include "core/editor_state.h"
#include "platform/canvas.h"
#include "platform/device_context.h"
#include "ui/outline_text.h"

namespace pathedit {

/// `text` (by default "TOLVAN" in Arial Black at 100 points) recorded and
/// copied into the store, its first row's cell top-left at (40, 40), each
/// further row one line spacing of the font lower; the start flag is cleared.
/// Edit and drag fields stay as they were. The canvas keeps the text font and
/// a clear brush. Empty text records an empty outline.
GenerationResult GenerateOutline(TCanvas& Canvas, EditorState& s, const OutlineText& text = {});

/// One sentence naming characters that no installed face has an outline for.
QString MissingCharactersNote(const QStringList& missing);

/// The rows of `text`: a line feed, a carriage return, the two together, and
/// the Unicode line and paragraph separators each end one.
QList<QStringView> TextLines(QStringView text);

/// The count query into FPointCount, then the copy into the arrays. A path
/// longer than the arrays keeps the whole figures that fit, and FPointCount
/// says how many points that is. A failed query leaves -1 and copies nothing.
/// Returns what the count query returned.
std::int32_t CopyRecordedPath(DeviceContext& dc, EditorState& s);

}  // namespace pathedit
