// Filling the path store with an outline, and the rule that keeps an outline
// within the store's capacity without cutting a figure.
#pragma once

#include <cstdint>
#include <vector>

#include "core/editor_state.h"

namespace pathedit {

/// The largest n <= limit such that the first n of `count` points are whole
/// figures: n is `count` itself or the index of a move-to. Kinds are read only
/// at indices below `count`. Returns 0 when not even the first figure fits.
std::int32_t WholeFiguresWithin(const std::uint8_t* kinds, std::int32_t count,
                                std::int32_t limit);

/// Stores `count` points and kinds as generation does: the count first, then
/// the entries, then the start flag cleared. A count below 1 stores no entries
/// and stays as it is. An outline longer than the arrays keeps the whole
/// figures that fit, and FPointCount says how many points that is; kinds are
/// then read up to index kPointCapacity, points below it.
void StoreOutline(EditorState& s, std::int32_t count, const TPoint* points,
                  const std::uint8_t* kinds);

/// Stores a recorded path as generation retrieves it: `count` is what the
/// count query returned, and `fetch(points, kinds, n)` copies the first n
/// points and kinds of the path. A path that fits is fetched straight into the
/// store; a longer one is fetched whole and stored as StoreOutline does.
template <class Fetch>
void StoreRecordedPath(EditorState& s, std::int32_t count, Fetch&& fetch)
{
    if (count <= kPointCapacity) {
        s.FPointCount = count;
        fetch(s.FPointArray, s.FPointKindArray, count);
        s.FStartFlag = false;
        return;
    }
    std::vector<TPoint> points(static_cast<std::size_t>(count));
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(count));
    fetch(points.data(), kinds.data(), count);
    StoreOutline(s, count, points.data(), kinds.data());
}

}  // namespace pathedit
