#!/usr/bin/env bash
# The window as the window manager sees it: title, class, size, decoration
# and its centred place on the first map, on several screens.
set -euo pipefail
program=${1:?usage: window_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: window_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

# screen, strut (left,top) of a panel or "none", and the title font's size in
# points where it is not the theme's own; the expected place follows from them.
placements=(
    "1280x1024 none"
    "1024x768 none"
    "640x400 none"      # larger than the screen: held at the work area's corner
    "640x400 10,30"     # the same, with a panel making the work area start at 10,30
    "1280x1024 none 18" # a taller title bar, as a larger desktop font gives
)

# Openbox's own configuration with the active title in SIZE points.
title_font() {
    mkdir -p "$XDG_CONFIG_HOME/openbox"
    python3 - "$1" "$XDG_CONFIG_HOME/openbox/rc.xml" <<'PY'
import re, sys
rc = open("/etc/xdg/openbox/rc.xml").read()
rc, n = re.subn(r'(<font place="ActiveWindow">\s*<name>[^<]*</name>\s*<size>)\d+', r'\g<1>' + sys.argv[1], rc)
assert n == 1, "openbox's rc.xml names no active window font"
open(sys.argv[2], "w").write(rc)
PY
}

check_properties() {
    local name class actions motif
    name=$(xprop -id "$client" -notype _NET_WM_NAME)
    [[ $name == '_NET_WM_NAME = "パスデータの編集"' ]] || fail "title: $name"
    class=$(xprop -id "$client" -notype WM_CLASS)
    [[ $class == 'WM_CLASS = "pathedit", "pathedit"' ]] || fail "class: $class"
    ((client_w == 655 && client_h == 409)) || fail "client area ${client_w}x$client_h, not 655x409"

    actions=$(xprop -id "$client" _NET_WM_ALLOWED_ACTIONS)
    local action
    for action in CLOSE RESIZE MOVE; do
        [[ $actions == *"_NET_WM_ACTION_$action"[,\ ]* || $actions == *"_NET_WM_ACTION_$action" ]] ||
            fail "openbox does not allow $action: $actions"
    done
    # Openbox offers minimise and maximise on every normal window whatever the
    # Motif hints say; the hints below are what the program asks.

    # Motif functions and decorations: resize, move and close; no minimise or maximise.
    motif=$(xprop -id "$client" _MOTIF_WM_HINTS | sed -n 's/.*= *//p')
    local flags functions decorations
    IFS=', ' read -r flags functions decorations _ <<<"$motif"
    (((flags & 3) == 3)) || fail "Motif hints name no functions and decorations: $motif"
    (((functions & 0x26) == 0x26 && (functions & 0x19) == 0)) || fail "Motif functions $functions"
    (((decorations & 0x60) == 0)) || fail "Motif decorations offer minimise or maximise: $decorations"
    local type
    # A normal window, so that panels give it a taskbar entry.
    type=$(xprop -id "$client" -notype _NET_WM_WINDOW_TYPE)
    [[ $type == "_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_NORMAL" ]] || fail "window type: $type"
}

# Moves of the frame recorded by the root watcher: "x y" per ConfigureNotify,
# with a line "map" where the frame was mapped.
frame_history() {
    local frame
    frame=$(awk -v c="$(printf '0x%x' "$client")" '
        /^ReparentNotify/ { r = 1; next }
        r && $0 ~ "window " c "," { sub(/.*parent /, ""); sub(/,.*/, ""); print; exit }
        /^[A-Z]/ { r = 0 }' "$work/root_events.stdout.log")
    [[ -n $frame ]] || fail "the root watcher saw no frame taking window $client"
    awk -v f="$frame" '
        /^[A-Z]/ { kind = $1 }
        kind == "ConfigureNotify" && $0 ~ "window " f ", \\(" {
            match($0, /\(-?[0-9]+,-?[0-9]+\)/); p = substr($0, RSTART + 1, RLENGTH - 2); sub(",", " ", p); print p }
        kind == "MapNotify" && $0 ~ "window " f ", override" { print "map" }' "$work/root_events.stdout.log"
}

# "X Y W H" of the top-level window that holds the client: the manager's frame.
frame_geometry() {
    local w=$client parent root info
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    while parent=$(xwininfo -tree -id "$w" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
        [[ -n $parent && $parent != "$root" ]]; do
        w=$parent
    done
    info=$(xwininfo -id "$w")
    field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
    echo "$(field 'Absolute upper-left X') $(field 'Absolute upper-left Y') $(field Width) $(field Height)"
}

for row in "${placements[@]}"; do
    read -r screen strut title <<<"$row"
    rm -f "$XDG_CONFIG_HOME/openbox/rc.xml"
    [[ -z $title ]] || title_font "$title"
    start_x "$screen"
    start_openbox
    if [[ $strut != none ]]; then
        spawn panel xmessage -geometry 60x20+300+0 panel
        panel=$(timeout "$deadline_seconds" xdotool search --sync --onlyvisible --pid "$last_pid" --class xmessage)
        xprop -id "$panel" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "${strut%,*}, 0, ${strut#*,}, 0"
        wait_until "the work area to make room for the panel" \
            eval 'xprop -root _NET_WORKAREA | grep -q "= ${strut%,*}, ${strut#*,},"'
    fi
    read -r wa_left wa_top _ < <(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ,)
    : >"$work/root_events.stdout.log"
    spawn root_events stdbuf -oL xev -root -event substructure
    watcher=$last_pid
    # xev says nothing until something happens on the root: make something happen.
    watching() { probe expose 0 0 1 1 && grep -q '^CreateNotify' "$work/root_events.stdout.log"; }
    wait_until "the root watcher" watching

    start_pathedit
    screen_w=${screen%x*} screen_h=${screen#*x}
    outer_w=$((outer_right - outer_left)) outer_h=$((outer_bottom - outer_top))
    # Bash's division truncates toward zero, as the placement rule does.
    want_left=$(((screen_w - outer_w) / 2)) want_top=$(((screen_h - outer_h) / 2))
    ((want_left >= wa_left)) || want_left=$wa_left
    ((want_top >= wa_top)) || want_top=$wa_top
    echo "screen $screen, work area from $wa_left,$wa_top, extents $frame_left,$frame_right,$frame_top,$frame_bottom:" \
        "frame at $outer_left,$outer_top size ${outer_w}x$outer_h, expected $want_left,$want_top"
    ((outer_left == want_left && outer_top == want_top)) ||
        fail "on $screen ($strut) the frame is at $outer_left,$outer_top, not $want_left,$want_top"
    # The extents the manager announces are the frame it draws, whatever its
    # theme and title font: the top-level window around the client, measured.
    read -r top_x top_y top_w top_h < <(frame_geometry)
    measured="$((client_x - top_x)) $((top_x + top_w - client_x - client_w)) $((client_y - top_y))"
    measured+=" $((top_y + top_h - client_y - client_h))"
    [[ "$frame_left $frame_right $frame_top $frame_bottom" == "$measured" ]] ||
        fail "openbox announces extents $frame_left $frame_right $frame_top $frame_bottom; its frame measures $measured"
    ((frame_top > frame_bottom)) || fail "no title bar above the client: extents $measured"
    check_properties

    # Where the frame was when it was first mapped, and that it never moved
    # after, up to a moment when the program has handled all its start-up events.
    settle
    mapfile -t history < <(frame_history)
    at_map="" mapped=0
    for entry in "${history[@]}"; do
        if [[ $entry == map ]]; then
            ((mapped)) || { [[ -n $at_map ]] || fail "the frame was mapped before it was placed"; }
            mapped=1
        elif ((mapped)); then
            [[ $entry == "$at_map" ]] || fail "on $screen the frame moved from $at_map to $entry after its first map"
        else
            at_map=$entry
        fi
    done
    ((mapped)) || fail "the root watcher saw no map of the frame"
    [[ $at_map == "$want_left $want_top" ]] || fail "on $screen the frame was first mapped at $at_map"
    echo "  frame positions seen by the root watcher: ${history[*]}"
    stop_x
done

pass "title, class, size 655x409, close-only decoration and centred first placement on every screen"
