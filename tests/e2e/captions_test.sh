#!/usr/bin/env bash
# The two buttons as the user sees them: 75 x 25 at their places, captioned in
# IPA P Gothic at 12 px (not boxes, not another face or size).
set -euo pipefail
program=${1:?usage: captions_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: captions_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

[[ -n $(fc-list ':family=IPAPGothic') ]] || fail "IPA P Gothic (fonts-ipafont-gothic) is not installed"
start_x
start_openbox
start_pathedit
shot captions
keep_artifact "$work/captions.png" captions.png

# Checks one button in $work/$1.png: its frame and caption; $2 the caption,
# the rest its client rectangle.
check_button() {
    local file=$work/$1.png text=$2 l=$3 t=$4 r=$5 b=$6
    # The button is what differs from the face around it: exactly its rectangle.
    local bounds
    bounds=$(probe bbox "$file" "!$kBackground" $((l - 2)) $((t - 2)) $((r + 2)) $((b + 2)))
    [[ $bounds == "$l $t $r $b" ]] || fail "button '$text' covers $bounds, not $l $t $r $b"
    caption_in "$file" "$text" "$l" "$t" "$r" "$b" ||
        fail "the caption of '$text' is not IPA P Gothic at 12 px ($caption_mismatch of $caption_ink dark pixels unmatched)"
    echo "caption '$text': $caption_ink dark pixels, $caption_mismatch unmatched by IPA P Gothic 12 px"
}
check_button captions 生成 "${kGenerateRect[@]}"
check_button captions 編集 "${kEditRect[@]}"

# The comparison tells captions apart: the other button's text does not fit.
! caption_in "$work/captions.png" 編集 "${kGenerateRect[@]}" || fail "the caption comparison cannot tell 生成 from 編集"

# Captions stay when the window repaints after use.
generate
toggle_edit on
check_button edit_on 生成 "${kGenerateRect[@]}"
check_button edit_on 編集 "${kEditRect[@]}"
pass "buttons 75x25 at 8,3 and 86,3 with captions 生成 and 編集 in IPA P Gothic"
