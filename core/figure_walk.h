// How painting replays one figure of the store as segments and curves, and
// the 64-bit bounds that the damage of a drag gathers along that walk.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/types.h"

namespace pathedit {

constexpr std::uint8_t baseKind(std::uint8_t kind) { return kind & ~PT_CLOSEFIGURE; }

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

/// Bounds of points in 64 bits, so growing them cannot wrap.
struct Bounds {
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = std::numeric_limits<std::int64_t>::max();
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = std::numeric_limits<std::int64_t>::min();

    void add(TPoint p) { add(p.X, p.Y); }
    void add(std::int64_t x, std::int64_t y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    bool empty() const { return left > right; }
};

inline std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace pathedit
