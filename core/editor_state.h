// The outline being edited and the editor's flags. The window holds one of
// these inline for the whole run; everything here is plain data.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

namespace pathedit {

/// Entries in each point array.
inline constexpr std::int32_t kPointCapacity = 65536;

/// Path store and editor flags. Entries 0 .. FPointCount-1 are valid; every
/// field starts at zero, as the window's memory does before it is set up.
struct EditorState {
    TPoint FPointArray[kPointCapacity] = {};             ///< client-area pixels
    std::uint8_t FPointKindArray[kPointCapacity] = {};  ///< PT_* kind of the point with the same index
    std::int32_t FPointCount = 0;   ///< as the path retrieval reported it; may be negative
    std::int32_t FPointNumber = 0;  ///< index of the dragged point, -1 for none
    std::int32_t FGrabSize = 0;     ///< half the side of a handle square
    bool FStartFlag = false;        ///< true until an outline has been generated
    bool FIsEdit = false;           ///< handles are drawn and points can be picked
    bool FMoveFlag = false;         ///< a point is being dragged
    TView FView;                    ///< how the store's pixels reach the client area's
};

/// The editor's part of window creation.
inline void InitEditorState(EditorState& s)
{
    s.FGrabSize = 3;
    s.FPointNumber = -1;
    s.FStartFlag = true;
    s.FIsEdit = false;
}

/// How many entries a loop over the points may touch: a count below 1 means
/// none, and nothing beyond the arrays is ever read.
constexpr std::int32_t UsablePointCount(const EditorState& s)
{
    return std::clamp(s.FPointCount, std::int32_t{0}, kPointCapacity);
}

}  // namespace pathedit
