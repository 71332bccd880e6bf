#include "core/point_damage.h"

#include "core/view_transform.h"

#include <algorithm>
#include <limits>

namespace pathedit {
namespace {

constexpr std::uint8_t baseKind(std::uint8_t kind) { return kind & ~PT_CLOSEFIGURE; }

/// Bounds of points in 64 bits, so growing them cannot wrap.
struct Bounds {
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = std::numeric_limits<std::int64_t>::max();
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = std::numeric_limits<std::int64_t>::min();

    void add(TPoint p)
    {
        left = std::min<std::int64_t>(left, p.X);
        top = std::min<std::int64_t>(top, p.Y);
        right = std::max<std::int64_t>(right, p.X);
        bottom = std::max<std::int64_t>(bottom, p.Y);
    }
};

std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// Walks the figure [start, end) as painting replays it, calling
/// `element(from, first, last)` for each segment or curve: it runs from point
/// `from` through points first .. last, and a closing segment is
/// (figure's last point, start, start). A Bézier run cut short by the figure's
/// end is taken as far as it goes; such data is never drawn, but is walked safely.
template <class Element>
void walkFigure(const std::uint8_t* kinds, std::int32_t start, std::int32_t end, Element&& element)
{
    std::int32_t current = start;
    bool closed = false;
    while (current + 1 < end) {
        const std::int32_t first = current + 1;
        const std::int32_t last = baseKind(kinds[first]) == PT_BEZIERTO ? std::min(first + 2, end - 1) : first;
        // After a close, the next line or curve starts again from the move-to.
        element(closed ? start : current, first, last);
        current = last;
        closed = (kinds[current] & PT_CLOSEFIGURE) != 0;
        if (closed) element(current, start, start);
    }
    if (!closed) element(current, start, start);  // painting closes what is left open
}

}  // namespace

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
        if (from != index && (index < first || index > last)) return;
        if (from != index) b.add(s.FPointArray[from]);
        for (std::int32_t i = first; i <= last; ++i) {
            if (i != index) b.add(s.FPointArray[i]);
        }
    });

    const std::int64_t grow = std::max({std::int64_t{reach}, std::int64_t{s.FGrabSize}, std::int64_t{0}});
    if (s.FView == TView{})
        return {saturate(b.left - grow), saturate(b.top - grow), saturate(b.right + grow + 1),
                saturate(b.bottom + grow + 1)};
    return ScreenRect(s.FView, b.left, b.top, b.right, b.bottom, grow);
}

}  // namespace pathedit
