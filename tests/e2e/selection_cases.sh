# The selection's end-to-end cases, for X11 and for Wayland alike: each test
# sets up its display, its `key` and the pointer's verbs from its lib.sh
# (copy_points, double_click_at, drag_by, release_left, hold_shift,
# free_shift), then sources this.

expect_unmoved() {
    local got
    got=$(moved_points "$work/$2.points" "$work/$3.points")
    [[ -z $got ]] || fail "$1: points moved: $(head -n 5 <<<"$got" | tr '\n' ';')"
    echo "$1: every point where it was"
}
shows_selection() { has_colour 0078ff "$1"; }
shows_no_selection() { ! shows_selection "$1"; }
has_selected_at() { [[ $(probe pixel "$3" "$1" "$2") == 0078ff ]]; }
shows_band() { [[ $(probe count "$1" ffffff 0 30 "$client_w" "$client_h") -gt 10 ]]; }

start_editing
copy_points generated
read -r t_l t_t t_r t_b _ < <(letters_of handles | head -n 1)
echo "the T as generated: $(awk '$1 == 1 { printf "%s%s,%s", sep, $2, $3; sep = " " }' "$work/generated.points")"

# 1. A band around the T, from above its left to below its right; Right three times.
press_left_at $((t_l - 3)) $((t_t - 3))
move_to $(((t_l + t_r) / 2)) $(((t_t + t_b) / 2))
move_to "$t_r" "$t_b"
await_shot band "the band's dashed outline" shows_band
keep_artifact "$work/band.png" band.png
release_left
await_shot selected "the T's handles drawn selected" shows_selection
keep_artifact "$work/selected.png" selected.png
for _ in 1 2 3; do key Right; done
copy_points nudged
echo "the T after Right three times: $(awk '$1 == 1 { printf "%s%s,%s", sep, $2, $3; sep = " " }' "$work/nudged.points")"
expect_moves "a band around the T, then Right three times" "$work/generated.points" "$work/nudged.points" \
    '$1 == 1' 3 0
key ctrl+z
copy_points undone
expect_unmoved "Ctrl+Z after the three nudges" generated undone

# 2. Shift+click the T's top-left and bottom-right corners, then drag the first by 20,10.
key Escape
await_shot deselected "Esc: nothing selected" shows_no_selection
first=$(point_index_at "$work/generated.points" "$tl_x" "$tl_y")
second=$(point_index_at "$work/generated.points" "$br_x" "$br_y")
[[ -n $first && -n $second ]] || fail "no stored points at the T's corner handles $tl_x,$tl_y and $br_x,$br_y"
hold_shift
click_at "$tl_x" "$tl_y"
click_at "$br_x" "$br_y"
free_shift
press_left_at "$tl_x" "$tl_y"
drag_by 10 5
drag_by 10 5
release_left
copy_points two
expect_moves "Shift+click two corners, drag one by 20,10" "$work/generated.points" "$work/two.points" \
    "NR - 1 == $first || NR - 1 == $second" 20 10
key ctrl+z

# 3. A double-click on the O's first point selects its outer figure; Shift+Down moves it by 10.
read -r o_x o_y < <(awk '$1 == 2 { print $2, $3; exit }' "$work/generated.points")
double_click_at "$o_x" "$o_y"
key shift+Down
copy_points figure
expect_moves "a double-click on the O, then Shift+Down" "$work/generated.points" "$work/figure.points" \
    '$1 == 2' 0 10
key ctrl+z

# 4. Ctrl+A and a drag, Esc mid-drag; then the drag again with Shift held.
key ctrl+a
press_left_at "$tl_x" "$tl_y"
drag_by 30 30
await_shot all_moving "every point following the drag" has_selected_at $((tl_x + 30)) $((tl_y + 30))
key Escape
release_left
copy_points cancelled
expect_unmoved "Ctrl+A, a drag, Esc mid-drag" generated cancelled
press_left_at "$tl_x" "$tl_y"
hold_shift
drag_by 20 4
drag_by 20 5
release_left
free_shift
copy_points level
expect_moves "Ctrl+A, a drag to 40,9 with Shift held" "$work/generated.points" "$work/level.points" 1 40 0
key ctrl+z
copy_points level_undone
expect_unmoved "Ctrl+Z after the drag of every point" generated level_undone

pass "a band, Shift+click, a double-click's figure, Ctrl+A; nudges, drags, Shift's line, Esc and Ctrl+Z, read from the clipboard"
