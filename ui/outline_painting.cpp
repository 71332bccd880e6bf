#include "ui/outline_painting.h"

#include <algorithm>
#include <vector>

#include "core/point_roles.h"
#include "platform/pixel_shapes.h"
#include "platform/qt_types.h"

namespace pathedit {

std::int32_t OutlineReach()
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(PenReach({psSolid, kOutlinePenWidth, clBlack}), INT32_MAX));
}

namespace {

/// The lines, rings, frames and highlight of structure view, over the
/// outline: lines first, then the squares of the points on the outline,
/// then the rings and marks.
void paintStructure(TCanvas& Canvas, const EditorState& s, const StructureMarks& marks)
{
    const std::vector<PointInfo> roles = PointRoles(s);
    const auto n = static_cast<std::int32_t>(roles.size());
    DeviceContext& dc = Canvas.Handle();
    std::vector<DevicePixel> at(roles.size());
    const double scale = ViewScale(s.FView.ZoomStep);
    for (std::int32_t i = 0; i < n; ++i)
        at[static_cast<std::size_t>(i)] = {ScreenPixel(s.FPointArray[i].X, scale, s.FView.OffsetX),
                                           ScreenPixel(s.FPointArray[i].Y, scale, s.FView.OffsetY)};
    const QColor line = ToQColor(kControlLine), black = ToQColor(clBlack), highlight = ToQColor(kHighlight);
    // A white edge round each mark keeps it apart from the black stroke it
    // sits on, which is wider than the marks when zoomed in.
    const QColor white = ToQColor(clWhite);
    auto near = [](const QRect& clip, DevicePixel p, int by) {
        return p.x >= clip.left() - by && p.x <= clip.right() + by && p.y >= clip.top() - by && p.y <= clip.bottom() + by;
    };
    DrawPixelShapes(dc, [&](QPainter& painter, const QRect& clip) {
        for (std::int32_t i = 0; i < n; ++i) {
            const PointInfo& r = roles[static_cast<std::size_t>(i)];
            if (!IsControlPoint(r.role)) continue;
            const DevicePixel a = at[static_cast<std::size_t>(i)], b = at[static_cast<std::size_t>(r.anchor)];
            if (std::max(a.x, b.x) < clip.left() || std::min(a.x, b.x) > clip.right() ||
                std::max(a.y, b.y) < clip.top() || std::min(a.y, b.y) > clip.bottom())
                continue;
            DrawPixelLine(painter, clip, a, b, line);
        }
        // The squares of the points on the outline go over the lines.
        for (std::int32_t i = 0; i < n; ++i) {
            const DevicePixel p = at[static_cast<std::size_t>(i)];
            if (IsControlPoint(roles[static_cast<std::size_t>(i)].role) || !near(clip, p, s.FGrabSize + 1)) continue;
            DrawSquareFrame(painter, clip, p, s.FGrabSize + 1, 1, white);
            painter.fillRect(QRect(static_cast<int>(p.x - s.FGrabSize), static_cast<int>(p.y - s.FGrabSize),
                                   2 * s.FGrabSize, 2 * s.FGrabSize) & clip, black);
        }
        for (std::int32_t i = 0; i < n; ++i) {
            const DevicePixel p = at[static_cast<std::size_t>(i)];
            if (!near(clip, p, 6)) continue;
            const PointRole role = roles[static_cast<std::size_t>(i)].role;
            if (IsControlPoint(role)) DrawRing(painter, clip, p, black, &white);
            if (role == PointRole::FigureStart) {
                DrawSquareFrame(painter, clip, p, 6, 1, white);
                DrawSquareFrame(painter, clip, p, 5, 1, black);
            }
        }
        if (marks.highlighted >= 0 && marks.highlighted < n) {
            const DevicePixel p = at[static_cast<std::size_t>(marks.highlighted)];
            if (IsControlPoint(roles[static_cast<std::size_t>(marks.highlighted)].role)) {
                DrawRing(painter, clip, p, highlight, &white);
            } else {
                painter.fillRect(QRect(static_cast<int>(p.x - 3), static_cast<int>(p.y - 3), 6, 6) & clip, highlight);
            }
            DrawSquareFrame(painter, clip, p, 7, 2, highlight);
        }
    });
}

}  // namespace

void PaintOutline(TCanvas& Canvas, const EditorState& s, const StructureMarks* structure)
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
    if (structure) {
        paintStructure(Canvas, s, *structure);
        return;
    }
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
