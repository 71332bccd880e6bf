// Edits of the outline's points: deleting them, inserting them, lines into
// curves and back, and smoothing. Each is a free function from the store and
// the selection to a new store and selection (StoreEdit); none changes the
// store it reads. An empty window, or a store IsValidStore refuses, is no edit.
#pragma once

#include "core/curve_geometry.h"
#include "core/editor_state.h"
#include "core/segment_picking.h"
#include "core/selection.h"
#include "core/store_edit.h"

namespace pathedit {

/// Takes out the selected points. A point on the outline goes with its two
/// segments joined into one: where the joined segments hold a curve and
/// `keepShape`, a curve fitted to their shape; else a line. A selected control
/// point of a segment that stays goes onto its own end of the segment, so that
/// the curve leans on the other; with both selected the segment becomes a
/// line. A figure left with fewer than two points on the outline goes; a
/// closed figure whose start goes starts at its next point that stays. Nothing
/// is selected afterwards.
StoreEdit DeletePoints(const EditorState& s, const Selection& sel, bool keepShape, CurveGeometry& geometry);

/// Puts a point on the outline at `hit`: a line split in two there, a curve
/// split exactly there, all points rounded to whole pixels. The new point
/// alone is selected afterwards. Unchanged where the point would round onto
/// an end of the segment, or `hit` names no segment.
StoreEdit InsertPoint(const EditorState& s, const Selection& sel, const SegmentHit& hit, CurveGeometry& geometry);

/// Splits each selected segment (both its ends selected) at its middle (t =
/// 0.5 on a curve), adding the new points to the selection; segments too short
/// to hold a point between their ends are left whole.
StoreEdit InsertMidpoints(const EditorState& s, const Selection& sel, CurveGeometry& geometry);

/// Each selected curve becomes the line between its ends.
StoreEdit MakeLines(const EditorState& s, const Selection& sel);

/// Each selected line of some length becomes a curve with its control points
/// at a third and two thirds of the way, rounded to whole pixels.
StoreEdit MakeCurves(const EditorState& s, const Selection& sel);

/// Smooths each selected point on the outline: its two control points go onto
/// one line through it, each keeping its distance from the point. Beside a
/// line, the curve's control point goes onto the line's direction. Rounded to
/// whole pixels.
StoreEdit SmoothPoints(const EditorState& s, const Selection& sel);

}  // namespace pathedit
