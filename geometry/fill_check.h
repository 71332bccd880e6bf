// The check a union or an intersection passes before it is given out: along
// lines across the page, what the inputs fill against what the result fills,
// counted by bisection, away from the edges. Internal to geometry/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/arrangement.h"

namespace pathedit::geometry {

/// What a result must fill, from how many operands of each side fill a point.
enum class Combine : std::uint8_t {
    Any,   ///< a union: any operand
    Both,  ///< an intersection: an operand of each side
};

/// Whether `result` fills, by the odd-even rule and by the nonzero rule alike,
/// what `operands` filled together by `combine`, along each horizontal line at
/// the heights `lines` (those within `gap` of an end of a segment, or
/// touching a curve, are passed over), on every stretch longer than `gap`
/// between two crossings. False with the reason when a stretch disagrees.
bool CheckFills(const std::vector<Operand>& operands, Combine combine, const Figures& result,
                const std::vector<double>& lines, double gap, std::string& why, WorkProgress& work, double done,
                double share);

}  // namespace pathedit::geometry
