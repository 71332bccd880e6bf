// The view of the document in the client area: document and client positions
// each way, zooming about a point, panning, and fitting an outline.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace pathedit {

/// A client position in 64 bits: a document point can map far beyond the 32-bit range.
struct ScreenPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

/// The view's scale: document pixels to client pixels.
inline double Scale(const TView& v) { return ViewScale(v.ZoomStep); }

/// The client pixel a document point's handle is centred on.
ScreenPoint ToScreen(const TView& v, TPoint p);

/// ToScreen saturated to the 32-bit range of client coordinates.
TPoint ClientPixel(const TView& v, TPoint p);

/// The document pixel nearest to the client pixel (x, y), saturated to the 32-bit range.
TPoint ToDocument(const TView& v, std::int32_t x, std::int32_t y);

/// The view at `step` (limited to the zoom range) that keeps the document
/// position under the client pixel (x, y) where it is.
TView ZoomedAbout(const TView& v, std::int32_t step, std::int32_t x, std::int32_t y);

/// The view moved by (dx, dy) client pixels: the picture moves that way.
TView PannedBy(const TView& v, std::int64_t dx, std::int64_t dy);

/// The view at the largest zoom step that shows the document pixels
/// `bounds` (Right and Bottom inside, as a points' bounds) whole inside
/// `area` less `margin` on every side, centred there; the smallest step when
/// none does. The start view for an empty `area`.
TView FitView(const TRect& bounds, const TRect& area, std::int32_t margin);

/// Whether every one of the document pixels `bounds` (Right and Bottom
/// inside) lies inside `area` at view `v`.
bool ShowsWhole(const TView& v, const TRect& bounds, const TRect& area);

/// The client rectangle covering the document box from (left, top) to
/// (right, bottom), every one of those pixels inside, grown by `grow` client
/// pixels on every side; Right and Bottom are outside. Saturated to 32 bits.
TRect ScreenRect(const TView& v, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 std::int64_t grow);

}  // namespace pathedit
