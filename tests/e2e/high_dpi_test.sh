#!/usr/bin/env bash
# At 120 dpi the window and buttons keep their pixel sizes while the 100 pt outline
# grows from 133 to 167 px about the text cell's corner at 40,40.
set -euo pipefail
program=${1:?usage: high_dpi_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: high_dpi_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

# Sizes of the T and the O in shot NAME, and their distances from the cell's
# corner, into the array named by $2: T width, T height, T top, O width, O height, O left.
measure() {
    local -n into=$2
    local t_l t_t t_r t_b o_l o_t o_r o_b
    { read -r t_l t_t t_r t_b _; read -r o_l o_t o_r o_b _; } < <(letters_of "$1")
    [[ -n $o_b ]] || fail "fewer than two letters in $1"
    into=($((t_r - t_l)) $((t_b - t_t)) $((t_t - 40)) $((o_r - o_l)) $((o_b - o_t)) $((o_l - 40)))
}
names=("T width" "T height" "T top below the cell" "O width" "O height" "O left of the cell")

start_x
start_openbox
start_pathedit
generate at96
measure at96 sizes96
stop_x

start_x
set_xft_dpi 120
start_openbox
start_pathedit
((client_w == 655 && client_h == 409)) || fail "at 120 dpi the client area is ${client_w}x$client_h"
for button in "生成 ${kGenerateRect[*]}" "編集 ${kEditRect[*]}"; do
    read -r text l t r b <<<"$button"
    bounds=$(probe bbox "$work/start.png" "!$kBackground" $((l - 2)) $((t - 2)) $((r + 2)) $((b + 2)))
    [[ $bounds == "$l $t $r $b" ]] || fail "at 120 dpi the button $text covers $bounds, not $l $t $r $b"
    caption_in "$work/start.png" "$text" "$l" "$t" "$r" "$b" ||
        fail "at 120 dpi the caption $text is not 12 px IPA P Gothic ($caption_mismatch of $caption_ink)"
done
generate at120
keep_artifact "$work/at120.png" at120.png
measure at120 sizes120

# 100 pt is 133 px at 96 dpi and 167 px at 120; the 2-px edge does not
# scale, and each side may round by a pixel.
for i in "${!names[@]}"; do
    a=${sizes96[i]} b=${sizes120[i]}
    echo "${names[i]}: $a px at 96 dpi, $b px at 120 dpi (expected about $(((a * 167 + 66) / 133)))"
    ((a > 0 && (b * 133 - a * 167) <= 2 * 133 && (a * 167 - b * 133) <= 2 * 133)) ||
        fail "${names[i]} grew from $a to $b px, not by 167/133"
done
pass "at 120 dpi the window stays 655x409 with 75x25 buttons and the outline grows by 167/133"
