#!/usr/bin/env bash
# Dragging a handle reshapes the letter on screen: the handle lands on the release
# point, the fill follows the new edges (even-odd), Generate puts the outline back.
set -euo pipefail
program=${1:?usage: drag_painting_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: drag_painting_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

start_x
start_openbox
start_pathedit
generate generated
toggle_edit on before
find_t_corners before
{ read -r t_l t_t t_r t_b _; read -r o_l o_t o_r o_b _; } < <(letters_of generated)
pixel() { probe pixel "$work/$1.png" "$2" "$3"; }

# The T's top-right corner goes right, at the height of the bar, into the
# top of the O's ring: the bar then reaches over the gap and into the O.
#    TL______________ TR
#     |               ''--..__  P (in the O)
#    BL--+    +--------------'' BR
p_x=$(((o_l + o_r) / 2)) p_y=$(((tl_y + br_y) / 2))
[[ $(pixel generated "$p_x" "$p_y") == "$kFill" ]] || fail "the target $p_x,$p_y is not in the O's ring"
echo "dragging the T's top-right handle $tr_x,$tr_y to $p_x,$p_y"
press_left_at "$tr_x" "$tr_y"
move_to $(((tr_x + p_x) / 2)) $(((tr_y + p_y) / 2))
move_to "$p_x" "$p_y"
xdotool mouseup 1
await_shot dragged "the handle at the release point $p_x,$p_y" has_handle_at "$p_x" "$p_y"
keep_artifact "$work/dragged.png" dragged.png

# The handle covers X-3 .. X+2 and Y-3 .. Y+2 exactly; the new edges leave
# towards the left, so right of and below the square nothing is black.
for spot in "-3 -3 $kBlack" "2 2 $kBlack" "-3 2 $kBlack" "2 -3 $kBlack" "3 0 !" "0 3 !"; do
    read -r dx dy want <<<"$spot"
    got=$(pixel dragged $((p_x + dx)) $((p_y + dy)))
    if [[ $want == '!' ]]; then
        [[ $got != "$kBlack" ]] || fail "black at $((p_x + dx)),$((p_y + dy)), outside the handle"
    else
        [[ $got == "$want" ]] || fail "$got at $((p_x + dx)),$((p_y + dy)), inside the handle"
    fi
done

# Nothing left where the corner was: no handle, and outside the new bar.
while read -r x y; do
    ((x < tr_x - 3 || x > tr_x + 3 || y < tr_y - 3 || y > tr_y + 3)) ||
        fail "a handle at $x,$y is still at the old corner"
done < <(handles_of dragged)
[[ $(pixel dragged "$tr_x" "$tr_y") == "$kBackground" ]] || fail "the old corner $tr_x,$tr_y is not background"

# Midway between the new top edge (TL to P) and the new lower edge (BR to P).
top_edge() { line_y "$tl_x" "$tl_y" "$p_x" "$p_y" "$1"; }
lower_edge() { line_y "$br_x" "$br_y" "$p_x" "$p_y" "$1"; }
wedge_middle() { echo $((($(top_edge "$1") + $(lower_edge "$1")) / 2)); }
wedge_half() { echo $((($(lower_edge "$1") - $(top_edge "$1")) / 2)); }

# The gap between the T and the O is now inside the bar.
g_x=$(((t_r + o_l) / 2))
g_y=$(wedge_middle "$g_x")
[[ $(pixel generated "$g_x" "$g_y") == "$kBackground" ]] || fail "the gap at $g_x,$g_y was not background"
[[ $(pixel dragged "$g_x" "$g_y") == "$kFill" ]] || fail "the bar stretched over the gap has no fill at $g_x,$g_y"

# Where the bar lies over the O's ring, both outlines cover the spot: by the
# even-odd rule it is empty (a nonzero winding rule would fill it).
r_x=""
for ((x = o_l + 3; x < p_x - 8; x++)); do
    y=$(wedge_middle "$x")
    deep=$(probe count "$work/generated.png" "$kFill" $((x - 3)) $((y - 3)) $((x + 4)) $((y + 4)))
    if (($(wedge_half "$x") >= 5 && deep == 49)); then
        r_x=$x r_y=$y
        break
    fi
done
[[ -n $r_x ]] || fail "no spot where the stretched bar lies well inside the O's ring"
[[ $(pixel dragged "$r_x" "$r_y") == "$kBackground" ]] ||
    fail "where the bar overlaps the O's ring ($r_x,$r_y) it is $(pixel dragged "$r_x" "$r_y"), not background"
echo "gap $g_x,$g_y filled; overlap with the O at $r_x,$r_y empty"

# Generate again: the outline as generated, edit mode still on.
click_at "${kGenerateAt[@]}"
await_shot restored "the outline as it was before the drag" same_drawing "$work/before.png"
pass "the handle follows the drag to the release point, the fill follows the outline, Generate restores it"
