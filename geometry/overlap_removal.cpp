/*
 * Gets the outline from a union of one nonzero region, passing its status and reason on.
 */
#include "geometry/overlap_removal.h"

namespace pathedit::geometry {

RemovedOverlaps RemoveOverlaps(const Figures& figures, const Progress& progress)
{
    RemovedOverlaps out;
    BooleanResult united = Unite({Region{figures, FillRule::NonZero}}, progress);
    out.status = united.status;
    out.why = std::move(united.why);
    // Short of Done, points and kinds stay empty.
    if (united.status == BooleanStatus::Done) ToStore(united.figures, out.points, out.kinds);
    return out;
}

}  // namespace pathedit::geometry
