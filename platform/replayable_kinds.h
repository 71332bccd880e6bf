// The rule PolyDraw holds point kinds to, in one place for painting and for the
// geometry that reads the same arrays; plain C++, so both layers can use it.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace pathedit {

/// Whether `count` points of these kinds can be replayed: at least one point,
/// a move-to first, only known kinds, Bézier points in whole runs of three with
/// the close flag allowed only on a run's last point, no close flag on a move-to.
/// Reads kinds[0 .. count-1] only.
inline bool IsReplayable(const std::uint8_t* kinds, std::int32_t count)
{
    if (count < 1 || kinds[0] != PT_MOVETO) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        switch (kinds[i]) {
        case PT_MOVETO:
        case PT_LINETO:
        case PT_LINETO | PT_CLOSEFIGURE:
            break;
        case PT_BEZIERTO:
            // Two control points carry no close flag; the end point may.
            if (count - i < 3 || kinds[i + 1] != PT_BEZIERTO || (kinds[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return false;
            i += 2;
            break;
        default:  // unknown kinds, a closed move-to, a close flag inside a run
            return false;
        }
    }
    return true;
}

}  // namespace pathedit
