# The structural edits' end-to-end cases, for X11 and for Wayland alike: each
# test sets up its display, its `key` and the pointer's verbs from its lib.sh
# (copy_points, double_click_at, drag_by, release_left), then sources this.

count_of() { wc -l <"$work/$1.points"; }
figures_of() { awk 'END { print $1 }' "$work/$1.points"; }
fill_at() { [[ $(probe pixel "$3" "$1" "$2") == "$kFill" ]]; }
background_at() { [[ $(probe pixel "$3" "$1" "$2") == "$kBackground" ]]; }

start_editing
copy_points generated

# 1. The T's top-right corner, clicked and deleted: one point fewer, and no point there.
click_at "$tr_x" "$tr_y"
key Delete
copy_points deleted
(($(count_of deleted) == $(count_of generated) - 1)) || fail "Delete: $(count_of deleted) points after $(count_of generated)"
! grep -qx "1 $tr_x $tr_y" "$work/deleted.points" || fail "Delete: the T's corner $tr_x,$tr_y is still there"
grep -v "^1 " "$work/generated.points" | diff -q - <(grep -v "^1 " "$work/deleted.points") >/dev/null ||
    fail "Delete: points of other letters changed"
await_shot deleted "the T without its corner" has_colour "$kFill"
keep_artifact "$work/deleted.png" deleted.png
echo "Delete: the T's corner $tr_x,$tr_y taken out, $(count_of deleted) points"
key ctrl+z

# 2. A double-click on the middle of the O's first curve: three points more, the new one there.
read -r mid_x mid_y < <(awk '$1 == 2 { p[++n] = $2 " " $3 } n == 4 { exit }
    END { split(p[1], a); split(p[2], b); split(p[3], c); split(p[4], d)
          printf "%d %d\n", (a[1] + 3 * b[1] + 3 * c[1] + d[1]) / 8 + 0.5, (a[2] + 3 * b[2] + 3 * c[2] + d[2]) / 8 + 0.5 }' \
    "$work/generated.points")
double_click_at "$mid_x" "$mid_y"
copy_points inserted
(($(count_of inserted) == $(count_of generated) + 3)) || fail "Insert: $(count_of inserted) points after $(count_of generated)"
new=$(awk 'NR == FNR { seen[$0] = 1; next } !seen[$0] { print $2, $3 }' "$work/generated.points" "$work/inserted.points" | sed -n 3p)
read -r new_x new_y <<<"$new"
((new_x - mid_x <= 1 && mid_x - new_x <= 1 && new_y - mid_y <= 1 && mid_y - new_y <= 1)) ||
    fail "Insert: the new point $new is not at the double-click $mid_x,$mid_y"
await_shot inserted "the new point selected" has_colour 0078ff
keep_artifact "$work/inserted.png" inserted.png
echo "Insert: a double-click at $mid_x,$mid_y on the O's curve put a point at $new"
key ctrl+z
key Escape

# 3. The L dragged across the O's ring: the even-odd fill leaves a hole where
# they overlap; Ctrl+Shift+O fills it.
read -r l_x l_y < <(awk '$1 == 4 { print $2, $3; exit }' "$work/generated.points")
read -r o_right o_mid < <(awk '$1 == 2 { if ($2 > r) r = $2; if (!t || $3 < t) t = $3; if ($3 > b) b = $3 }
    END { print r, int((t + b) / 2) }' "$work/generated.points")
read -r c_right < <(awk '$1 == 3 { if ($2 > r) r = $2 } END { print r }' "$work/generated.points")
double_click_at "$l_x" "$l_y"
dx=$((c_right - 10 - l_x))
press_left_at "$l_x" "$l_y"
drag_by $((dx / 2)) 0
drag_by $((dx - dx / 2)) 0
release_left
key Escape
hole_x=$(((c_right + o_right) / 2))
await_shot dragged "the hole where the L crosses the O's ring" background_at "$hole_x" "$o_mid"
keep_artifact "$work/dragged.png" dragged.png
copy_points dragged
key ctrl+shift+o
await_shot united "the overlap filled" fill_at "$hole_x" "$o_mid"
keep_artifact "$work/united.png" united.png
copy_points united
(($(figures_of united) < $(figures_of dragged))) || fail "Remove Overlaps: $(figures_of united) figures after $(figures_of dragged)"
grep "^1 " "$work/dragged.points" | diff -q - <(grep "^1 " "$work/united.points") >/dev/null ||
    fail "Remove Overlaps: the T, which overlaps nothing, changed"
echo "Remove Overlaps: the L across the O, $(figures_of dragged) figures became $(figures_of united)," \
    "the hole at $hole_x,$o_mid filled"

pass "Delete of the T's corner, a double-click on the O's curve, Remove Overlaps of the dragged L, read from the clipboard"
