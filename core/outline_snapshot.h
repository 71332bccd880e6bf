// A copy of the stored outline, as an undo step keeps it: the points and
// kinds in use, the count as it was stored and whether an outline existed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/editor_state.h"

namespace pathedit {

struct OutlineSnapshot {
    std::vector<TPoint> points;        ///< the usable entries only
    std::vector<std::uint8_t> kinds;   ///< one per point
    std::int32_t count = 0;            ///< FPointCount as stored, negative included
    bool startFlag = true;             ///< no outline had been generated yet
};

/// The store's outline now.
OutlineSnapshot TakeSnapshot(const EditorState& s);

/// Puts the outline back exactly: count, points, kinds and start flag. Entries
/// past the snapshot's points are left as they are, unused.
void RestoreSnapshot(EditorState& s, const OutlineSnapshot& snapshot);

/// Whether the store holds exactly this outline.
bool HoldsSnapshot(const EditorState& s, const OutlineSnapshot& snapshot);

/// Heap bytes the snapshot holds.
std::size_t SnapshotBytes(const OutlineSnapshot& snapshot);

}  // namespace pathedit
