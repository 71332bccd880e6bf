#include "geometry/overlap_removal.h"

namespace pathedit::geometry {

Figures FiguresOfStore(const EditorState& s, const std::vector<FigureRange>& spans)
{
    Figures all;
    for (const FigureRange& f : spans) {
        const Figures one = FromStore(s.FPointArray + f.start, s.FPointKindArray + f.start, f.end - f.start);
        all.points.insert(all.points.end(), one.points.begin(), one.points.end());
        all.kinds.insert(all.kinds.end(), one.kinds.begin(), one.kinds.end());
    }
    return all;
}

RemovedOverlaps RemoveOverlaps(const Figures& figures, const Progress& progress)
{
    RemovedOverlaps out;
    BooleanResult united = Unite({Region{figures, FillRule::NonZero}}, progress);
    out.status = united.status;
    out.why = std::move(united.why);
    if (united.status == BooleanStatus::Done) ToStore(united.figures, out.points, out.kinds);
    return out;
}

}  // namespace pathedit::geometry
