// Edits of whole figures: closing and opening them, reversing their
// direction, deleting them, and putting other figures in their place (what
// Remove Overlaps gives back). Free functions from the store and the
// selection to a new store and selection, as the point edits are.
#pragma once

#include <cstdint>
#include <vector>

#include "core/editor_state.h"
#include "core/selection.h"
#include "core/store_edit.h"

namespace pathedit {

/// The figures (FigureRange: store indices [start, end)) of a valid store
/// holding a selected point, in order; all of them when nothing is selected
/// and `allWhenNone`.
std::vector<FigureRange> SelectedFigures(const EditorState& s, const Selection& sel, bool allWhenNone);

/// Each open figure holding a selected point, of two points or more, gets the
/// close flag on its last point.
StoreEdit CloseFigures(const EditorState& s, const Selection& sel);

/// Each closed figure holding a selected point loses its close flag; its
/// points stay where they are.
StoreEdit OpenFigures(const EditorState& s, const Selection& sel);

/// Each figure holding a selected point runs the other way round, with as
/// many points as before: an open one from its end, a closed one from the
/// same start, or from its last point when its first segment is a curve and
/// the close draws its last line. The selected points stay selected.
StoreEdit ReverseFigures(const EditorState& s, const Selection& sel);

/// The figures holding a selected point go.
StoreEdit DeleteFigures(const EditorState& s, const Selection& sel);

/// The figures `spans` (in order, from SelectedFigures) go, and the figures
/// of `points` and `kinds` (a valid store's, of any length) take the place of
/// the first; selected afterwards when `selectNew`, else nothing is.
StoreEdit ReplaceFigures(const EditorState& s, const std::vector<FigureRange>& spans,
                         const std::vector<TPoint>& points, const std::vector<std::uint8_t>& kinds, bool selectNew);

}  // namespace pathedit
