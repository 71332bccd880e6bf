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
    for (std::int32_t i = 0; i < n; ++i) {
        const TPoint p = s.FPointArray[i];
        if (p.X > left && p.X < right && p.Y > top && p.Y < bottom) Canvas.FillRect(InflatedRect(p, s.FGrabSize));
    }
}

}  // namespace pathedit
