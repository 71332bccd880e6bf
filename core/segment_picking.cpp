/*
 * Finds the segment under a press by going through the figures in store order and keeping the
 * nearest place measured so far. A cheap test against the box of the segment's points comes first,
 * so that the curve geometry measures just those that could lie within reach.
 */
#include "core/segment_picking.h"

#include <algorithm>

#include "core/outline_figures.h"
#include "core/store_edit.h"

namespace pathedit {

std::optional<SegmentHit> NearestSegment(const EditorState& s, TPoint press, double reach,
                                         CurveGeometry& geometry)
{
    // The reach test is written as a negation so that NaN is refused as well as zero and below.
    if (s.FStartFlag || !IsValidStore(s) || !(reach > 0)) return std::nullopt;
    std::optional<SegmentHit> best;
    const double x = press.X, y = press.Y;
    ForEachFigure(s, [&](std::int32_t start, std::int32_t end) {
        const FigureModel m = ReadFigure(s, start, end);
        for (std::size_t i = 0; i < m.links.size(); ++i) {
            const SegmentPoints p = PointsOf(s, m, i);
            // A curve lies within the bounds of its four points.
            double left = p.p[0].X, right = left, top = p.p[0].Y, bottom = top;
            for (const TPoint q : p.p) {
                left = std::min<double>(left, q.X);
                right = std::max<double>(right, q.X);
                top = std::min<double>(top, q.Y);
                bottom = std::max<double>(bottom, q.Y);
            }
            if (x < left - reach || x > right + reach || y < top - reach || y > bottom + reach) continue;
            SegmentShape shape;
            shape.curve = p.curve;
            std::copy(std::begin(p.p), std::end(p.p), shape.p);
            const NearestPlace at = geometry.nearest(shape, x, y);
            // Both comparisons are strict: a place exactly at `reach` misses, and a later segment
            // at the same distance doesn't replace the first.
            if (!(at.distance < reach) || (best && !(at.distance < best->distance))) continue;
            best = SegmentHit{start, static_cast<std::int32_t>(i), at.t, at.distance};
        }
    });
    return best;
}

}  // namespace pathedit
