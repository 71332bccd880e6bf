#!/usr/bin/env bash
# On Wayland, a left press on a handle confines the pointer to the window's
# surface: relative moves far outside stop at its edges, as the dragged point
# shows, and a resize mid-drag holds it to the new size; the release frees it,
# so the same moves then reach the screen's edge.
set -euo pipefail
usage="usage: confinement_test.sh PATHEDIT SCREEN_PROBE POINTER_DRIVER"
program=${1:?$usage} screen_probe=${2:?$usage} driver=${3:?$usage}
source "$(dirname "$0")/lib.sh"

# Free: a far move goes to the screen's bottom-right pixel, and a move back by
# the distance from there reaches the T's bottom-left handle, which then drags.
# The program frees the pointer when it handles the release, after sway has
# passed it on; Edit off and on again is handled after it.
expect_free() {
    toggle_edit off "settled_off"
    toggle_edit on "settled_on"
    pointer rel 3000 3000
    pointer rel $((client_x + bl_x - (kScreenW - 1))) $((client_y + bl_y - (kScreenH - 1)))
    pointer down left
    pointer rel 20 20
    pointer up left
    park
    await_shot freed "the bottom-left handle dragged from the screen's corner ($1)" \
        has_handle_at $((bl_x + 20)) $((bl_y + 20))
    echo "free $1"
}

start_editing
echo "client $client_x,$client_y ${client_w}x$client_h; T's corners $tl_x,$tl_y $bl_x,$bl_y"

# The dragged point is where the program sees the pointer: a step back in
# from a far move must land it that far inside the held edge.
#   name, far move, step back, where the point lands
rows=(
    "past the bottom-right  3000  3000 -100 -100 $((client_w - 1 - 100)) $((client_h - 1 - 100))"
    "past the top-left     -3000 -3000  100  100 100 100"
    "past the right          3000    0  -60    0 $((client_w - 1 - 60)) 100"
)
press_left_at "$tl_x" "$tl_y"
# The point jumps under the pointer on the first move; once that is on
# screen, the program has handled the press and asked for the confinement.
pointer rel 1 1
await_shot pressed "the dragged point under the pointer" has_handle_at $((tl_x + 1)) $((tl_y + 1))
for row in "${rows[@]}"; do
    read -r -a words <<<"$row"
    n=${#words[@]}
    name=${words[*]:0:n-6}
    pointer rel "${words[n-6]}" "${words[n-5]}"
    pointer rel "${words[n-4]}" "${words[n-3]}"
    want_x=${words[n-2]} want_y=${words[n-1]}
    await_shot "held" "the pointer held inside the window ($name): the point at $want_x,$want_y" \
        has_handle_at "$want_x" "$want_y"
    echo "held $name: the point at $want_x,$want_y"
done
# Resized mid-drag: the hold is on the surface, so it takes the new size
# (and sway, keeping the centre, moves the window). Sway gives the moves of a
# drag in coordinates from where the surface was at the press, so the point
# lands where the held spot on screen is, seen from there.
pointer rel -300 0
pressed_x=$client_x pressed_y=$client_y
swaymsg '[app_id="^pathedit$"] resize set width 804 px height 527 px' >/dev/null
resized() { read_geometry && ((client_w > 655)); }
wait_until "the window to take its new size" resized
echo "resized mid-drag to ${client_w}x$client_h at $client_x,$client_y"
want_x=$((client_x + client_w - 1 - 100 - pressed_x)) want_y=$((client_y + client_h - 1 - 100 - pressed_y))
pointer rel 3000 3000
pointer rel -100 -100
await_shot "held_resized" "the pointer held inside the resized window: the point at $want_x,$want_y" \
    has_handle_at "$want_x" "$want_y"
echo "held past the bottom-right after the resize: the point at $want_x,$want_y"
pointer up left
expect_free "after the left release"

pass "a drag holds the pointer inside the window's surface and the release frees it"
