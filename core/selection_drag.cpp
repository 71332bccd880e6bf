/*
 * Turns presses, moves and releases of the mouse into changes of the selection and moves of the
 * selected points. A press decides the kind of gesture and stores it in the SelectionDrag; moves
 * act on that kind, and a release or a cancel clears it, so one drag, origin and selection must be
 * passed through the whole gesture. Group moves go through moveSelected, which limits the offset,
 * changes the store and asks for the repaint, and they are reported as a GroupMove that
 * ApplyGroupMove can play either way. Input that belongs to no band or group goes on to the
 * handlers for a single point.
 */
#include "core/selection_drag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/editor_events.h"
#include "core/picking.h"
#include "core/selection_damage.h"
#include "core/view_transform.h"

namespace pathedit {
namespace {

// Held in 64 bits so that the differences taken from them in offsetRange can't overflow.
constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();

std::int32_t held(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kLow, kHigh)); }

PointOffset offsetBetween(TPoint from, TPoint to)
{
    return {std::int64_t{to.X} - from.X, std::int64_t{to.Y} - from.Y};
}

/// The offsets that keep every selected point within the 32-bit range.
void offsetRange(const EditorState& s, const Selection& sel, PointOffset& least, PointOffset& most)
{
    const std::int32_t n = UsablePointCount(s);
    std::int64_t minX = kHigh, maxX = kLow, minY = kHigh, maxY = kLow;
    for (const std::int32_t i : sel.indices) {
        if (i >= n) break;
        const TPoint p = s.FPointArray[i];
        minX = std::min<std::int64_t>(minX, p.X);
        maxX = std::max<std::int64_t>(maxX, p.X);
        minY = std::min<std::int64_t>(minY, p.Y);
        maxY = std::max<std::int64_t>(maxY, p.Y);
    }
    // With a selected point in the store, least is at most 0 and most at least 0, so standing
    // still is always allowed. If the largest X is 5 below the limit, most.dx is 5 and the whole
    // group stops there.
    least = {kLow - minX, kLow - minY};
    most = {kHigh - maxX, kHigh - maxY};
}

PointOffset within(PointOffset d, PointOffset least, PointOffset most)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return {std::clamp(d.dx, least.dx, std::max(least.dx, most.dx)), std::clamp(d.dy, least.dy, std::max(least.dy, most.dy))};
}

/// Moves the selected points by `by`, held so that every point stays in the
/// 32-bit range and all move alike, and asks for the repaint of what that
/// changes; returns how far they moved.
PointOffset moveSelected(EditorState& s, EditorHost& host, const Selection& sel, PointOffset by)
{
    const std::int32_t n = UsablePointCount(s);
    // The indices ascend, so when the first is past the store none of them names a usable point.
    if (sel.indices.empty() || sel.indices.front() >= n) return {};
    PointOffset least, most;
    offsetRange(s, sel, least, most);
    by = within(by, least, most);
    if (by == PointOffset{}) return by;
    for (const std::int32_t i : sel.indices) {
        if (i >= n) break;
        TPoint& p = s.FPointArray[i];
        p = {held(p.X + by.dx), held(p.Y + by.dy)};
    }
    // Must follow the loop: SelectionMoveDamage expects the points at their new places and takes
    // the offset off to find the old ones.
    for (const TRect& r : SelectionMoveDamage(s, sel, by.dx, by.dy, host.strokeReach())) host.invalidateRect(r);
    return by;
}

void repaintLook(const EditorState& s, EditorHost& host, const SelectedPoints& before, const Selection& after)
{
    const TRect r = SelectionLookDamage(s, before, after, host.showsPressPick());
    // An empty rectangle means that no handle changed its look, and then no repaint is asked for.
    if (r.Left < r.Right && r.Top < r.Bottom) host.invalidateRect(r);
}

/// The document pixel under client pixel (x, y).
TPoint documentAt(const EditorState& s, std::int32_t x, std::int32_t y)
{
    return s.FView == TView{} ? TPoint{x, y} : ToDocument(s.FView, x, y);
}

/// The band's outline on screen, between its corners in document pixels.
void repaintBand(const EditorState& s, EditorHost& host, TPoint a, TPoint b)
{
    for (const TRect& r : BandOutline(ClientPixel(s.FView, a), ClientPixel(s.FView, b))) host.invalidateRect(r);
}

void startBand(const EditorState& s, EditorHost& host, SelectionDrag& drag, TPoint at, bool adds)
{
    // Resets what an earlier gesture left behind, so callers that set further fields, such as
    // doubleClick, must do so after this call.
    drag = {};
    drag.kind = SelectionDrag::kBand;
    drag.press = at;
    drag.bandTo = at;
    drag.adds = adds;
    repaintBand(s, host, at, at);
}

/// The lowest-index selected point whose hit square holds `press`, or -1.
std::int32_t grabbedPoint(const EditorState& s, const Selection& sel, TPoint press)
{
    const std::int32_t n = UsablePointCount(s);
    for (const std::int32_t i : sel.indices) {
        if (i >= n) break;
        if (PressHits(s, i, press)) return i;
    }
    return -1;
}

}  // namespace

// Snaps an offset to the nearest of the horizontal, the vertical and the two diagonals, by
// comparing the lengths along the axes and putting the signs back at the end. (10, 4) becomes (10,
// 0), since 4 is below 0.414 * 10; (10, -5) lies nearer the diagonal, where t = (10 + 5 + 1) / 2 =
// 8 gives (8, -8).
PointOffset ConstrainOffset(PointOffset d)
{
    const std::int64_t ax = d.dx < 0 ? -d.dx : d.dx;
    const std::int64_t ay = d.dy < 0 ? -d.dy : d.dy;
    // The lines at 0, 45 and 90 degrees meet their neighbours' territory at 22.5
    // degrees either side; on an integer grid no offset but zero lies on that border.
    const double tan22 = std::sqrt(2.0) - 1.0;
    if (static_cast<double>(ay) <= tan22 * static_cast<double>(ax)) return {d.dx, 0};
    if (static_cast<double>(ax) <= tan22 * static_cast<double>(ay)) return {0, d.dy};
    // The nearest point of the diagonal, to the nearest whole pixel.
    const std::int64_t t = (ax + ay + 1) / 2;
    return {d.dx < 0 ? -t : t, d.dy < 0 ? -t : t};
}

DragResult SelectionMouseDown(EditorState& s, EditorHost& host, Selection& sel, SelectionDrag& drag,
                              DragOrigin& origin, TMouseButton button, TShiftState shift, std::int32_t x,
                              std::int32_t y)
{
    // Carries the outcome of a gesture that this press had to finish first, so it is returned on
    // the later paths as well.
    DragResult ended;
    const bool scans = !s.FStartFlag && button == mbLeft && s.FIsEdit;
    if (!scans) {
        FormMouseDown(s, host, button, shift, x, y);
        return ended;
    }
    // Only a second left press with no release between can find a gesture on.
    if (drag.kind != SelectionDrag::kNone || s.FMoveFlag)
        ended = SelectionMouseUp(s, host, sel, drag, origin, mbLeft, shift, x, y);

    const TPoint at{x, y};  // the client pixel, which picks
    // The band and the drag offsets are kept in document pixels, the units of the stored points,
    // while hit tests take the client pixel.
    const TPoint docAt = documentAt(s, x, y);
    const std::int32_t n = UsablePointCount(s);
    // Taken after a leftover gesture has been finished, since that may have changed the selection
    // and repainted it already.
    const SelectedPoints before = SelectedPointsOf(sel);
    if (shift.Contains(ssShift)) {
        // Picks out a point, or starts a band, and drags nothing.
        s.FPointNumber = -1;
        const std::int32_t picked = PickPoint(s, at);
        if (picked < 0) {
            startBand(s, host, drag, docAt, true);
            return ended;
        }
        ToggleSelected(sel, picked, n);
        // The drag stays at kNone here, so the moves and the release that follow go to the
        // single-point handlers.
        repaintLook(s, host, before, sel);
        return ended;
    }
    if (sel.indices.size() >= 2 && !shift.Contains(ssDouble)) {
        // Tried before PressPoint, so where a selected and an unselected point both lie under the
        // press, the group is dragged. A double press skips this and reaches the single-point
        // path, which can select the whole figure.
        const std::int32_t grabbed = grabbedPoint(s, sel, at);
        if (grabbed >= 0) {
            drag = {};
            drag.kind = SelectionDrag::kGroup;
            drag.press = docAt;
            drag.anchor = grabbed;
            // The anchor's place at the press is kept because later offsets are measured from it,
            // not from the pixel pressed.
            drag.anchorAt = s.FPointArray[grabbed];
            s.FPointNumber = grabbed;
            // PressPoint isn't called for a group, so the flag that SelectionMouseMove and
            // CancelSelectionDrag test is set here, and the pointer is confined here too.
            s.FMoveFlag = true;
            host.confinePointer(host.windowRect());
            return ended;
        }
    }
    // The press of the one point that moves alone, as it has always been.
    if (auto more = PressPoint(s, host, origin, button, shift, x, y)) ended.point = more;
    // No point was picked, so the press starts a band that will replace the selection; one started
    // with shift adds to it.
    if (s.FPointNumber < 0) {
        startBand(s, host, drag, docAt, false);
        drag.doubleClick = shift.Contains(ssDouble);
        return ended;
    }
    drag = {};
    drag.kind = SelectionDrag::kPoint;
    drag.press = docAt;
    drag.anchor = s.FPointNumber;
    drag.anchorAt = s.FPointArray[s.FPointNumber];
    drag.doubleClick = shift.Contains(ssDouble);
    // Marked as a press's pick, so that repaintLook counts it as selected only if the host shows
    // such picks.
    SelectOnly(sel, s.FPointNumber, n, true);
    repaintLook(s, host, before, sel);
    return ended;
}

void SelectionMouseMove(EditorState& s, EditorHost& host, const Selection& sel, SelectionDrag& drag,
                        TShiftState shift, std::int32_t x, std::int32_t y)
{
    const TPoint to = documentAt(s, x, y);
    switch (drag.kind) {
    case SelectionDrag::kBand:
        if (drag.bandTo == to) return;
        // The old outline is repainted before bandTo changes, as its place is lost afterwards; the
        // second call covers the new one.
        repaintBand(s, host, drag.press, drag.bandTo);
        drag.bandTo = to;
        repaintBand(s, host, drag.press, drag.bandTo);
        return;
    case SelectionDrag::kGroup: {
        if (s.FStartFlag || !s.FMoveFlag) return;
        // The offset is the total since the press, so pressing or letting go of shift halfway
        // snaps or frees the whole move, not just its last step.
        PointOffset d = offsetBetween(drag.anchorAt, to);
        if (shift.Contains(ssShift)) d = ConstrainOffset(d);
        // Moves by what is still missing: with a total of (10, 3) and (4, 1) applied, the points
        // move by (6, 2).
        const PointOffset moved = moveSelected(s, host, sel, {d.dx - drag.applied.dx, d.dy - drag.applied.dy});
        // Adds what moveSelected really did, which the 32-bit limits may have cut short; release
        // and cancel rely on this sum being the true distance.
        drag.applied = {drag.applied.dx + moved.dx, drag.applied.dy + moved.dy};
        return;
    }
    case SelectionDrag::kPoint:
        if (shift.Contains(ssShift) && s.FMoveFlag) {
            const PointOffset d = ConstrainOffset(offsetBetween(drag.anchorAt, to));
            // A diagonal can carry one axis farther than the pointer went, as (10, 5) becomes (8,
            // 8), so the result is held in range.
            MovePickedPoint(s, host, {held(drag.anchorAt.X + d.dx), held(drag.anchorAt.Y + d.dy)});
            return;
        }
        break;
    case SelectionDrag::kNone:
        break;
    }
    FormMouseMove(s, host, shift, x, y);
}

DragResult SelectionMouseUp(EditorState& s, EditorHost& host, Selection& sel, SelectionDrag& drag,
                            DragOrigin& origin, TMouseButton button, TShiftState shift, std::int32_t x,
                            std::int32_t y)
{
    DragResult result;
    // Copied and cleared before anything else, so that the gesture is over whichever case runs
    // below.
    const SelectionDrag d = drag;
    drag = {};
    const std::int32_t n = UsablePointCount(s);
    const SelectedPoints before = SelectedPointsOf(sel);
    switch (d.kind) {
    case SelectionDrag::kBand:
        FormMouseUp(s, host, button, shift, x, y);
        repaintBand(s, host, d.press, d.bandTo);
        // A band that never left its first pixel counts as a click on empty ground: it clears the
        // selection unless it was to add, and a double click also reports the place in insertAt.
        if (d.bandTo != d.press) {
            // The corners may come in any order, while SelectInRect needs left <= right and top <=
            // bottom: a press at (30, 10) dragged to (5, 40) gives (5, 10, 30, 40).
            const TRect band{std::min(d.press.X, d.bandTo.X), std::min(d.press.Y, d.bandTo.Y),
                             std::max(d.press.X, d.bandTo.X), std::max(d.press.Y, d.bandTo.Y)};
            SelectInRect(sel, s, band, d.adds);
        } else if (!d.adds) {
            ClearSelection(sel);
            if (d.doubleClick) result.insertAt = d.press;
        }
        break;
    case SelectionDrag::kGroup:
        FormMouseUp(s, host, button, shift, x, y);
        // A group brought back exactly to where it started has a zero offset and is treated as a
        // click, with no move reported.
        if (d.applied != PointOffset{}) {
            GroupMove move{{}, d.applied};
            // Indices past the store weren't moved, so they are left out of the record; the
            // ascending order lets one search find the cut.
            move.indices.assign(sel.indices.begin(), std::lower_bound(sel.indices.begin(), sel.indices.end(), n));
            result.group = std::move(move);
        } else {
            SelectOnly(sel, d.anchor, n, true);  // a click picks that point out of the selection
        }
        break;
    case SelectionDrag::kPoint:
        result.point = ReleasePoint(s, host, origin, button, shift, x, y);
        // When ReleasePoint reports no result, a double click widens the selection from the
        // pressed point to its figure.
        if (d.doubleClick && !result.point) SelectFigure(sel, s, d.anchor);
        break;
    case SelectionDrag::kNone:
        result.point = ReleasePoint(s, host, origin, button, shift, x, y);
        break;
    }
    repaintLook(s, host, before, sel);
    return result;
}

bool CancelSelectionDrag(EditorState& s, EditorHost& host, SelectionDrag& drag, DragOrigin& origin,
                         const Selection& sel)
{
    const SelectionDrag d = drag;
    drag = {};
    if (d.kind == SelectionDrag::kGroup && s.FMoveFlag) {
        // The applied sum is what the points really moved, so its negative puts them back exactly,
        // and the 32-bit limits can't cut it short.
        moveSelected(s, host, sel, {-d.applied.dx, -d.applied.dy});
        s.FMoveFlag = false;
        host.freePointer();
        host.invalidate();
        return true;
    }
    // CancelDrag stands first in the || below so that it runs for a band too; the band merely
    // makes the answer true.
    const bool band = d.kind == SelectionDrag::kBand;
    if (band) repaintBand(s, host, d.press, d.bandTo);
    // A drag of one point, or one the selection knows nothing of.
    return CancelDrag(s, host, origin) || band;
}

std::optional<GroupMove> NudgeSelection(EditorState& s, EditorHost& host, const Selection& sel, std::int32_t dx,
                                        std::int32_t dy)
{
    // Refused during a drag, since an extra move would not be counted in the drag's applied
    // offset.
    if (s.FStartFlag || !s.FIsEdit || s.FMoveFlag || sel.indices.empty()) return std::nullopt;
    const PointOffset d = moveSelected(s, host, sel, {dx, dy});
    // Also the result when the group already stands at the 32-bit limit in that direction, so no
    // empty move is reported.
    if (d == PointOffset{}) return std::nullopt;
    const std::int32_t n = UsablePointCount(s);
    GroupMove move{{}, d};
    move.indices.assign(sel.indices.begin(), std::lower_bound(sel.indices.begin(), sel.indices.end(), n));
    return move;
}

// Plays a recorded move again, or takes it back when `forward` is false. It asks for no repaint
// and leaves the selection alone, so both are up to the caller.
void ApplyGroupMove(EditorState& s, const GroupMove& move, bool forward)
{
    const std::int32_t n = UsablePointCount(s);
    const std::int64_t dx = forward ? move.offset.dx : -move.offset.dx;
    const std::int64_t dy = forward ? move.offset.dy : -move.offset.dy;
    for (const std::int32_t i : move.indices) {
        // Checked one by one and skipped, not ended at, as the record's order isn't relied on
        // here.
        if (i < 0 || i >= n) continue;
        TPoint& p = s.FPointArray[i];
        p = {held(p.X + dx), held(p.Y + dy)};
    }
}

void SelectAllPoints(const EditorState& s, EditorHost& host, Selection& sel)
{
    // Changing the selection in the middle of a move would make the next step, or a cancel, shift
    // points that hadn't taken part so far.
    if (s.FMoveFlag) return;
    const SelectedPoints before = SelectedPointsOf(sel);
    SelectAll(sel, s);
    repaintLook(s, host, before, sel);
}

void SelectNoPoints(const EditorState& s, EditorHost& host, Selection& sel)
{
    if (s.FMoveFlag) return;
    const SelectedPoints before = SelectedPointsOf(sel);
    ClearSelection(sel);
    repaintLook(s, host, before, sel);
}

}  // namespace pathedit
