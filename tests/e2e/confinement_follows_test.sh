#!/usr/bin/env bash
# The hold on the pointer during a drag follows the screen as it is now and the
# window as it moves: a screen grown after start-up (a monitor plugged in), a
# window moved or maximised mid-drag. Generate or Edit from the keyboard mid-drag
# ends the drag and lets the pointer go.
set -euo pipefail
program=${1:?usage: confinement_follows_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: confinement_follows_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

command -v xrandr >/dev/null && command -v Xephyr >/dev/null ||
    fail "xrandr and Xephyr are needed (scripts/install-deps.sh installs them)"

# Xvfb's RandR offers its starting size alone, so its screen cannot grow.
# Xephyr, nested in it, offers the usual sizes up to the host's, as a
# desktop's outputs do: the program starts on 1024x768, which then grows.
start_x 1600x1200
: >"$work/nested"
exec {nested_fd}>"$work/nested"
spawn xephyr Xephyr -displayfd "$nested_fd" -screen 1024x768 -nolisten tcp -noreset
nested_pid=$last_pid
exec {nested_fd}>&-
nested_reported() {
    alive "$nested_pid" || fail "Xephyr exited before it took clients"
    grep -q '^[0-9]' "$work/nested"
}
wait_until "Xephyr to report its display" nested_reported
number=$(head -n 1 "$work/nested")
x_servers+=("$number $nested_pid $(stat -c %i "/tmp/.X11-unix/X$number" 2>/dev/null || echo none)")
export DISPLAY=":$number"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
[[ "$screen_w $screen_h" == "1024 768" ]] || fail "the nested screen is ${screen_w}x$screen_h, not 1024x768"
start_openbox
start_pathedit
generate
toggle_edit on handles
find_t_corners handles

# Generate and Edit from the keyboard mid-drag: the drag ends and the pointer
# goes free while the button is still down, and no later move edits anything.
xdotool key shift+Tab  # from Edit, last clicked, to Generate
press_left_at "$tl_x" "$tl_y"
move_to $((tl_x + 30)) $((tl_y + 40))
settle
xdotool key Return
await_free "Generate by Return mid-drag, the button still down"
move_to $((tl_x + 60)) $((tl_y + 10))
xdotool mouseup 1
settle
shot after_generate
same_drawing "$work/handles.png" "$work/after_generate.png" ||
    fail "a move after Generate by Return mid-drag changed the fresh outline"
echo "Generate by Return mid-drag: the pointer free, the fresh outline untouched by later moves"

xdotool key Tab  # to Edit
press_left_at "$tl_x" "$tl_y"
move_to $((tl_x + 30)) $((tl_y + 40))
settle
xdotool key space
await_free "Edit by Space mid-drag, the button still down"
await_shot edit_off "no handles after Edit by Space" lacks_handles
move_to $((tl_x + 60)) $((tl_y + 10))
xdotool mouseup 1
settle
shot after_edit
same_drawing "$work/edit_off.png" "$work/after_edit.png" ||
    fail "a move after Edit by Space mid-drag changed the outline"
echo "Edit by Space mid-drag: the pointer free, handles off, no later move edits"

generate  # puts the dragged point back
toggle_edit on

xrandr -s 1280x1024 >>"$work/xrandr.log" 2>&1
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
[[ "$screen_w $screen_h" == "1280 1024" ]] || fail "the screen did not grow to 1280x1024: ${screen_w}x$screen_h"

# Moves the window's client area to X,Y, as xdotool asks it, and waits until the manager has done so.
move_window() {
    local x=$1 y=$2
    xdotool windowmove "$client" "$x" "$y"
    at_place() { read_geometry && ((client_x == x && client_y == y)); }
    wait_until "the window to move to $x,$y" at_place
}

# Far moves stop on the frame's edges, cut to the screen, while the left button holds the T's corner.
expect_held_to_frame() {
    local what=$1 right=$((outer_right < screen_w ? outer_right : screen_w))
    local bottom=$((outer_bottom < screen_h ? outer_bottom : screen_h))
    expect_pinned 5 5 "$outer_left" "$outer_top" "$what"
    expect_pinned $((screen_w * 2)) $((screen_h * 2)) $((right - 1)) $((bottom - 1)) "$what"
    echo "$what: held to $outer_left,$outer_top .. $((right - 1)),$((bottom - 1))"
}

# name, where the client area goes: beyond the screen's first size, then partly past its new edges.
places=(
    "grown screen, window in its new area     600 500"
    "grown screen, window past the old edges 1050 700"
)
for row in "${places[@]}"; do
    read -r -a words <<<"$row"
    n=${#words[@]}
    name=${words[*]:0:n-2}
    move_window "${words[n-2]}" "${words[n-1]}"
    settle
    press_left_at "$tl_x" "$tl_y"
    settle
    expect_held_to_frame "$name"
    xdotool mouseup 1
    await_free "after the release, $name"
    generate  # puts the dragged point back
done

# Moved, then maximised vertically, in the middle of one drag.
move_window 1050 700
settle
press_left_at "$tl_x" "$tl_y"
settle
move_window 200 150
expect_held_to_frame "moved mid-drag"
probe maximize "$client" vert
tall() { read_geometry && ((outer_top == 0 && outer_bottom == screen_h)); }
wait_until "the window to be maximised vertically" tall
expect_pinned 5 $((screen_h - 5)) "$outer_left" $((screen_h - 5)) "maximised vertically mid-drag"
expect_pinned $((screen_w - 5)) 5 $((outer_right - 1)) 5 "maximised vertically mid-drag"
echo "maximised vertically mid-drag: held to $outer_left .. $((outer_right - 1)) across the screen's height"
xdotool mouseup 1
await_free "after the release of the drag that moved"

pass "the hold follows the screen's size and the window's moves; keyboard Generate and Edit end a drag"
