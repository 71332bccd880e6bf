// Figures gathered into groups that fill disjoint pixels: the window paints
// each group as one path, and the SVG writer never splits a group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace pathedit {

/// A figure's points' bounds, edges included.
struct FigureBox {
    std::int32_t left, top, right, bottom;
};

/// The bounds of points[start .. end-1] (end > start); a plain loop the
/// compiler vectorizes, as every repaint reads every point through it.
inline FigureBox BoxOfPoints(const TPoint* points, std::int32_t start, std::int32_t end)
{
    std::int32_t minX = points[start].X, maxX = minX, minY = points[start].Y, maxY = minY;
    for (std::int32_t i = start + 1; i < end; ++i) {
        minX = points[i].X < minX ? points[i].X : minX;
        maxX = points[i].X > maxX ? points[i].X : maxX;
        minY = points[i].Y < minY ? points[i].Y : minY;
        maxY = points[i].Y > maxY ? points[i].Y : maxY;
    }
    return {minX, minY, maxX, maxY};
}

/// The group of each box: boxes that, a pixel more on every side for the
/// rasterizer's rounding, overlap (touching is not overlapping), directly or
/// through others, share one; groups are numbered 0, 1, ... in the order of
/// their first boxes. A figure changes the odd-even count only inside its box,
/// so groups fill disjoint pixels, each as it does in the whole, and strokes
/// up to two pixels wide of one group never reach another's fill.
/// O(n log n) for boxes spread over a page, as a page of text is.
std::vector<std::size_t> OverlapGroups(const std::vector<FigureBox>& boxes);

/// A box in pixels, not necessarily whole ones, already grown as the caller wants.
struct GroupBox {
    double left, top, right, bottom;
};

/// The same for boxes as they come, grown by nothing more: the kept paths
/// group figures by their boxes at a view's scale.
std::vector<std::size_t> OverlapGroups(const std::vector<GroupBox>& boxes);

/// The figures of a well-formed run of entries: [start, end) of each, a
/// figure running from its move-to to the next, with its points' bounds.
struct FigureSpan {
    std::int32_t start, end;
    FigureBox box;
};
std::vector<FigureSpan> FigureSpans(const TPoint* points, const std::uint8_t* kinds, std::int32_t count);

}  // namespace pathedit
