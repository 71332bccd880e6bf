#!/usr/bin/env bash
# A copy of the program without its bundled font still draws heavy letters from the
# installed fallback, and its captions in the Japanese face.
set -euo pipefail
program=${1:?usage: fallback_font_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: fallback_font_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

[[ -n $(fc-list ':family=Inter:style=Black') ]] || fail "Inter Black (fonts-inter) is not installed"
mkdir "$work/bin"
cp "$program" "$work/bin/pathedit"
[[ ! -e $work/bin/fonts && ! -e $work/share/pathedit/fonts ]] || fail "the copy has fonts beside it"

start_x
start_openbox
start_pathedit
generate bundled
probe close "$client"
await_exit "$app_pid" "the program with its bundled font to close"

start_pathedit "$work/bin/pathedit"
generate fallback
keep_artifact "$work/fallback.png" fallback.png
stderr=$(cat "$work/pathedit.log")
[[ -z $stderr ]] || echo "the copy said on stderr: $stderr"

# Another face than the bundled one, unless a system font takes its place anyway.
if [[ -n $(fc-list ':family=Arial Black') || -n $(fc-list ':family=Archivo Black') ]]; then
    echo "note: a system copy of the outline face is installed; the fallback cannot show"
else
    ! same_drawing "$work/bundled.png" "$work/fallback.png" || fail "the copy without fonts/ drew the bundled face"
fi

mapfile -t letters < <(letters_of fallback)
((${#letters[@]} >= 5)) || fail "expected the letters of TOLVAN, found ${#letters[@]} blobs: ${letters[*]}"
read -r t_l t_t t_r t_b _ <<<"${letters[0]}"
# Across the T's stem: a 2-px edge, a wide fill, a 2-px edge. A black weight
# has a stem a fifth of the cap height or more; a regular one about half that.
stem_row=$((t_t + (t_b - t_t) * 3 / 4))
runs=$(row_runs "$work/fallback.png" "$stem_row" "$t_l" "$t_r")
pattern="^[0-9]+ $kBackground 2 $kBlack ([0-9]+) $kFill 2 $kBlack [0-9]+ $kBackground\$"
[[ $runs =~ $pattern ]] ||
    fail "across the T's stem at row $stem_row: $runs"
stem=$((BASH_REMATCH[1] + 4)) cap=$((t_b - t_t))
echo "fallback T: stem $stem px wide, $cap px tall"
((stem * 5 >= cap)) || fail "the T's stem is $stem px for a $cap px letter: not a heavy face"

for caption in "生成 ${kGenerateRect[*]}" "編集 ${kEditRect[*]}"; do
    read -r text l t r b <<<"$caption"
    caption_in "$work/fallback.png" "$text" "$l" "$t" "$r" "$b" ||
        fail "without fonts/ the caption $text is not IPA P Gothic ($caption_mismatch of $caption_ink)"
done
pass "without its font file the program draws heavy fallback letters and Japanese captions"
