/*
 * Tests hit squares in index order, so where squares overlap the lowest index is picked.
 */
#include "core/picking.h"

namespace pathedit {

std::int32_t PickPoint(const EditorState& s, TPoint press)
{
    const std::int32_t n = UsablePointCount(s);
    for (std::int32_t i = 0; i < n; ++i) {
        if (InHitSquare(s.FPointArray[i], s.FGrabSize, press)) return i;
    }
    return -1;
}

}  // namespace pathedit
