/*
 * Decides whether a structural edit may run on the editor's point store and writes a finished one
 * back. RefusedEdit is the gate before an edit; ApplyStoreEdit then copies the result in whole or
 * not at all.
 */
#include "core/store_edit.h"

#include <algorithm>

#include "platform/replayable_kinds.h"

namespace pathedit {

std::optional<StoreEdit> RefusedEdit(const EditorState& s)
{
    StoreEdit e;
    if (s.FStartFlag || UsablePointCount(s) < 1) return e;
    if (!IsValidStore(s)) {
        e.outcome = EditOutcome::NotValid;
        return e;
    }
    return std::nullopt;
}

bool IsValidStore(const std::uint8_t* kinds, std::int32_t count)
{
    if (count <= 0) return true;
    if (!IsReplayable(kinds, count)) return false;
    // The last point has no successor to test, so its close flag passes here; a close flag
    // followed by a line-to fails.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        // A closed point ends its figure: only a move-to may follow it.
        if ((kinds[i] & PT_CLOSEFIGURE) && kinds[i + 1] != PT_MOVETO) return false;
    }
    return true;
}

bool IsValidStore(const EditorState& s)
{
    return s.FPointCount <= kPointCapacity && IsValidStore(s.FPointKindArray, s.FPointCount);
}

void ApplyStoreEdit(EditorState& s, Selection& sel, const StoreEdit& edit)
{
    // Everything is checked before the first write, so a rejected edit leaves store and selection
    // untouched.
    if (edit.outcome != EditOutcome::Changed || edit.points.size() != edit.kinds.size() ||
        edit.points.size() > static_cast<std::size_t>(kPointCapacity))
        return;
    const auto n = static_cast<std::int32_t>(edit.points.size());
    std::copy(edit.points.begin(), edit.points.end(), s.FPointArray);
    std::copy(edit.kinds.begin(), edit.kinds.end(), s.FPointKindArray);
    s.FPointCount = n;
    s.FPointNumber = -1;
    SetSelection(sel, edit.selection, n);
}

}  // namespace pathedit
