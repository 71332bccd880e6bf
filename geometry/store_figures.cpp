/*
 * Converts each span on its own and appends the results to one set of figures.
 */
#include "geometry/store_figures.h"

namespace pathedit::geometry {

Figures FiguresOfStore(const EditorState& s, const std::vector<FigureRange>& spans)
{
    Figures all;
    for (const FigureRange& f : spans) {
        // The end is exclusive: a span from 4 to 7 gives a count of 3.
        const Figures one = FromStore(s.FPointArray + f.start, s.FPointKindArray + f.start, f.end - f.start);
        all.points.insert(all.points.end(), one.points.begin(), one.points.end());
        all.kinds.insert(all.kinds.end(), one.kinds.begin(), one.kinds.end());
    }
    return all;
}

}  // namespace pathedit::geometry
