// Filling the path store with an outline, and the rule that keeps an outline
// within the store's capacity without cutting a figure.
#pragma once

#include <cstdint>

#include "core/editor_state.h"

namespace pathedit {

/// Stores `count` points and kinds as generation does: the count first, then
/// the entries (at most kPointCapacity of them), then the start flag cleared.
/// A count below 1 stores no entries.
void StoreOutline(EditorState& s, std::int32_t count, const TPoint* points,
                  const std::uint8_t* kinds);

/// The largest n <= limit such that the first n of `count` points are whole
/// figures: n is `count` itself or the index of a move-to. Kinds are read only
/// at indices below `count`. Returns 0 when not even the first figure fits.
std::int32_t WholeFiguresWithin(const std::uint8_t* kinds, std::int32_t count,
                                std::int32_t limit);

}  // namespace pathedit
