// The outline of what a document shows, from its shapes as drawn: shapes
// whose boxes overlap united into their common outline (each filled by its
// own rule, strokes as their outlines), curves kept; the rest as drawn.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "geometry/boolean.h"
#include "platform/types.h"
#include "svg/svg_recording.h"

namespace pathedit {

struct Silhouette {
    std::vector<TPoint> points;       ///< store form, whole pixels: whole figures up to past `keep`
    std::vector<std::uint8_t> kinds;
    std::int64_t beyond = 0;          ///< points made after those kept, counted only
    int united = 0;   ///< shapes united with others
    int stroked = 0;  ///< strokes turned into outlines
    bool cancelled = false;
    QString error;    ///< one sentence for the user, translated; empty when made
};

/// The silhouette of `d`. `asDrawn`: every fill as it is, in order, nothing
/// united (a document of ours). Otherwise groups of shapes whose boxes
/// overlap (OverlapGroups) go through geometry::Unite unless the group is
/// one shape that fills the same by either rule: a fill by the odd-even
/// rule, a clip's result, or convex figures apart from one another.
/// Shapes come out in the order of each group's first shape. Points are kept
/// until there are more than `keep`, the figure that passes it whole; the
/// rest are counted.
Silhouette MakeSilhouette(const Drawing& d, bool asDrawn, std::size_t keep, const geometry::Progress& progress = {});

}  // namespace pathedit
