#!/usr/bin/env bash
# The generated outline with edit mode off: six letters filled, 2-px black edges, no
# handles, no antialiasing, and the O's counter left as background.
set -euo pipefail
program=${1:?usage: outline_painting_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: outline_painting_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

start_x
start_openbox
start_pathedit
# Edit before there is an outline: nothing to show, no handles of points never made.
click_at "${kEditAt[@]}"
settle
shot edit_first
blank_drawing "$work/edit_first.png" || fail "Edit before Generate drew something"
click_at "${kEditAt[@]}"
generate outline
lacks_handles "$work/outline.png" || fail "handles drawn with edit mode off"
keep_artifact "$work/outline.png" outline.png

mapfile -t letters < <(letters_of outline)
((${#letters[@]} == 6)) || fail "expected the six letters of TOLVAN, found ${#letters[@]} blobs: ${letters[*]}"
read -r t_l t_t t_r t_b _ <<<"${letters[0]}"
read -r o_l o_t o_r o_b _ <<<"${letters[1]}"
# The text cell's top-left is at 40,40: the ink starts just right of and below it.
((t_l >= 40 && t_l < 48 && t_t > 40 && t_t < 40 + 67)) || fail "the T starts at $t_l,$t_t, not near the cell at 40,40"

# Every pixel is background, fill or black: an antialiased edge would bring other shades.
for rect in "${kDrawingRects[@]}"; do
    read -r l t r b <<<"$rect"
    seen=0
    for colour in "$kBackground" "$kFill" "$kBlack"; do
        seen=$((seen + $(probe count "$work/outline.png" "$colour" "$l" "$t" "$r" "$b")))
    done
    ((seen == (r - l) * (b - t))) || fail "$(((r - l) * (b - t) - seen)) pixels in $rect are neither background, fill nor black"
done

# Runs along a row, as row_runs gives them: an edge is 2 black pixels, a
# fill or gap any number of one colour.
edge="2 $kBlack" gap="[0-9]+ $kBackground" fill="[0-9]+ $kFill"
# Across the T's stem, three quarters down, from inside the T's bar to either side.
stem_row=$((t_t + (t_b - t_t) * 3 / 4))
stem=$(row_runs "$work/outline.png" "$stem_row" $((t_l + (t_r - t_l) / 6)) $((t_r - (t_r - t_l) / 6)))
stem_pattern="^$gap $edge $fill $edge $gap\$"
[[ $stem =~ $stem_pattern ]] || fail "across the T's stem at row $stem_row: $stem"
# Across the O's middle: ring, counter (background), ring.
o_row=$(((o_t + o_b) / 2))
ring=$(row_runs "$work/outline.png" "$o_row" $((o_l - 2)) $((o_r + 2)))
ring_pattern="^$gap $edge $fill $edge ([0-9]+) $kBackground $edge $fill $edge $gap\$"
[[ $ring =~ $ring_pattern ]] || fail "across the O at row $o_row: $ring"
((BASH_REMATCH[1] > 10)) || fail "the O's counter is only ${BASH_REMATCH[1]} px wide"
echo "T stem row $stem_row: $stem"
echo "O row $o_row: $ring"

# Edit on and off again: the handles come and go, the outline stays.
toggle_edit on
toggle_edit off again
same_drawing "$work/outline.png" "$work/again.png" || fail "the outline changed after edit mode went on and off"
pass "filled, 2-px edged, unantialiased outline with an empty counter and no handles in edit mode off"
