// The store's figures copied out as geometry figures, so that a union can run
// on them while the store is left alone. No 2Geom: the program uses it directly.
#pragma once

#include <vector>

#include "core/editor_state.h"
#include "core/figure_edits.h"
#include "geometry/figures.h"

namespace pathedit::geometry {

/// The store's figures `spans` (of a valid store), in their order.
Figures FiguresOfStore(const EditorState& s, const std::vector<FigureRange>& spans);

}  // namespace pathedit::geometry
