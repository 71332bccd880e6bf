/*
 * Computes the rectangles to repaint when selected points have moved, when the selection has
 * changed, or along the band's edges. For the first two, document points are gathered into bounds
 * and then turned into client rectangles, through ScreenRect unless the view is the default one.
 * Rectangles leave out their right and bottom edges, and sums are made in 64 bits and saturated so
 * that points near the 32-bit limits don't wrap round.
 */
#include "core/selection_damage.h"

#include <algorithm>

#include "core/figure_walk.h"
#include "core/view_transform.h"

namespace pathedit {
namespace {

/// The bounds where the view shows them, grown by `grow` client pixels.
TRect grown(const TView& view, const Bounds& b, std::int64_t grow)
{
    if (b.empty()) return {};
    if (view != TView{}) return ScreenRect(view, b.left, b.top, b.right, b.bottom, grow);
    // The extra 1 makes up for the exclusive right and bottom: bounds 10 .. 20 grown by 3 give 7
    // .. 24, which covers pixels 7 to 23.
    return {saturate(b.left - grow), saturate(b.top - grow), saturate(b.right + grow + 1), saturate(b.bottom + grow + 1)};
}

bool meet(const TRect& a, const TRect& b)
{
    // Strict, as the far edges are exclusive: 0 .. 10 and 10 .. 20 share no pixel and don't meet.
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRect joined(const TRect& a, const TRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

/// Keeps at most kMaxDamageRects, else the bounds of all.
void capRects(std::vector<TRect>& rects)
{
    if (rects.size() <= kMaxDamageRects) return;
    TRect all = rects.front();
    for (const TRect& r : rects) all = joined(all, r);
    rects.assign(1, all);
}

}  // namespace

std::vector<TRect> SelectionMoveDamage(const EditorState& s, const Selection& sel, std::int64_t dx, std::int64_t dy,
                                       std::int32_t reach)
{
    std::vector<TRect> rects;
    const std::int32_t n = UsablePointCount(s);
    const std::uint8_t* kinds = s.FPointKindArray;
    const std::int64_t grow = std::max({std::int64_t{reach}, std::int64_t{SelectedHandleReach(s.FGrabSize)},
                                        std::int64_t{0}});
    std::int32_t figureEnd = 0;  // the figures before this one are done
    for (const std::int32_t index : sel.indices) {
        if (index >= n) break;
        // A further selected point of a figure already measured; its segments were covered by the
        // walk for the first one.
        if (index < figureEnd) continue;
        const FigureRange f = FigureAround(kinds, n, index);
        figureEnd = f.end;
        Bounds b;
        auto add = [&](std::int32_t i) {
            const TPoint p = s.FPointArray[i];
            b.add(p);
            // The store already holds the moved point, so its old place is found by taking the
            // offset off: at 30 after dx = 10, it was at 20.
            if (IsSelected(sel, i)) b.add(std::int64_t{p.X} - dx, std::int64_t{p.Y} - dy);
        };
        walkFigure(kinds, f.start, f.end, [&](std::int32_t from, std::int32_t first, std::int32_t last) {
            // One selected point, the segment's start included, is enough to change the whole line
            // or curve, so the unselected points of that segment are added too.
            bool uses = IsSelected(sel, from);
            for (std::int32_t i = first; i <= last && !uses; ++i) uses = IsSelected(sel, i);
            if (!uses) return;
            add(from);
            for (std::int32_t i = first; i <= last; ++i) add(i);
        });
        const TRect r = grown(s.FView, b, grow);
        // Just the last rectangle is tried, so figures that overlap but aren't consecutive can
        // keep separate ones.
        if (!rects.empty() && meet(rects.back(), r)) {
            rects.back() = joined(rects.back(), r);
        } else {
            rects.push_back(r);
        }
    }
    capRects(rects);
    return rects;
}

TRect SelectionLookDamage(const EditorState& s, const SelectedPoints& before, const Selection& after,
                          bool pressPickShown)
{
    const std::int32_t n = UsablePointCount(s);
    static const std::vector<std::int32_t> kNone;
    // A press's pick that isn't shown looks the same as no selection, so it is compared as an
    // empty list.
    const std::vector<std::int32_t>& was = before.byPress && !pressPickShown ? kNone : before.indices;
    const std::vector<std::int32_t>& is = after.byPress && !pressPickShown ? kNone : after.indices;
    Bounds b;
    auto add = [&](std::int32_t i) {
        // An index past the store has no point to measure, so it adds nothing to the bounds.
        if (i >= 0 && i < n) b.add(s.FPointArray[i]);
    };
    // Both lists ascend: one merge walk finds the points in only one of them.
    auto x = was.begin();
    auto y = is.begin();
    while (x != was.end() || y != is.end()) {
        if (y == is.end() || (x != was.end() && *x < *y)) {
            add(*x++);
        } else if (x == was.end() || *y < *x) {
            add(*y++);
        } else {
            ++x;
            ++y;
        }
    }
    if (b.empty()) return {};
    // Exactly the squares: a handle reaching r covers x - r .. x + r - 1.
    const std::int64_t r = std::max(SelectedHandleReach(s.FGrabSize), std::int32_t{0});
    if (s.FView != TView{}) return ScreenRect(s.FView, b.left, b.top, b.right, b.bottom, r);
    return {saturate(b.left - r), saturate(b.top - r), saturate(b.right + r), saturate(b.bottom + r)};
}

std::vector<TRect> BandOutline(TPoint a, TPoint b)
{
    const std::int32_t l = std::min(a.X, b.X), r = std::max(a.X, b.X);
    const std::int32_t t = std::min(a.Y, b.Y), btm = std::max(a.Y, b.Y);
    // One past the far edge, held at the 32-bit end.
    const std::int32_t r1 = saturate(std::int64_t{r} + 1), b1 = saturate(std::int64_t{btm} + 1);
    // For corners (0, 0) and (4, 3) the rectangles are (0, 0, 5, 1), (0, 3, 5, 4), (0, 0, 1, 4)
    // and (4, 0, 5, 4). They overlap at the corners, and a band of one pixel gives the same
    // rectangle four times.
    return {{l, t, r1, saturate(std::int64_t{t} + 1)},
            {l, btm, r1, b1},
            {l, t, saturate(std::int64_t{l} + 1), b1},
            {r, t, r1, b1}};
}

}  // namespace pathedit
