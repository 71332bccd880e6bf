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

/// The group of each box: boxes that, a pixel more on every side for the
/// rasterizer's rounding, overlap (touching is not overlapping), directly or
/// through others, share one; groups are numbered 0, 1, ... in the order of
/// their first boxes. A figure changes the odd-even count only inside its box,
/// so groups fill disjoint pixels, each as it does in the whole, and strokes
/// up to two pixels wide of one group never reach another's fill.
/// O(n log n) for boxes spread over a page, as a page of text is.
std::vector<std::size_t> OverlapGroups(const std::vector<FigureBox>& boxes);

/// The figures of a well-formed run of entries: [start, end) of each, a
/// figure running from its move-to to the next, with its points' bounds.
struct FigureSpan {
    std::int32_t start, end;
    FigureBox box;
};
std::vector<FigureSpan> FigureSpans(const TPoint* points, const std::uint8_t* kinds, std::int32_t count);

}  // namespace pathedit
