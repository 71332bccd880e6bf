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
    for (std::int32_t i = 0; i < n; ++i) Canvas.FillRect(InflatedRect(s.FPointArray[i], s.FGrabSize));
}

}  // namespace pathedit
