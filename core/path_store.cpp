/*
 * Copies an outline into the store, first cutting one that is too long where a figure ends.
 */
#include "core/path_store.h"

#include <algorithm>

namespace pathedit {

std::int32_t WholeFiguresWithin(const std::uint8_t* kinds, std::int32_t count,
                                std::int32_t limit)
{
    if (count <= limit) return std::max(count, std::int32_t{0});
    // kinds[n] is the first point left out, so the cut is good when it is a move-to: with move-tos
    // at 0, 4 and 9, 12 points and a limit of 7, n stops at 4.
    for (std::int32_t n = std::max(limit, std::int32_t{0}); n > 0; --n) {
        if ((kinds[n] & ~PT_CLOSEFIGURE) == PT_MOVETO) return n;
    }
    return 0;
}

void StoreOutline(EditorState& s, std::int32_t count, const TPoint* points,
                  const std::uint8_t* kinds)
{
    s.FPointCount = count > kPointCapacity ? WholeFiguresWithin(kinds, count, kPointCapacity) : count;
    const std::int32_t n = UsablePointCount(s);
    std::copy_n(points, n, s.FPointArray);
    std::copy_n(kinds, n, s.FPointKindArray);
    s.FStartFlag = false;
}

}  // namespace pathedit
