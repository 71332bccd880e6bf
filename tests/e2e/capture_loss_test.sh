#!/usr/bin/env bash
# Losing the activation while the left button holds a drag ends the drag as a
# left release would: the pointer goes free and later moves change nothing.
set -euo pipefail
program=${1:?usage: capture_loss_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: capture_loss_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

start_x
start_openbox
# Another client, in the screen's corner clear of the centred window.
spawn other xmessage -geometry +0+0 other
other=$(timeout "$deadline_seconds" xdotool search --sync --onlyvisible --pid "$last_pid" --class xmessage) ||
    fail "xmessage did not appear"
start_pathedit
xdotool windowactivate --sync "$client"
generate
toggle_edit on handles
find_t_corners handles

# Drag the T's top-left corner to a spot inside the window and check the drag is live.
t1=(300 300) t2=(420 340)
press_left_at "$tl_x" "$tl_y"
move_to "${t1[@]}"
await_shot dragged "the handle to follow the drag to ${t1[*]}" has_handle_at "${t1[@]}"
settle
expect_inside 5 5 "dragging before the other window is activated"
move_to "${t1[@]}"
await_shot dragged "the handle back at ${t1[*]}" has_handle_at "${t1[@]}"

# The window manager activates the other window; the left button stays down.
xdotool windowactivate "$other"
wait_until "the other window to be active" eval '[[ $(xdotool getactivewindow) == "$other" ]]'
# Qt hands the deactivation on a moment after the focus moves; a move made
# before that would still drag the point, so ask the server instead.
wait_until "the drag to let the pointer go" eval '[[ $(probe grab) == free ]]'
expect_free 5 5 "after the window lost the activation"
expect_free 1270 1000 "after the window lost the activation"
# Moves over the window with the left button still held change nothing.
move_to "${t2[@]}"
move_to $((t2[0] + 10)) $((t2[1] + 5))
settle
shot after_moves
same_drawing "$work/dragged.png" "$work/after_moves.png" ||
    fail "moves after the activation loss changed the outline:" \
        "$(probe diff "$work/dragged.png" "$work/after_moves.png" 0 30 "$client_w" "$client_h")"
xdotool mouseup 1
settle
shot after_release
same_drawing "$work/dragged.png" "$work/after_release.png" || fail "the late release changed the outline"
pass "losing the activation mid-drag frees the pointer and ends the drag"
