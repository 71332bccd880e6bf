/*
 * Tests a press against the square around stored points, either one given point or each in index
 * order until one holds it. At the start view stored coordinates are compared directly; under
 * another view ToScreen places the point first, while the square's size stays unscaled.
 */
#include "core/picking.h"

#include "core/view_transform.h"

namespace pathedit {

bool PressHits(const EditorState& s, std::int32_t i, TPoint press)
{
    if (s.FView == TView{}) return InHitSquare(s.FPointArray[i], s.FGrabSize, press);
    // The test below is half-open: a grab size of 3 gives a reach of 4 and accepts offsets -4 to
    // 3.
    const std::int64_t reach = std::int64_t{s.FGrabSize} + 1;
    const ScreenPoint p = ToScreen(s.FView, s.FPointArray[i]);
    const std::int64_t dx = press.X - p.X, dy = press.Y - p.Y;
    return -reach <= dx && dx < reach && -reach <= dy && dy < reach;
}

std::int32_t PickPoint(const EditorState& s, TPoint press)
{
    const std::int32_t n = UsablePointCount(s);
    if (s.FView == TView{}) {
        for (std::int32_t i = 0; i < n; ++i) {
            if (InHitSquare(s.FPointArray[i], s.FGrabSize, press)) return i;
        }
        return -1;
    }
    // Hit squares keep their size on screen: each point is tested where the view puts it.
    const std::int64_t reach = std::int64_t{s.FGrabSize} + 1;
    for (std::int32_t i = 0; i < n; ++i) {
        const ScreenPoint p = ToScreen(s.FView, s.FPointArray[i]);
        const std::int64_t dx = press.X - p.X, dy = press.Y - p.Y;
        if (-reach <= dx && dx < reach && -reach <= dy && dy < reach) return i;
    }
    return -1;
}

}  // namespace pathedit
