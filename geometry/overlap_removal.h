// Remove Overlaps: figures of the store made into the outline of their union
// under the nonzero rule, curves kept as curves, in whole pixels again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/boolean.h"
#include "geometry/figures.h"
#include "geometry/store_figures.h"

namespace pathedit::geometry {

struct RemovedOverlaps {
    BooleanStatus status = BooleanStatus::Failed;
    std::vector<TPoint> points;        ///< the union's figures in store form, when Done
    std::vector<std::uint8_t> kinds;
    std::string why;                   ///< when Failed
};

/// The outline of what `figures` fill together under the nonzero rule, as
/// figures that neither cross nor overlap, so that the odd-even fill the
/// window paints is that region too; counters (figures winding the other way
/// inside) stay holes. Pure work, for any thread; `progress` as for Unite.
RemovedOverlaps RemoveOverlaps(const Figures& figures, const Progress& progress = {});

}  // namespace pathedit::geometry
