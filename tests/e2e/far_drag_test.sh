#!/usr/bin/env bash
# Far drags: the point follows the pointer held on the frame's edge (negative client
# coordinates over the title bar); a small window paints its clipped outline and answers.
set -euo pipefail
program=${1:?usage: far_drag_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: far_drag_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

start_editing

# True when file $4 has black within 2 px of where the line from P ($1,$2)
# to each of the T's neighbours of the dragged corner crosses row $3.
edges_cross_row() {
    local px=$1 py=$2 y=$3 file=$4 n x
    for n in "$tr_x $tr_y" "$bl_x $bl_y"; do
        # shellcheck disable=SC2086 # a point is two words
        x=$(line_x "$px" "$py" $n "$y")
        [[ $(probe count "$file" "$kBlack" $((x - 2)) "$y" $((x + 3)) $((y + 1))) != 0 ]] || return 1
    done
}
# Black in row 0 only where those two lines cross it: a point held at the
# client's edge instead would put its handle and edges elsewhere.
only_edges_in_top_row() {
    local px=$1 py=$2 file=$3 a b
    a=$(line_x "$px" "$py" "$tr_x" "$tr_y" 0) b=$(line_x "$px" "$py" "$bl_x" "$bl_y" 0)
    local l=$((a < b ? a : b)) r=$((a < b ? b : a))
    # A 2-px edge at a shallow slope covers a few pixels of a row.
    local near
    near=$(probe count "$file" "$kBlack" $((l - 6)) 0 $((r + 7)) 1)
    [[ $(probe count "$file" "$kBlack" 0 0 "$client_w" 1) == "$near" ]]
}
far_point_drawn() {
    edges_cross_row "$1" "$2" 0 "$3" && edges_cross_row "$1" "$2" 2 "$3" && only_edges_in_top_row "$@"
}

# The T's top-left corner, dragged to far spots: where the pointer stops
# (screen), hence where the point goes (client).
press_left_at "$tl_x" "$tl_y"
settle
targets=(
    "$((client_x + 300)) 5 $((client_x + 300)) $outer_top"   # straight up, over the title bar
    "5 5 $outer_left $outer_top"                             # the frame's top-left corner
)
for row in "${targets[@]}"; do
    read -r to_x to_y held_x held_y <<<"$row"
    expect_pinned "$to_x" "$to_y" "$held_x" "$held_y" "dragging towards $to_x,$to_y"
    p_x=$((held_x - client_x)) p_y=$((held_y - client_y))
    await_shot "far_$p_x" "the edges to run to the point at $p_x,$p_y" far_point_drawn "$p_x" "$p_y"
    echo "pointer sent to $to_x,$to_y held at $held_x,$held_y: the point is at client $p_x,$p_y"
done
xdotool mouseup 1
await_free "after the far drag"
keep_artifact "$work/far_$p_x.png" far_corner.png

# A small window: the outline is mostly cut off.
xdotool windowsize --sync "$client" 200 150
wait_until "the window to take its new size" eval 'read_geometry; ((client_w == 200 && client_h == 150))'
click_at "${kGenerateAt[@]}"
await_shot small_before "the restored outline in the small window" has_handle_at "$tl_x" "$tl_y"
press_left_at "$tl_x" "$tl_y"
settle
held_x=$((outer_right - 1)) held_y=$((outer_bottom - 1))
expect_pinned 1270 1000 "$held_x" "$held_y" "dragging towards the far corner of the small window"
p_x=$((held_x - client_x)) p_y=$((held_y - client_y))
xdotool mouseup 1
await_free "after the drag in the small window"

# Still answering: Edit takes the handles away, showing the clipped outline
# with the edges from the point, just outside the bottom-right corner, to the T.
click_at "${kEditAt[@]}"
small_clipped() {
    lacks_handles "$1" || return 1
    local n x y=$((client_h - 1))
    for n in "$tr_x $tr_y" "$bl_x $bl_y"; do
        # shellcheck disable=SC2086 # a point is two words
        x=$(line_x "$p_x" "$p_y" $n "$y")
        ((x < client_w)) || x=$((client_w - 1))
        [[ $(probe count "$1" "$kBlack" $((x - 2)) $((y - 2)) $((x + 3)) $((y + 1))) != 0 ]] || return 1
    done
    has_colour "$kFill" "$1"
}
await_shot small_dragged "the clipped outline reaching $p_x,$p_y without handles" small_clipped
keep_artifact "$work/small_dragged.png" small_window.png
click_at "${kEditAt[@]}"
click_at "${kGenerateAt[@]}"
await_shot small_restored "Generate to restore the outline in the small window" same_drawing "$work/small_before.png"
pass "far drags follow the pointer to the frame's edge; the small window paints its clipped outline and answers"
