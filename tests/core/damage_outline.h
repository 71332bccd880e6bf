// The small outline the damage tests move points of: a closed figure with a
// curve and a line after its close, an open one, and a lone move-to.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace pathedit::test {

//  figure A, closed, then a line that starts again from its move-to:
//    0 M (10,10) ---- 1 L (50,10)
//                         \ 2 B (60,20)   1 .. 4: one curve, the close flag on 4
//                         / 3 B (60,40)   draws 4 -> 0
//          4 B|close (50,50)
//    5 L (30,70), 6 L|close (20,60): after the close, 0 -> 5 -> 6 -> 0
//  figure B, left open, which painting closes 9 -> 7:
//    7 M (200,200) -- 8 L (220,200) -- 9 L (210,230)
//  figure C: 10 M (400,400), a lone move-to
inline constexpr TPoint kPoints[] = {{10, 10}, {50, 10},   {60, 20},   {60, 40},   {50, 50},  {30, 70},
                                     {20, 60}, {200, 200}, {220, 200}, {210, 230}, {400, 400}};
inline constexpr std::uint8_t kKinds[] = {
    PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
    PT_MOVETO, PT_LINETO, PT_LINETO,   PT_MOVETO};
inline constexpr std::int32_t kCount = 11;

}  // namespace pathedit::test
