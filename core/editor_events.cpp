#include "core/editor_events.h"

#include "core/picking.h"
#include "core/point_damage.h"
#include "core/view_transform.h"

namespace pathedit {

void Button2Click(EditorState& s, EditorHost& host)
{
    s.FIsEdit = !s.FIsEdit;
    host.invalidate();
}

void FormMouseDown(EditorState& s, EditorHost& host, TMouseButton button, TShiftState,
                   std::int32_t x, std::int32_t y)
{
    if (s.FStartFlag) return;
    if (button != mbLeft) return;
    if (!s.FIsEdit) return;

    s.FPointNumber = PickPoint(s, {x, y});
    if (s.FPointNumber == -1) return;  // a miss leaves FMoveFlag as it was
    s.FMoveFlag = true;
    host.confinePointer(host.windowRect());
}

void FormMouseMove(EditorState& s, EditorHost& host, TShiftState, std::int32_t x, std::int32_t y)
{
    // The document pixel under the pointer, at any scale.
    const TPoint to = s.FView == TView{} ? TPoint{x, y} : ToDocument(s.FView, x, y);
    MovePickedPoint(s, host, to);
}

void MovePickedPoint(EditorState& s, EditorHost& host, TPoint to)
{
    if (s.FStartFlag || !s.FMoveFlag || s.FPointNumber == -1) return;
    const TPoint before = s.FPointArray[s.FPointNumber];
    s.FPointArray[s.FPointNumber] = to;
    // Only what the move can change: the point's segments and curves, its handle.
    host.invalidateRect(PointDamage(s, s.FPointNumber, before, to, host.strokeReach()));
}

void FormMouseUp(EditorState& s, EditorHost& host, TMouseButton, TShiftState, std::int32_t,
                 std::int32_t)
{
    s.FMoveFlag = false;
    host.freePointer();
}

}  // namespace pathedit
