// What a structural edit gives back: a new store and selection, or why there
// is none; the rule every store an edit takes and gives keeps; and putting a
// finished edit into the editor.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/editor_state.h"
#include "core/selection.h"

namespace pathedit {

/// A store of `count` points whose kinds keep the rule every edit keeps:
/// every figure starts with a move-to, Bézier points come in threes with the
/// close flag at most on the third, the close flag sits only on a figure's
/// last point, and no other kind occurs. No points (a count below 1) is valid.
bool IsValidStore(const std::uint8_t* kinds, std::int32_t count);
/// The same of the store's points, whose count must also fit its arrays.
bool IsValidStore(const EditorState& s);

enum class EditOutcome : std::uint8_t {
    Changed,    ///< points, kinds and the selection after the edit are here
    Unchanged,  ///< nothing for the edit to do; the store is left as it is
    TooLarge,   ///< the result would not fit the store; `size` says how long it would be
    NotValid,   ///< the store breaks the rule above, so no edit takes it
};

/// A structural edit's result, to be put into the store as one step.
struct StoreEdit {
    EditOutcome outcome = EditOutcome::Unchanged;
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    SelectedPoints selection;  ///< the points selected afterwards
    std::size_t size = 0;      ///< points in the result, also when it is TooLarge
};

/// Why an edit takes nothing from `s`, if it does not: Unchanged while a
/// point is picked for a drag or the store is empty, NotValid when it breaks
/// the rule above.
std::optional<StoreEdit> RefusedEdit(const EditorState& s);

/// Puts a Changed edit into the store (count, points, kinds) and the
/// selection; no drag is left picked. Any other outcome changes nothing.
void ApplyStoreEdit(EditorState& s, Selection& sel, const StoreEdit& edit);

}  // namespace pathedit
