#include "ui/selection_painting.h"

#include <QPen>

#include <algorithm>

#include "core/selection_damage.h"

namespace pathedit {

void PaintSelection(TCanvas& Canvas, const EditorState& s, const Selection& sel, bool markPressPick)
{
    if (s.FStartFlag || !s.FIsEdit || sel.indices.empty() || (sel.byPress && !markPressPick)) return;
    const std::int32_t n = UsablePointCount(s);
    const std::int32_t ring = SelectedHandleReach(s.FGrabSize);
    // As with the plain handles, squares that miss the area being painted are
    // passed over: a drag step repaints a small part of a full selection.
    const TRect area = Canvas.ClipRect();
    const std::int64_t reach = std::max(ring, std::int32_t{0});
    const std::int64_t left = area.Left - reach, right = area.Right + reach;
    const std::int64_t top = area.Top - reach, bottom = area.Bottom + reach;
    // Where the view puts each point: handles keep their size on screen.
    DeviceContext& dc = Canvas.Handle();
    auto each = [&](auto&& draw) {
        for (const std::int32_t i : sel.indices) {
            if (i >= n) break;
            const TPoint p = LPtoDP(dc, s.FPointArray[i]);
            if (p.X > left && p.X < right && p.Y > top && p.Y < bottom) draw(p);
        }
    };
    // One colour at a time, so the device context draws each in one batch.
    Canvas.Brush.Color = clBlack;
    each([&](TPoint p) { Canvas.FillRect(InflatedRect(p, ring)); });
    Canvas.Brush.Color = kSelectedHandleCore;
    each([&](TPoint p) { Canvas.FillRect(InflatedRect(p, s.FGrabSize)); });
    Canvas.Brush.Color = clBlack;
}

void PaintBand(QPainter& painter, TPoint a, TPoint b)
{
    if (a == b) return;
    const int l = std::min(a.X, b.X), t = std::min(a.Y, b.Y);
    const int r = std::max(a.X, b.X), btm = std::max(a.Y, b.Y);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen on whole pixels covers the columns l .. r and rows t .. btm.
    const QRect outline(l, t, r - l, btm - t);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(outline);
    QPen dashes(Qt::black, 0, Qt::CustomDashLine);
    dashes.setDashPattern({4, 4});
    painter.setPen(dashes);
    painter.drawRect(outline);
    painter.restore();
}

}  // namespace pathedit
