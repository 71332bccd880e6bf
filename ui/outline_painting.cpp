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
    // Every point's square, in device pixels where the view puts the point;
    // the context passes over those that miss the area being painted.
    FillHandles(Canvas.Handle(), s.FPointArray, n, s.FGrabSize, {bsSolid, clBlack});
}

std::int32_t OutlineReachInView(const TView& view)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        PenReachInView({psSolid, kOutlinePenWidth, clBlack}, ViewScale(view.ZoomStep)), INT32_MAX));
}

}  // namespace pathedit
