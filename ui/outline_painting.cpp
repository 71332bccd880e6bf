#include "ui/outline_painting.h"

#include <algorithm>

namespace pathedit {

std::int32_t OutlineReach()
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(PenReach({psSolid, kOutlinePenWidth, clBlack}), INT32_MAX));
}

void PaintOutline(TCanvas& Canvas, const EditorState& s)
{
    if (s.FStartFlag) return;
    const std::int32_t n = UsablePointCount(s);
    SetViewTransform(Canvas.Handle(), s.FView);
    BeginPath(Canvas.Handle());
    PolyDraw(Canvas.Handle(), s.FPointArray, s.FPointKindArray, n);
    EndPath(Canvas.Handle());
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = kOutlineFill;
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Width = kOutlinePenWidth;
    StrokeAndFillPath(Canvas.Handle());
    if (!s.FIsEdit) return;
    Canvas.Brush.Color = clBlack;
    // A square that misses the area being painted would draw nothing there;
    // passing it over here keeps a drag step's repaint of a small area from
    // costing a call per point of a full store.
    // The square Xi - grab .. Xi + grab - 1 meets the area's columns when Xi
    // lies strictly between their ends grown by the grab; rows alike.
    const TRect area = Canvas.ClipRect();
    const std::int64_t grab = s.FGrabSize;
    const std::int64_t left = area.Left - grab, right = area.Right + grab;
    const std::int64_t top = area.Top - grab, bottom = area.Bottom + grab;
    if (s.FView == TView{}) {
        for (std::int32_t i = 0; i < n; ++i) {
            const TPoint p = s.FPointArray[i];
            if (p.X > left && p.X < right && p.Y > top && p.Y < bottom) Canvas.FillRect(InflatedRect(p, s.FGrabSize));
        }
        return;
    }
    // Handles keep their size on screen, centred where the view puts each
    // point. The document pixels that can land near the area first, as four
    // comparisons, then the exact place of those.
    const TView& v = s.FView;
    const double scale = ViewScale(v.ZoomStep);
    const double docLeft = (static_cast<double>(left - v.OffsetX) - 1) / scale - 1;
    const double docRight = (static_cast<double>(right - v.OffsetX) + 1) / scale + 1;
    const double docTop = (static_cast<double>(top - v.OffsetY) - 1) / scale - 1;
    const double docBottom = (static_cast<double>(bottom - v.OffsetY) + 1) / scale + 1;
    DeviceContext& dc = Canvas.Handle();
    for (std::int32_t i = 0; i < n; ++i) {
        const TPoint p = s.FPointArray[i];
        if (p.X < docLeft || p.X > docRight || p.Y < docTop || p.Y > docBottom) continue;
        const TPoint d = LPtoDP(dc, p);
        if (d.X > left && d.X < right && d.Y > top && d.Y < bottom) Canvas.FillRect(InflatedRect(d, s.FGrabSize));
    }
}

std::int32_t OutlineReachInView(const TView& view)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        PenReachInView({psSolid, kOutlinePenWidth, clBlack}, ViewScale(view.ZoomStep)), INT32_MAX));
}

}  // namespace pathedit
