// The points picked out to be moved together: plain data beside the store, an
// ascending index list to walk them and a bitmap over every entry to ask about one.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "core/editor_state.h"

namespace pathedit {

/// The selected points of the store. Every function here keeps `indices`
/// ascending without repeats and `marked` holding exactly their bits.
struct Selection {
    std::vector<std::int32_t> indices;       ///< ascending, no repeats, each below kPointCapacity
    std::bitset<kPointCapacity> marked;      ///< bit i: entry i is selected
    /// The selection is the one point a plain press picked: it is drawn as
    /// every other point is, so that a drag looks as it always has.
    bool byPress = false;
};

/// The selection as an undo step keeps it: the indices and how they were made.
struct SelectedPoints {
    std::vector<std::int32_t> indices;
    bool byPress = false;
    friend bool operator==(const SelectedPoints&, const SelectedPoints&) = default;
};

/// Whether entry i is selected; false for any index outside the arrays.
inline bool IsSelected(const Selection& sel, std::int32_t i)
{
    return i >= 0 && i < kPointCapacity && sel.marked.test(static_cast<std::size_t>(i));
}

/// Entries 0 .. count-1 selected. An index list that is not ascending, has
/// repeats or leaves the arrays is no selection.
bool IsValidSelection(const Selection& sel, std::int32_t count);

/// Selects nothing; costs the selected points, not the capacity.
void ClearSelection(Selection& sel);
/// Exactly `points`, which must be ascending without repeats; indices at or
/// past `count` are left out, so that a selection always names stored points.
void SetSelection(Selection& sel, const SelectedPoints& points, std::int32_t count);
/// What SetSelection would restore.
SelectedPoints SelectedPointsOf(const Selection& sel);
/// Only point i (nothing when it is not below `count`).
void SelectOnly(Selection& sel, std::int32_t i, std::int32_t count, bool byPress);
/// Adds point i, or takes it out when it is selected; the selection is then
/// no press's pick. Nothing for an index not below `count`.
void ToggleSelected(Selection& sel, std::int32_t i, std::int32_t count);
/// Every usable point of the store.
void SelectAll(Selection& sel, const EditorState& s);
/// The figure holding point i: from the move-to at or before it up to the
/// next move-to. Nothing for an index that is not a usable point.
void SelectFigure(Selection& sel, const EditorState& s, std::int32_t i);
/// The usable points inside `r` (edges included on all four sides, as the
/// band is drawn), added to the selection or in its place; one pass.
void SelectInRect(Selection& sel, const EditorState& s, TRect r, bool add);
/// Drops the indices at or past `count`, after the store got shorter.
void KeepSelectionWithin(Selection& sel, std::int32_t count);

/// The first and one-past-last index of the figure holding point i among the
/// first n points: from the move-to at or before it to the next move-to.
struct FigureRange {
    std::int32_t start = 0;
    std::int32_t end = 0;
};
FigureRange FigureAround(const std::uint8_t* kinds, std::int32_t n, std::int32_t i);

}  // namespace pathedit
