#!/usr/bin/env bash
# A left press on a handle in edit mode holds the pointer inside the window's frame,
# out to its outer edges, until a button comes up; a press anywhere else, or with
# edit mode off, holds nothing.
set -euo pipefail
program=${1:?usage: confinement_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: confinement_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

start_editing
echo "T's top-left handle at $tl_x,$tl_y; frame $outer_left,$outer_top,$outer_right,$outer_bottom"

# Presses around the T's top-left handle at X,Y; its hit square is X-4 .. X+3.
# name, offset, whether the press starts a drag.
presses=(
    "hit square's top-left corner     -4 -4 yes"
    "hit square's bottom-right corner  3  3 yes"
    "just left of it                  -5  0 no"
    "just right of it                  4  0 no"
    "just above it                     0 -5 no"
    "just below it                     0  4 no"
)

expect_free 5 5 "before any press"
for row in "${presses[@]}"; do
    read -r -a words <<<"$row"
    n=${#words[@]}
    name=${words[*]:0:n-3} dx=${words[n-3]} dy=${words[n-2]} drags=${words[n-1]}
    press_left_at $((tl_x + dx)) $((tl_y + dy))
    settle
    if [[ $drags == yes ]]; then
        # Held by the frame's outer edges, not the client area's.
        expect_pinned 5 5 "$outer_left" "$outer_top" "left held, $name"
        expect_pinned 1270 1000 $((outer_right - 1)) $((outer_bottom - 1)) "left held, $name"
        xdotool mouseup 1
        await_free "after the left release, $name"
        expect_free 1270 1000 "after the left release, $name"
        generate  # puts the dragged point back
    else
        expect_free 5 5 "left held, $name"
        expect_free 1270 1000 "left held, $name"
        xdotool mouseup 1
    fi
done

# A right press and release while left is still held ends the drag.
press_left_at "$tl_x" "$tl_y"
settle
expect_inside 1270 1000 "left held for the right click"
xdotool mousedown 3
settle
expect_inside 5 5 "left and right held"
xdotool mouseup 3
await_free "after the right release with left still held"
expect_free 1270 1000 "after the right release with left still held"
xdotool mouseup 1
generate

# Between two handles on the T's top edge: on the outline, but on no handle.
press_left_at $(((tl_x + tr_x) / 2)) "$tl_y"
settle
expect_free 5 5 "left held between handles"
xdotool mouseup 1

# Edit mode off: the handle's place is just a spot on the letter.
toggle_edit off
press_left_at "$tl_x" "$tl_y"
settle
expect_free 5 5 "left held on a handle's place with edit mode off"
xdotool mouseup 1

pass "left drags on a handle confine to the frame, any release frees, other presses hold nothing"
