#!/usr/bin/env bash
# Files and the clipboard in a native Wayland session: Copy offers the SVG
# document and its text, a document another client put on the clipboard
# pastes, Save As takes a path typed into the file dialog, the title names
# the file, the file given on the command line opens with the window, and
# the close prompt's three answers do their jobs.
set -euo pipefail
usage="usage: files_test.sh PATHEDIT SCREEN_PROBE POINTER_DRIVER"
program=${1:?$usage} screen_probe=${2:?$usage} driver=${3:?$usage}
source "$(dirname "$0")/lib.sh"

command -v wl-copy >/dev/null && command -v wl-paste >/dev/null ||
    fail "wl-copy and wl-paste are needed (scripts/install-deps.sh installs wl-clipboard)"
key() { pointer key "$1"; }
# Types TEXT key by key on the driver's US keyboard.
type_text() {
    local i c
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        case $c in
        [a-z0-9]) key "$c" ;;
        [A-Z]) key "shift+${c,,}" ;;
        /) key slash ;;
        .) key period ;;
        -) key minus ;;
        _) key shift+minus ;;
        *) fail "type_text cannot type '$c'" ;;
        esac
    done
}
paste_from() { as_user wl-paste "$@"; }
# The names of the program's windows in sway's tree, one a line.
window_names() { swaymsg -t get_tree | jq -r '.. | objects | select(.app_id? == "pathedit") | .name'; }
title() { window_names | grep -v '^パスデータの編集$' | head -n 1; }
# The prompt is titled as the window is before it has a file; here the window has one.
prompt_up() { window_names | grep -qx 'パスデータの編集'; }
prompt_gone() { ! prompt_up; }
dialog_up() { window_names | grep -qx 'Save Outline'; }
# Keys go to the window sway has focused: one that is up but not yet focused
# would let them reach the main window.
focused_on() { swaymsg -t get_tree | jq -r '.. | objects | select(.focused? == true) | .name' | grep -qx "$1"; }
close_window() { swaymsg "[app_id=\"^pathedit\$\" title=\"^saved\\.svg\"] kill" >/dev/null; }
# Another client owns the clipboard with FILE as TYPE until the next owner comes.
offer() {
    offered_type=$1
    chmod a+r "$2"
    user_prefix
    # The data as an argument: a background job's standard input is /dev/null.
    spawn wl-copy "${run_as[@]}" wl-copy --foreground --type "$1" -- "$(cat "$2")"
    offered_file=$2
    wait_until "wl-copy to own the clipboard" eval 'paste_from --no-newline --type "$offered_type" 2>/dev/null | cmp -s - "$offered_file"'
}

start_sway
start_pointer
start_pathedit
generate
park

# 1. Copy: the document as image/svg+xml and as text, the one --export writes.
key ctrl+c
wait_until "the program to own the clipboard" eval '[[ $(paste_from --list-types 2>/dev/null) == *image/svg+xml* ]]'
types=$(paste_from --list-types | tr '\n' ' ')
echo "Copy: the clipboard offers $types"
[[ " $types " == *" text/plain"* ]] || fail "Copy offers no text: $types"
paste_from --no-newline --type image/svg+xml >"$work/copied.svg"
paste_from --no-newline --type text/plain >"$work/copied.txt"
cmp -s "$work/copied.svg" "$work/copied.txt" || fail "the text Copy offers is not the document"
as_user "$work/app/pathedit" --export - >"$work/exported.svg" 2>>"$work/export.log"
cmp -s "$work/copied.svg" "$work/exported.svg" || fail "Copy's document differs from what --export writes"

# 2. Paste of a document another client offers as image/svg+xml (bare path data as text comes later).
printf '%s' '<svg xmlns="http://www.w3.org/2000/svg" width="655" height="409" viewBox="0 0 655 409">' \
    '<path d="M 300 150 L 500 150 L 500 300 L 300 300 Z"/></svg>' >"$work/rect.svg"
offer image/svg+xml "$work/rect.svg"
key ctrl+v
await_shot pasted_rect "the pasted rectangle, and nothing else" fill_only_in 305 155 495 295 0 30 295 409
echo "Paste: a document offered as image/svg+xml by wl-copy"

# 3. Save As through the file dialog, a path typed with the keyboard.
key ctrl+shift+s
wait_until "the Save dialog" dialog_up
wait_until "the Save dialog to have the keyboard" focused_on 'Save Outline'
type_text "$user_home/saved.svg"
key Return
wait_until "the file to be written" test -s "$user_home/saved.svg"
wait_until "the title to name the file" eval '[[ $(title) == "saved.svg — パスデータの編集" ]]'
cmp -s "$user_home/saved.svg" <(paste_from --no-newline --type image/svg+xml) ||
    grep -q 'M 300 150 L 500 150 L 500 300 L 300 300 Z' "$user_home/saved.svg" || fail "the saved file is not the outline"
cp "$user_home/saved.svg" "$work/saved-first.svg"
echo "Save As: typed into the dialog, written, title '$(title)'"

# 4. The close prompt: Cancel keeps the window, Discard closes it.
key ctrl+z
wait_until "the modified mark" eval '[[ $(title) == "saved.svg* — パスデータの編集" ]]'
close_window
wait_until "the close prompt" prompt_up
wait_until "the close prompt to have the keyboard" focused_on 'パスデータの編集'
key Escape
wait_until "the prompt to go on Cancel" prompt_gone
alive "$app_pid" || fail "Cancel closed the window"
close_window
wait_until "the close prompt" prompt_up
wait_until "the close prompt to have the keyboard" focused_on 'パスデータの編集'
key Tab  # Save, Discard, Cancel: the focus starts on Save
key space
await_exit "$app_pid" "the program to end on Discard"
((exit_status == 0)) || fail "Discard: status $exit_status"
cmp -s "$user_home/saved.svg" "$work/saved-first.svg" || fail "Discard changed the file"
echo "close prompt: Cancel keeps the window, Discard closes it and keeps the file"

# 5. The file on the command line opens with the window; the prompt's Save writes it.
start_check="has_colour $kFill" start_pathedit "$user_home/saved.svg"
same_drawing "$work/start.png" "$work/pasted_rect.png" || fail "the window did not open showing the file"
[[ $(title) == "saved.svg — パスデータの編集" ]] || fail "title at start: $(title)"
printf '%s' 'M 40 60 L 140 60 L 90 160 Z' >"$work/tri.txt"
offer text/plain "$work/tri.txt"
key ctrl+v
await_shot pasted_tri "bare path data pasted in place of the file's outline" fill_only_in 85 70 95 100 200 30 655 409
close_window
wait_until "the close prompt" prompt_up
wait_until "the close prompt to have the keyboard" focused_on 'パスデータの編集'
key Return
await_exit "$app_pid" "the program to end on Save"
((exit_status == 0)) || fail "Save: status $exit_status"
grep -q 'M 40 60 L 140 60 L 90 160 Z' "$user_home/saved.svg" || fail "Save did not write the pasted triangle"
echo "pathedit FILE.svg opens showing it; the prompt's Save writes the file and closes"

pass "Copy's types, Paste of a document and of path data, Save As by the dialog, the title, the file at start, the close prompt"
