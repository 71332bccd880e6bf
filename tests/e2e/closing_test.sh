#!/usr/bin/env bash
# Closing the window through the window manager ends the program with status 0,
# also in the middle of a drag, and leaves the pointer free. A drag that has
# moved its point is work to lose: the close ends the drag, frees the pointer
# and asks first; Discard then ends the program.
set -euo pipefail
program=${1:?usage: closing_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: closing_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

start_x
start_openbox

# How the close is asked for, and whether a drag is going on at the time.
closes=(
    "alt+F4 idle"
    "alt+F4 dragging"
    "_NET_CLOSE_WINDOW idle"
    "_NET_CLOSE_WINDOW dragging"
)
for row in "${closes[@]}"; do
    read -r how state <<<"$row"
    start_pathedit
    if [[ $state == dragging ]]; then
        generate
        toggle_edit on handles
        find_t_corners handles
        press_left_at "$tl_x" "$tl_y"
        settle
        expect_inside 5 5 "$how while dragging: before the close"
    fi
    if [[ $how == alt+F4 ]]; then
        # openbox's own binding acts on the window it made active; the input
        # focus alone may be the program's own doing, before openbox has seen it.
        active_here() {
            [[ $(xdotool getwindowfocus) == "$client" ]] &&
                [[ $(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }') == $(printf '0x%x' "$client") ]]
        }
        wait_until "openbox to make the window active" active_here
        xdotool key alt+F4
    else
        probe close "$client"
    fi
    if [[ $state == dragging ]]; then
        # The prompt is titled as the window is before it has a file.
        prompt_up() { xdotool search --onlyvisible --name '^パスデータの編集$' 2>/dev/null | grep -qvx "$client"; }
        wait_until "the close prompt for the moved point" prompt_up
        expect_free 1270 1000 "$how while dragging: with the prompt up"
        xdotool key Tab space  # Save, Discard, Cancel: the focus starts on Save
    fi
    await_exit "$app_pid" "the program to end after $how"
    ((exit_status == 0)) || fail "$how ($state): the program ended with status $exit_status"
    expect_free 5 5 "after $how ($state)"
    expect_free 1270 1000 "after $how ($state)"
    [[ $state == dragging ]] && xdotool mouseup 1
    echo "$how ($state): status 0, pointer free"
done

pass "a window manager close ends the program with status 0, idle or dragging"
