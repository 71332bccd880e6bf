#!/usr/bin/env bash
# One document at a time, as a user meets it on X11 under openbox: a file at
# start, a drag, Ctrl+O of another file asks before the drag is lost; after
# Discard, Ctrl+Z brings back nothing of the first file and Ctrl+S onto a file
# another program made asks, so that it stays byte for byte as it was. F5 on a
# file marks it modified, and closing asks.
set -euo pipefail
program=${1:?usage: documents_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: documents_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

title() { xprop -id "$client" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'; }
window_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# The questions are titled as the window is before it has a file.
prompt_up() { xdotool search --onlyvisible --name '^パスデータの編集$' 2>/dev/null | grep -qvx "$client"; }
prompt_gone() { ! prompt_up; }
focused_on() { [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) =~ $1 ]]; }
answer() {  # waits for a question with the keyboard, then types KEYS
    wait_until "$1" prompt_up
    wait_until "$1 to have the keyboard" focused_on '^パスデータの編集$'
    shift
    xdotool key "$@"
}

QT_QPA_PLATFORM=offscreen "$program" --export "$work/a.svg"
cat >"$work/b.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="655" height="409">
  <rect x="300" y="150" width="200" height="150" fill="#3070c0"/>
  <text x="60" y="380" font-size="30">words</text>
</svg>
SVG
cp "$work/b.svg" "$work/b-before.svg"

start_x
start_openbox
start_check="has_colour $kFill" start_pathedit "$program" "$work/a.svg"
toggle_edit on handles
find_t_corners handles
press_left_at "$tl_x" "$tl_y"
move_to $((tl_x + 40)) $((tl_y + 30))
xdotool mouseup 1
wait_until "the drag's modified mark" eval '[[ $(title) == "a.svg* — パスデータの編集" ]]'
xdotool key ctrl+o
wait_until "the Open dialog" window_named '^Open Outline$'
wait_until "the Open dialog to have the keyboard" focused_on '^Open Outline$'
xdotool type --delay 2 "$work/b.svg"
xdotool key Return
answer "the question before the drag is lost" Tab space  # Save, Discard, Cancel: Discard
answer "the note that the text is left out" Return
wait_until "the note to go" prompt_gone
await_shot opened "b.svg's rectangle" fill_only_in 305 155 495 295 0 30 295 409
[[ $(title) == "b.svg — パスデータの編集" ]] || fail "title after the open: $(title)"
xdotool key ctrl+z
settle
shot after_undo
same_drawing "$work/after_undo.png" "$work/opened.png" || fail "Ctrl+Z after the open changed the picture"
[[ $(title) == "b.svg — パスデータの編集" ]] || fail "title after Ctrl+Z: $(title)"
xdotool key ctrl+s
answer "the question before another program's file is overwritten" Escape
wait_until "the question to go" prompt_gone
cmp -s "$work/b.svg" "$work/b-before.svg" || fail "b.svg changed"
echo "Open asked, Ctrl+Z changed nothing, Ctrl+S asked: b.svg byte for byte as it was"

xdotool key F5
wait_until "Generate's modified mark" eval '[[ $(title) == "b.svg* — パスデータの編集" ]]'
xdotool key ctrl+q
answer "the close question" Escape
wait_until "the question to go" prompt_gone
settle
alive "$app_pid" || fail "Cancel closed the window"
probe close "$client"
answer "the close question" Tab space
await_exit "$app_pid" "the program to end on Discard"
cmp -s "$work/b.svg" "$work/b-before.svg" || fail "b.svg changed on Discard"
pass "a document at a time: Open asks, undo stays in the document, Save asks before another program's file, F5 on a file is a change"
