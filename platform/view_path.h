// Path data turned into a Qt path for drawing into a view, with the parts
// that cannot reach the view simplified, so that drawing costs what the view
// shows and not what the coordinates span.
#pragma once

#include <QPainterPath>
#include <QRect>

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace pathedit {

/// Appends replayable data to `path` as AppendToPainterPath does (`closeAll`
/// closes open figures too), but against `view` grown by `margin` on every
/// side, the near area:
///   - a figure whose points all lie beyond one side of the near area is left out;
///   - consecutive lines and curves beyond one same side become one line;
///   - a curve larger than Qt flattens cheaply is split until its pieces are
///     small or beyond a side;
///   - lines are cut where they leave a square of 2^21 pixels around the
///     origin, which holds any view, and run along its edges out there.
/// Each of these changes shapes only beyond a side of the near area, by closed
/// loops that lie there, so no winding number inside it changes: fills by
/// either rule and strokes narrower than the margin draw the same pixels.
/// Curves go as AppendCurve has them. What is written near the view does not
/// depend on the view: drawn against a part of it, under a clip to that part,
/// the path gives there the pixels it gives when drawn against the whole.
/// (Qt would cut lines past its fixed-point range itself, but against the area
/// being painted, which is why they are cut here.)
void AppendForView(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                   std::int32_t count, bool closeAll, const QRect& view, std::int64_t margin);

/// The same figures, simplified the same way, each as an odd-even path of its
/// own, in order: appended one after another they make AppendForView's path.
std::vector<QPainterPath> FiguresForView(const TPoint* points, const std::uint8_t* kinds, std::int32_t count,
                                         bool closeAll, const QRect& view, std::int64_t margin);

/// The same figures, simplified the same way, gathered into odd-even paths
/// that fill the same pixels one by one as the figures do together: one path
/// per group of figures whose boxes (their points' bounds, a pixel more on
/// every side) overlap, directly or through others, figures in their order. A
/// figure changes the odd-even count only inside its box, so groups fill
/// disjoint pixels, each as it does in the whole; a group's stroke is its
/// figures' strokes together. Qt's scan converter takes a few figures side by
/// side on a scanline much faster than many, and each group is built once,
/// for its fill and its stroke.
std::vector<QPainterPath> FigureGroupsForView(const TPoint* points, const std::uint8_t* kinds, std::int32_t count,
                                              bool closeAll, const QRect& view, std::int64_t margin);

/// Figures of replayable data written as AppendForView writes them, but with
/// every point at its ScaledCoordinate for a view at `scale`, simplified
/// against `near` (scaled coordinates, the near area of the client less the
/// view's offset), and lines cut at the square of 2^21 around `boxCentre`,
/// where the client's origin lies in scaled coordinates.
void AppendScaledForView(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds, std::int32_t count,
                         bool closeAll, double scale, const QRectF& near, QPointF boxCentre);

}  // namespace pathedit
