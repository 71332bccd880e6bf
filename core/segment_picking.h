// Which segment of the outline a press is on: the line or curve nearest the
// press, within a reach, found through the curve geometry.
#pragma once

#include <cstdint>
#include <optional>

#include "core/curve_geometry.h"
#include "core/editor_state.h"

namespace pathedit {

/// A place on one segment of the store.
struct SegmentHit {
    std::int32_t figure = 0;   ///< store index of the figure's move-to
    std::int32_t segment = 0;  ///< the segment's place in the figure (FigureModel's links)
    double t = 0;              ///< 0 at the segment's start to 1 at its end
    double distance = 0;       ///< from the press, in pixels
};

/// The segment nearest `press` that passes closer than `reach` pixels, and
/// the nearest place on it; the first of equally near ones. Segments are
/// those of the figures' points, and a closed figure's line back to its
/// start; an open figure's start and end are not joined. Nothing for a store
/// that IsValidStore refuses. Only segments whose points' bounds come within
/// reach are measured.
std::optional<SegmentHit> NearestSegment(const EditorState& s, TPoint press, double reach,
                                         CurveGeometry& geometry);

}  // namespace pathedit
