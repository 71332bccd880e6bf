// The editor's answers to the Edit button and to mouse presses, moves and
// releases over the client area. Coordinates are client pixels; the store's
// are document pixels, which the view maps to the client area.
#pragma once

#include <cstdint>

#include "core/editor_host.h"
#include "core/editor_state.h"

namespace pathedit {

/// Flips edit mode and asks for a repaint, in every state.
void Button2Click(EditorState& s, EditorHost& host);

/// A left press in edit mode on a handle starts a drag of that point and
/// confines the pointer to the window's outer rectangle. Never repaints.
void FormMouseDown(EditorState& s, EditorHost& host, TMouseButton button, TShiftState shift,
                   std::int32_t x, std::int32_t y);

/// During a drag the picked point takes the document pixel under the pointer
/// (the pointer position itself at the start view), unclamped, and
/// the repaint asked for is of the pixels that this can change (PointDamage).
void FormMouseMove(EditorState& s, EditorHost& host, TShiftState shift, std::int32_t x,
                   std::int32_t y);

/// FormMouseMove's move, to document pixel `to`.
void MovePickedPoint(EditorState& s, EditorHost& host, TPoint to);

/// Any release, in any state, ends the drag and frees the pointer.
void FormMouseUp(EditorState& s, EditorHost& host, TMouseButton button, TShiftState shift,
                 std::int32_t x, std::int32_t y);

}  // namespace pathedit
