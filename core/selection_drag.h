// Selecting and moving points with the mouse and the arrow keys: a press picks
// a point, adds one with Shift, grabs the selection or starts a band; a drag
// moves the selection as one, Shift holding it to a straight line. The press,
// move and release of one point alone are FormMouseDown, FormMouseMove and
// FormMouseUp, called as they stand. Coordinates given are client pixels,
// which pick as FormMouseDown does; the store's view maps them to document
// pixels, in which a band's corners and a move are kept.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/drag_step.h"
#include "core/editor_host.h"
#include "core/editor_state.h"
#include "core/selection.h"

namespace pathedit {

/// How far points move, in 64 bits: from one end of the 32-bit range to the other.
struct PointOffset {
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    friend constexpr bool operator==(const PointOffset&, const PointOffset&) = default;
};

/// Points moved together by one offset: what a drag of the selection or a
/// nudge did, as an undo step keeps it.
struct GroupMove {
    std::vector<std::int32_t> indices;  ///< ascending
    PointOffset offset;
    friend bool operator==(const GroupMove&, const GroupMove&) = default;
};

/// The gesture between a press and its release.
struct SelectionDrag {
    enum Kind : std::uint8_t {
        kNone,   ///< nothing, or a press that was ignored
        kPoint,  ///< the one point a plain press picked, dragged alone
        kGroup,  ///< the whole selection, grabbed by one of its points
        kBand,   ///< a band from a press on no point
    };
    Kind kind = kNone;
    TPoint press;             ///< where the press was, in document pixels
    std::int32_t anchor = -1; ///< the pressed point (kPoint, kGroup)
    TPoint anchorAt;          ///< where it stood at the press
    bool doubleClick = false; ///< kPoint, kBand: a double-click's second press
    bool adds = false;        ///< kBand: Shift held, the band adds to the selection
    TPoint bandTo;            ///< kBand: the corner that follows the pointer, in document pixels
    PointOffset applied;      ///< kGroup: how far the selection has moved so far
};

/// What a press or release finished, for the window to keep as an undo step.
struct DragResult {
    std::optional<PointMove> point;  ///< the drag of one point alone moved it
    std::optional<GroupMove> group;  ///< the drag of the selection moved these
    /// A double-click's second press on no point, without Shift, released
    /// where it was pressed: a point is to go on the segment there, if any.
    std::optional<TPoint> insertAt;
};

/// The offset held horizontal, vertical or at 45 degrees, whichever line is
/// nearest, rounded to whole pixels along it.
PointOffset ConstrainOffset(PointOffset d);

/// A press. Ignored presses (before an outline, not the left button, edit
/// mode off) do only what FormMouseDown does. Otherwise a gesture still going
/// ends first, as a release would, and then:
/// - with Shift, a press on a point adds it to the selection or takes it out
///   and drags nothing; on no point it starts a band that adds;
/// - on one of two or more selected points (not a double-click's second
///   press) it grabs them all: FMoveFlag, FPointNumber on that point, the
///   pointer confined as for any drag;
/// - else FormMouseDown: a point it picks becomes the selection alone, as a
///   press's pick, and is dragged alone; on no point a band starts.
DragResult SelectionMouseDown(EditorState& s, EditorHost& host, Selection& sel, SelectionDrag& drag,
                              DragOrigin& origin, TMouseButton button, TShiftState shift, std::int32_t x,
                              std::int32_t y);

/// A move: the band's corner follows; the grabbed selection moves by the
/// pointer's offset from the grabbed point's place at the press (Shift: held
/// to a line), every point by the same whole pixels, and the repaint asked for
/// is SelectionMoveDamage's; a point dragged alone goes through FormMouseMove,
/// Shift holding it to a line from its place at the press.
void SelectionMouseMove(EditorState& s, EditorHost& host, const Selection& sel, SelectionDrag& drag,
                        TShiftState shift, std::int32_t x, std::int32_t y);

/// Any release ends the gesture (FormMouseUp runs for each). A band selects the
/// points inside it (added with Shift); released where it was pressed, it empties
/// the selection (with Shift it changes nothing). A grabbed selection released in
/// place becomes its grabbed point alone; a double-click's second press released
/// in place selects that point's figure, or on no point asks for an insertion there.
DragResult SelectionMouseUp(EditorState& s, EditorHost& host, Selection& sel, SelectionDrag& drag,
                            DragOrigin& origin, TMouseButton button, TShiftState shift, std::int32_t x,
                            std::int32_t y);

/// Esc: a band goes without selecting, a dragged selection or point goes back
/// to where the press found it and the drag ends, its pointer free. False, and
/// nothing done, when no gesture is going on.
bool CancelSelectionDrag(EditorState& s, EditorHost& host, SelectionDrag& drag, DragOrigin& origin,
                         const Selection& sel);

/// Whether a drag or a band is going on: then only the mouse and Esc act.
inline bool Gesturing(const EditorState& s, const SelectionDrag& drag)
{
    return s.FMoveFlag || drag.kind == SelectionDrag::kBand;
}

/// The arrow keys: moves the selection by (dx, dy), as far as the 32-bit range
/// lets every point go, asking for SelectionMoveDamage's repaint. Nothing in an
/// empty window, out of edit mode, during a drag or with nothing selected.
std::optional<GroupMove> NudgeSelection(EditorState& s, EditorHost& host, const Selection& sel, std::int32_t dx,
                                        std::int32_t dy);

/// Moves the points of `move` by its offset (forward) or back, as redo and undo
/// do; indices past the usable points are skipped.
void ApplyGroupMove(EditorState& s, const GroupMove& move, bool forward);

/// Ctrl+A and Esc: every point selected, or none, asking for the repaint of
/// the handles that change; nothing during a drag, whose points they are.
void SelectAllPoints(const EditorState& s, EditorHost& host, Selection& sel);
void SelectNoPoints(const EditorState& s, EditorHost& host, Selection& sel);

}  // namespace pathedit
