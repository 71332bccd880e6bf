/*
 * Wraps the mouse handlers so that a whole drag comes out as one PointMove, which ApplyPointMove
 * can put into effect by its index. A press records the picked point's index and position in the
 * caller's DragOrigin, moves change the store, and a release compares the store with that record.
 * Ending a drag resets the origin, so the same move is not reported twice.
 */
#include "core/drag_step.h"

#include "core/editor_events.h"

namespace pathedit {
namespace {

bool stored(const EditorState& s, std::int32_t index)
{
    return index >= 0 && index < UsablePointCount(s);
}

}  // namespace

std::optional<PointMove> EndDragStep(const EditorState& s, DragOrigin& origin)
{
    const DragOrigin o = origin;
    origin = {};
    // The -1 of an untracked drag fails the index test. A point dragged from (5, 5) to (9, 5) and
    // back gives no move either.
    if (!stored(s, o.index) || s.FPointArray[o.index] == o.at) return std::nullopt;
    return PointMove{o.index, o.at, s.FPointArray[o.index]};
}

void TrackDrag(const EditorState& s, DragOrigin& origin)
{
    origin = {};
    if (s.FMoveFlag && stored(s, s.FPointNumber)) origin = {s.FPointNumber, s.FPointArray[s.FPointNumber]};
}

std::optional<PointMove> PressPoint(EditorState& s, EditorHost& host, DragOrigin& origin,
                                    TMouseButton button, TShiftState shift, std::int32_t x,
                                    std::int32_t y)
{
    // Only a press the handler scans with can start a drag; others leave a
    // drag in progress as it is.
    const bool scans = !s.FStartFlag && button == mbLeft && s.FIsEdit;
    FormMouseDown(s, host, button, shift, x, y);
    if (!scans || s.FPointNumber < 0) return std::nullopt;
    // FormMouseDown has already replaced FPointNumber, so the earlier drag is read through
    // origin.index, before TrackDrag overwrites it.
    std::optional<PointMove> ended = EndDragStep(s, origin);
    TrackDrag(s, origin);
    return ended;
}

std::optional<PointMove> ReleasePoint(EditorState& s, EditorHost& host, DragOrigin& origin,
                                      TMouseButton button, TShiftState shift, std::int32_t x,
                                      std::int32_t y)
{
    FormMouseUp(s, host, button, shift, x, y);
    return EndDragStep(s, origin);
}

bool CancelDrag(EditorState& s, EditorHost& host, DragOrigin& origin)
{
    if (!s.FMoveFlag) return false;
    // FPointNumber would not do here: a missed press during the drag sets it to -1, while origin
    // still names the moved point.
    if (stored(s, origin.index)) s.FPointArray[origin.index] = origin.at;
    origin = {};
    s.FMoveFlag = false;
    host.freePointer();
    host.invalidate();
    return true;
}

bool ApplyPointMove(EditorState& s, std::int32_t index, TPoint to)
{
    if (!stored(s, index)) return false;
    s.FPointArray[index] = to;
    return true;
}

}  // namespace pathedit
