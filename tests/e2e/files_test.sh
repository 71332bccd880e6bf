#!/usr/bin/env bash
# Files and the clipboard on X11 under openbox: Copy offers the SVG document
# and its text, a document or bare path data another program put on the
# clipboard pastes, Save As takes a path typed into the file dialog, the
# title names the file, the file given on the command line opens with the
# window, the close prompt's three answers do their jobs, and a file dropped
# on the window opens (an XDND source of the screen probe's).
set -euo pipefail
program=${1:?usage: files_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: files_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

command -v xclip >/dev/null || fail "xclip is needed (scripts/install-deps.sh installs it)"
title() { xprop -id "$client" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'; }
clip() { xclip -selection clipboard -o "$@"; }
# Another program owns the clipboard with FILE as TYPE until the next owner comes.
offer() {
    offered_type=$1
    spawn xclip xclip -quiet -selection clipboard -t "$1" -i "$2"
    wait_until "xclip to own the clipboard" eval '[[ $(clip -t TARGETS 2>/dev/null) == *"$offered_type"* ]]'
}
window_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# The prompt is titled as the window is before it has a file.
prompt_up() { xdotool search --onlyvisible --name '^パスデータの編集$' 2>/dev/null | grep -qvx "$client"; }
prompt_gone() { ! prompt_up; }
# Keys go where the X input focus is: a dialog that is mapped but not yet
# focused would let them reach the main window.
focused_on() { [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) =~ $1 ]]; }

start_x
start_openbox
start_pathedit
generate

# 1. Copy: the document as image/svg+xml and as text, the one --export writes.
xdotool key ctrl+c
wait_until "the program to own the clipboard" eval '[[ $(clip -t TARGETS 2>/dev/null) == *image/svg+xml* ]]'
targets=$(clip -t TARGETS | tr '\n' ' ')
echo "Copy: the clipboard offers $targets"
for type in image/svg+xml UTF8_STRING text/plain; do
    [[ " $targets " == *" $type "* ]] || fail "Copy does not offer $type: $targets"
done
clip -t image/svg+xml >"$work/copied.svg"
clip -t UTF8_STRING >"$work/copied.txt"
cmp -s "$work/copied.svg" "$work/copied.txt" || fail "the text Copy offers is not the document"
QT_QPA_PLATFORM= "$program" --export - >"$work/exported.svg" 2>>"$work/export.log"
cmp -s "$work/copied.svg" "$work/exported.svg" || fail "Copy's document differs from what --export writes"
grep -q '<path d="M ' "$work/copied.svg" || fail "Copy's document holds no path: $(head -c 300 "$work/copied.svg")"
xdotool key ctrl+shift+c
wait_until "the C arrays on the clipboard" eval '[[ $(clip -t UTF8_STRING 2>/dev/null) == *outline_points* ]]'
echo "Copy: the same document as --export; Copy as C Arrays: $(clip -t UTF8_STRING | grep -c '^ *{') points"

# 2. Paste of a document another program offers as image/svg+xml, then of bare path data as text.
cat >"$work/rect.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="655" height="409" viewBox="0 0 655 409"><path d="M 300 150 L 500 150 L 500 300 L 300 300 Z"/></svg>
SVG
offer image/svg+xml "$work/rect.svg"
xdotool key ctrl+v
await_shot pasted_rect "the pasted rectangle, and nothing else" fill_only_in 305 155 495 295 0 30 295 409
printf 'M 40 60 L 140 60 L 90 160 Z' >"$work/tri.txt"
offer UTF8_STRING "$work/tri.txt"
xdotool key ctrl+v
await_shot pasted_tri "the pasted triangle in place of the rectangle" fill_only_in 85 70 95 100 200 30 655 409
echo "Paste: a document offered as image/svg+xml, then bare path data as text"

# 3. Save As through the file dialog, a path typed with the keyboard.
xdotool key ctrl+shift+s
wait_until "the Save dialog" window_named '^Save Outline$'
wait_until "the Save dialog to have the keyboard" focused_on '^Save Outline$'
xdotool type --delay 2 "$work/saved.svg"
xdotool key Return
wait_until "the file to be written" test -s "$work/saved.svg"
wait_until "the title to name the file" eval '[[ $(title) == "saved.svg — パスデータの編集" ]]'
grep -q 'M 40 60 L 140 60 L 90 160 Z' "$work/saved.svg" || fail "the saved file is not the outline: $(cat "$work/saved.svg")"
cp "$work/saved.svg" "$work/saved-first.svg"
echo "Save As: typed into the dialog, written, title '$(title)'"

# 4. The close prompt. Undo makes a change: the title marks it.
xdotool key ctrl+z
wait_until "the modified mark" eval '[[ $(title) == "saved.svg* — パスデータの編集" ]]'
probe close "$client"
wait_until "the close prompt" prompt_up
wait_until "the close prompt to have the keyboard" focused_on '^パスデータの編集$'
xdotool key Escape
wait_until "the prompt to go on Cancel" prompt_gone
settle
alive "$app_pid" || fail "Cancel closed the window"
probe close "$client"
wait_until "the close prompt" prompt_up
wait_until "the close prompt to have the keyboard" focused_on '^パスデータの編集$'
xdotool key Tab space  # Save, Discard, Cancel: the focus starts on Save
await_exit "$app_pid" "the program to end on Discard"
((exit_status == 0)) || fail "Discard: status $exit_status"
cmp -s "$work/saved.svg" "$work/saved-first.svg" || fail "Discard changed the file"
echo "close prompt: Cancel keeps the window, Discard closes it and keeps the file"

# 5. The file on the command line opens with the window; Save from the prompt writes it.
start_check="has_colour $kFill" start_pathedit "$program" "$work/saved.svg"
same_drawing "$work/start.png" "$work/pasted_tri.png" || fail "the window did not open showing the file"
[[ $(title) == "saved.svg — パスデータの編集" ]] || fail "title at start: $(title)"
offer image/svg+xml "$work/rect.svg"
xdotool key ctrl+v
await_shot pasted_again "the rectangle pasted over the file's outline" fill_only_in 305 155 495 295 0 30 295 409
probe close "$client"
wait_until "the close prompt" prompt_up
wait_until "the close prompt to have the keyboard" focused_on '^パスデータの編集$'
xdotool key Return
await_exit "$app_pid" "the program to end on Save"
((exit_status == 0)) || fail "Save: status $exit_status"
grep -q 'M 300 150 L 500 150 L 500 300 L 300 300 Z' "$work/saved.svg" || fail "Save did not write the rectangle"
echo "pathedit FILE.svg opens showing it; the prompt's Save writes the file and closes"

# 6. A file dropped on the window, as a file manager drags it: one .svg opens, anything else is refused.
start_pathedit
generate
printf 'not a picture' >"$work/picture.png"
drop_at() { probe drop "$client" $((client_x + 400)) $((client_y + 200)) "$@"; }
for uris in "file://$work/picture.png" "file://$work/saved.svg file://$work/saved-first.svg" \
    "http://localhost/saved.svg"; do
    # shellcheck disable=SC2086 # the URIs are words
    answer=$(drop_at $uris)
    [[ $answer == refused ]] || fail "a drop of $uris: $answer, not refused"
done
settle
shot after_refused
same_drawing "$work/after_refused.png" "$work/generated.png" || fail "a refused drop changed the picture"
answer=$(drop_at "file://$work/saved.svg")
[[ $answer == dropped ]] || fail "the drop of one .svg file: $answer"
await_shot dropped "the dropped file's outline" fill_only_in 305 155 495 295 0 30 295 409
[[ $(title) == "saved.svg — パスデータの編集" ]] || fail "title after the drop: $(title)"
echo "drop: one local .svg opens (title '$(title)'); a .png, two files and a remote URI are refused"

pass "Copy's types, Paste of a document and of path data, Save As by the dialog, the title, the close prompt, drops"
