/*
 * Finds the rectangle a moved point can affect by isolating its figure, walking that figure's
 * segments as painting does, and bounding those that use the point. The bounds are gathered in 64
 * bits, then grown and turned into a client rectangle.
 */
#include "core/point_damage.h"

#include "core/view_transform.h"

#include <algorithm>

#include "core/figure_walk.h"

namespace pathedit {

TRect PointDamage(const EditorState& s, std::int32_t index, TPoint before, TPoint after, std::int32_t reach)
{
    const std::int32_t n = UsablePointCount(s);
    if (index < 0 || index >= n) return {};
    const std::uint8_t* kinds = s.FPointKindArray;
    // The figure holding the point: from the move-to at or before it to the next.
    std::int32_t start = index;
    while (start > 0 && kinds[start] != PT_MOVETO) --start;
    std::int32_t end = index + 1;
    while (end < n && kinds[end] != PT_MOVETO) ++end;

    Bounds b;
    b.add(before);
    b.add(after);
    walkFigure(kinds, start, end, [&](std::int32_t from, std::int32_t first, std::int32_t last) {
        // In M 0, L 1, L 2|close with index 1, segments 0-1 and 1-2 pass, and the closing one from
        // 2 to 0 is skipped.
        if (from != index && (index < first || index > last)) return;
        if (from != index) b.add(s.FPointArray[from]);
        for (std::int32_t i = first; i <= last; ++i) {
            if (i != index) b.add(s.FPointArray[i]);
        }
    });

    const std::int64_t grow = std::max({std::int64_t{reach}, std::int64_t{s.FGrabSize}, std::int64_t{0}});
    // The extra 1 is there because right and bottom edges are exclusive: x from 0 to 20 grown by 4
    // gives -4 to 25.
    if (s.FView == TView{})
        return {saturate(b.left - grow), saturate(b.top - grow), saturate(b.right + grow + 1),
                saturate(b.bottom + grow + 1)};
    return ScreenRect(s.FView, b.left, b.top, b.right, b.bottom, grow);
}

}  // namespace pathedit
