// Which structural edits apply to the store and selection as they are, for
// the menu to enable only those.
#pragma once

#include "core/editor_state.h"
#include "core/selection.h"

namespace pathedit {

struct EditChoices {
    bool deletes = false;    ///< a point is selected: Delete, and Delete Figure, Reverse Direction
    bool splits = false;     ///< a segment has both its ends selected: Insert
    bool toLines = false;    ///< such a segment is a curve: Make Lines
    bool toCurves = false;   ///< such a segment is a line of some length: Make Curves
    bool smooths = false;    ///< a selected point between two segments has a curve beside it: Smooth
    bool closes = false;     ///< a figure of two points or more holding a selected point is open: Close Figure
    bool opens = false;      ///< a figure holding a selected point is closed: Open Figure
};

/// What applies; nothing for an empty window or a store that IsValidStore
/// refuses. Reads only the figures holding selected points.
EditChoices ChoicesFor(const EditorState& s, const Selection& sel);

}  // namespace pathedit
