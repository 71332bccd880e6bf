#!/usr/bin/env bash
# One row of the desktops table: the program under the window manager named by
# PATHEDIT_E2E_WM (or none) on a screen of SIZE. Writes "CHECK VALUE" lines to
# RESULTS: start, type, buttons, placement, map time, resize, confinement,
# release, and notes (the allowed actions, the frame, where the client area
# was when first viewable and where it ended); a check that cannot be made
# leaves its line out.
set -euo pipefail
program=${1:?usage: desktop_case.sh PATHEDIT SCREEN_PROBE SIZE RESULTS}
screen_probe=${2:?usage: desktop_case.sh PATHEDIT SCREEN_PROBE SIZE RESULTS}
size=${3:?usage: desktop_case.sh PATHEDIT SCREEN_PROBE SIZE RESULTS}
results=${4:?usage: desktop_case.sh PATHEDIT SCREEN_PROBE SIZE RESULTS}
source "$(dirname "$0")/../e2e/lib.sh"
: >"$results"
record() { echo "$*" >>"$results"; }

# Where the formula puts the frame's top-left: (screen - outer) / 2, truncated,
# not left of or above the work area.
expected_frame() {
    local wa_left=0 wa_top=0 area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
    [[ -z $area ]] || read -r wa_left wa_top _ <<<"$area"
    want_left=$(((screen_w - (outer_right - outer_left)) / 2))
    want_top=$(((screen_h - (outer_bottom - outer_top)) / 2))
    ((want_left >= wa_left)) || want_left=$wa_left
    ((want_top >= wa_top)) || want_top=$wa_top
}

# Reads the geometry until the frame is where the formula puts it, or until it
# has not moved over ten reads in a row: a manager that moves the window after
# mapping does so in its own time.
await_placement() {
    local last="" same=0 now
    for ((;;)); do
        read_geometry
        expected_frame
        ((outer_left == want_left && outer_top == want_top)) && return 0
        now="$outer_left $outer_top $outer_right $outer_bottom"
        if [[ $now == "$last" ]]; then
            ((++same < 10)) || return 0
        else
            same=0 last=$now
        fi
        sleep 0.05
    done
}

# In a session the manager has framed windows before the program starts; the
# very first window a manager ever frames costs mutter about 100 ms of its own
# (seen with a bare Xlib window too). One throwaway window takes that cost.
warm_up() {
    local found
    spawn warmup xmessage -geometry +0+0 warm-up
    found=$(timeout "$deadline_seconds" xdotool search --sync --onlyvisible --pid "$last_pid" --class '^Xmessage$') ||
        fail "the warm-up window did not appear"
    found=${found%%$'\n'*}
    framed_warm() { xprop -id "$found" _NET_FRAME_EXTENTS | grep -q '='; }
    wait_until "the manager to frame the warm-up window" framed_warm
    stop "$last_pid"
    # Gone from the manager's list too, so that it is done with the window
    # (focus, unmapping the frame) before the program's first click.
    listed_warm() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$found")"; }
    wait_until "the manager to let the warm-up window go" eval '! listed_warm'
}

start_x "$size"
start_wm
[[ $wm_name == none ]] || warm_up
start_pathedit
record start ok
record map_ms "$map_ms"

type=$(xprop -id "$client" -notype _NET_WM_WINDOW_TYPE | sed -n 's/.*= *//p')
record type "${type//_NET_WM_WINDOW_TYPE_/}"

# What the manager offers: its allowed actions (EWMH), which pagers and the
# title bar follow; a manager that publishes none is judged from the screenshot.
actions=$(xprop -id "$client" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/.*= *//p')
if [[ $wm_name == none ]]; then
    record buttons "no frame"
elif [[ -z $actions ]]; then
    record buttons "not published"
else
    offered=close
    [[ $actions == *_NET_WM_ACTION_MINIMIZE* ]] && offered+=",min"
    [[ $actions == *_NET_WM_ACTION_MAXIMIZE_* ]] && offered+=",max"
    [[ $actions == *_NET_WM_ACTION_CLOSE* ]] || offered=${offered/close/no close}
    record buttons "$offered"
fi
# Every action the manager allows, without the EWMH prefix, for the notes.
allowed=$(sed 's/_NET_WM_ACTION_//g; s/,//g' <<<"$actions")
record allowed "${allowed:-none}"

settle
await_placement
dx=$((outer_left - want_left)) dy=$((outer_top - want_top))
record placement "$dx $dy"
record extents "$frame_left $frame_right $frame_top $frame_bottom"
record client_places "$mapped_x,$mapped_y $client_x,$client_y"
# The title bar as the manager draws it, for a person to check the buttons.
if ((frame_top > 0)); then
    mkdir -p "$artifacts"
    import -window root -crop "$((outer_right - outer_left))x${frame_top}+${outer_left}+${outer_top}" +repage \
        "$artifacts/desktops-$wm_name-$size-title.png" 2>/dev/null || true
fi

# Sizeable on request as by its border: a size the program never asks for,
# then its own again. Read afresh, since managers answer in their own time,
# and until the place holds too: a manager may move a window it has resized
# (mutter keeps it on a small screen), and a click must find its buttons.
resize_to() {
    local w=$1 h=$2 i at=
    xdotool windowsize "$client" "$w" "$h"
    for ((i = 0; i < 100; i++)); do
        read_geometry
        if ((client_w == w && client_h == h)); then
            [[ $at == "$client_x,$client_y" ]] && return 0
            at="$client_x,$client_y"
            sleep 0.2
            continue
        fi
        at=
        sleep 0.05
    done
    return 1
}
resized="refused (${client_w}x$client_h)"
resize_to 900 600 && resized=ok
resize_to 655 409 || resized="not back to 655x409"
record resize "$resized"

generate
toggle_edit on handles
find_t_corners handles
press_left_at "$tl_x" "$tl_y"
settle
held=ok
for target in "5 5" "$((screen_w - 5)) $((screen_h - 5))"; do
    read -r x y < <(pointer_after_move $target)
    ((outer_left <= x && x < outer_right && outer_top <= y && y < outer_bottom)) ||
        held="escaped to $x,$y"
done
record confinement "$held"
xdotool mouseup 1
# The program frees the pointer in its own time after the release.
released=held
for ((i = 0; i < 100; i++)); do
    pointer_free_at "$((screen_w - 5))" "$((screen_h - 5))" && { released=ok; break; }
    sleep 0.05
done
record release "$released"
pass "$wm_name at $size"
