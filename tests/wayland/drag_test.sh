#!/usr/bin/env bash
# On Wayland, dragging a handle reshapes the letter on screen: the handle lands
# on the release point, the bar follows it over the gap, Generate puts it back.
set -euo pipefail
usage="usage: drag_test.sh PATHEDIT SCREEN_PROBE POINTER_DRIVER"
program=${1:?$usage} screen_probe=${2:?$usage} driver=${3:?$usage}
source "$(dirname "$0")/lib.sh"

start_editing
{ read -r _ _ t_r _ _; read -r o_l _ o_r _ _; } < <(letters_of handles)
pixel() { probe pixel "$work/$1.png" "$2" "$3"; }

# The T's top-right corner goes right, at the height of the bar, into the O's ring.
#    TL______________ TR
#     |               ''--..__  P (in the O)
#    BL--+    +--------------'' BR
p_x=$(((o_l + o_r) / 2)) p_y=$(((tl_y + br_y) / 2))
echo "dragging the T's top-right handle $tr_x,$tr_y to $p_x,$p_y"
press_left_at "$tr_x" "$tr_y"
move_to $(((tr_x + p_x) / 2)) $(((tr_y + p_y) / 2))
move_to "$p_x" "$p_y"
pointer up left
park
await_shot dragged "the handle at the release point $p_x,$p_y" has_handle_at "$p_x" "$p_y"
keep_artifact "$work/dragged.png" dragged.png

[[ $(pixel dragged "$tr_x" "$tr_y") == "$kBackground" ]] || fail "the old corner $tr_x,$tr_y is not background"
g_x=$(((t_r + o_l) / 2))
g_y=$((($(line_y "$tl_x" "$tl_y" "$p_x" "$p_y" "$g_x") + $(line_y "$br_x" "$br_y" "$p_x" "$p_y" "$g_x")) / 2))
[[ $(pixel handles "$g_x" "$g_y") == "$kBackground" ]] || fail "the gap at $g_x,$g_y was not background"
[[ $(pixel dragged "$g_x" "$g_y") == "$kFill" ]] || fail "the bar stretched over the gap has no fill at $g_x,$g_y"

click_at "${kGenerateAt[@]}"
await_shot restored "the outline as it was before the drag" same_drawing "$work/handles.png"
pass "the handle follows the drag to the release point, the fill follows it, Generate restores it"
