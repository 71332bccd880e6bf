// A drag as one editing step: where the dragged point was when the press
// picked it, so that the release can tell what the drag changed and Esc can
// put the point back.
#pragma once

#include <cstdint>
#include <optional>

#include "core/editor_host.h"
#include "core/editor_state.h"

namespace pathedit {

/// One point moved from one place to another: what a drag did.
struct PointMove {
    std::int32_t index = -1;
    TPoint from;
    TPoint to;
    friend constexpr bool operator==(const PointMove&, const PointMove&) = default;
};

/// The point of the drag in progress and where it stood at the drag's start.
struct DragOrigin {
    std::int32_t index = -1;  ///< -1: no drag is tracked
    TPoint at;
};

/// FormMouseDown; when the press picks a point, `origin` starts tracking it.
/// A drag still tracked then ends first, and what it moved is returned.
std::optional<PointMove> PressPoint(EditorState& s, EditorHost& host, DragOrigin& origin,
                                    TMouseButton button, TShiftState shift, std::int32_t x,
                                    std::int32_t y);

/// FormMouseUp, then what the tracked drag moved, if the point is no longer
/// where the drag found it. Tracking ends either way.
std::optional<PointMove> ReleasePoint(EditorState& s, EditorHost& host, DragOrigin& origin,
                                      TMouseButton button, TShiftState shift, std::int32_t x,
                                      std::int32_t y);

/// Ends tracking and returns what the drag moved so far, if anything; the
/// drag itself is left as it is.
std::optional<PointMove> EndDragStep(const EditorState& s, DragOrigin& origin);

/// Tracks the drag in progress afresh from where its point stands now.
void TrackDrag(const EditorState& s, DragOrigin& origin);

/// During a drag: the point goes back to where the drag found it, the drag
/// ends, the pointer is freed and the window repainted. False, and nothing
/// done, when no drag is in progress.
bool CancelDrag(EditorState& s, EditorHost& host, DragOrigin& origin);

/// Puts a point at `to`, as undoing or redoing a move does; false when the
/// index is not a stored point.
bool ApplyPointMove(EditorState& s, std::int32_t index, TPoint to);

}  // namespace pathedit
