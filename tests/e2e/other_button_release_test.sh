#!/usr/bin/env bash
# A right or middle release while the left button holds a drag ends it: the pointer
# goes free and later moves, left still down, leave the point where it was.
set -euo pipefail
program=${1:?usage: other_button_release_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: other_button_release_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

start_editing

t1=(300 300) t2=(420 340)
for button in "3 right" "2 middle"; do
    read -r number name <<<"$button"
    click_at "${kGenerateAt[@]}"
    await_shot restored "Generate to restore the outline" same_drawing "$work/handles.png"
    press_left_at "$tl_x" "$tl_y"
    move_to "${t1[@]}"
    await_shot dragged "the handle to follow the drag to ${t1[*]}" has_handle_at "${t1[@]}"
    settle
    expect_inside 5 5 "left held before the $name click"
    move_to "${t1[@]}"
    await_shot dragged "the handle back at ${t1[*]}" has_handle_at "${t1[@]}"

    xdotool mousedown "$number"
    settle
    expect_inside 1270 1000 "left and $name held"
    move_to "${t1[@]}"
    xdotool mouseup "$number"
    # The release comes before these moves, so they no longer drag the point.
    await_free "after the $name release with left still held"
    expect_free 1270 1000 "after the $name release with left still held"
    move_to "${t2[@]}"
    settle
    shot after_moves
    same_drawing "$work/dragged.png" "$work/after_moves.png" ||
        fail "moves after the $name release changed the outline"
    xdotool mouseup 1
    settle
    shot after_left
    same_drawing "$work/dragged.png" "$work/after_left.png" ||
        fail "the left release after the $name release changed the outline"
    echo "$name release ended the drag with the point at ${t1[*]}"
done
pass "a right or middle release ends the drag and frees the pointer"
