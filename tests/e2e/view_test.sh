#!/usr/bin/env bash
# The view on X11 under openbox: Ctrl with the wheel in and out gives back
# the same picture, a middle-button drag moves the picture by the drag,
# structure view shows the O of TOLVAN at 800%, and Fit shows a 1000-point
# letter whole, clear of the buttons.
set -euo pipefail
program=${1:?usage: view_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: view_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

differs_from() { ! same_drawing "$1" "$2"; }
# The shot's name from its file, as a predicate of await_shot gets it.
shot_name() { local n=${1##*/}; echo "${n%.png}"; }
# The ink's bounding box "L T R B" of all letters in shot NAME, below the buttons.
ink_of() { letters_of "$1" | awk 'NR == 1 { l = $1; t = $2; r = $3; b = $4 }
    { if ($1 < l) l = $1; if ($2 < t) t = $2; if ($3 > r) r = $3; if ($4 > b) b = $4 }
    END { print l, t, r, b }'; }
ctrl_wheel() {  # client X Y, button (4 up, 5 down), notches
    move_to "$1" "$2"
    xdotool keydown ctrl
    for ((i = 0; i < $4; i++)); do xdotool click "$3"; done
    xdotool keyup ctrl
}

start_x
start_openbox
start_pathedit
generate plain

# 1. Ctrl+wheel in two notches and out two: the same picture.
ctrl_wheel 300 200 4 2
await_shot zoomed "the picture zoomed in" differs_from "$work/plain.png"
ctrl_wheel 300 200 5 2
await_shot unzoomed "the picture as before the zoom" same_drawing "$work/plain.png"
echo "Ctrl+wheel: in two notches and out two, the same picture"

# 2. A middle drag by 40,25 moves the letters by 40,25.
read -r l0 t0 r0 b0 < <(ink_of plain)
move_to 300 200
xdotool mousedown 2
move_to 320 210
move_to 340 225
xdotool mouseup 2
moved_by() { read -r l t _ _ < <(ink_of "$1") && ((l == l0 + 40 && t == t0 + 25)); }
shot_moved() { shot panned && moved_by panned; }
wait_until "the letters 40,25 further on" shot_moved
keep_artifact "$work/panned.png" panned.png
echo "middle drag: the letters moved from $l0,$t0 to $((l0 + 40)),$((t0 + 25))"
xdotool key ctrl+1
await_shot actual "Actual Size: the start view" same_drawing "$work/plain.png"

# 3. Structure view on the O at 800%: control points joined to the outline
# by their grey lines; the O is the second letter.
toggle_edit on handles
xdotool key ctrl+shift+h

{ read -r _; read -r o_l o_t o_r o_b _; } < <(letters_of handles)
ctrl_wheel $(((o_l + o_r) / 2)) $(((o_t + o_b) / 2)) 4 6
await_shot structure "structure view at 800%: the lines to control points" has_colour 606060
keep_artifact "$work/structure.png" o-800-structure.png
xdotool key ctrl+shift+h ctrl+1
await_shot no_structure "structure view off, the start view" same_drawing "$work/handles.png"
echo "structure view: the O at 800% with its control points, then off again"
probe close "$client"
await_exit "$app_pid" "the program to close"

# 4. A 1000-point H starts below the window's bottom; Fit shows it whole below the buttons.
start_pathedit "$program" --text H --size 1000
click_at "${kGenerateAt[@]}"
settle
shot big
blank_drawing "$work/big.png" || fail "the 1000-point H shows at 100% already"
xdotool key ctrl+0
whole_below_buttons() {
    local l t r b
    read -r l t r b < <(ink_of "$(shot_name "$1")")
    ((l > 0 && t > 30 && r < client_w - 1 && b < client_h - 1))
}
await_shot fitted "the H whole, clear of the buttons" whole_below_buttons
keep_artifact "$work/fitted.png" h-1000-fit.png
pass "Ctrl+wheel in and out, the middle drag, structure view at 800%, Fit of a 1000-point H"
