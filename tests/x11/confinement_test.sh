#!/usr/bin/env bash
# Drives x11_confine_probe with xdotool under a private Xvfb and openbox: the
# pointer stays inside the window's frame while the left button is held, the
# window still hears the moves there, and any release lets the pointer go.
set -euo pipefail

confine_probe=${1:?usage: confinement_test.sh PATH_TO_x11_confine_probe}
source "$(dirname "$0")/../e2e/lib.sh"

start_x
start_openbox

# The program must refuse an unusable display with one line, not abort in Qt.
check_refuses() {
    local display=$1 expected=$2 status=0
    local -a environment=(-u QT_QPA_PLATFORM -u DISPLAY)
    [[ -n $display ]] && environment+=("DISPLAY=$display")
    env "${environment[@]}" "$confine_probe" >/dev/null 2>"$work/refusal.log" || status=$?
    [[ $status == 1 ]] || fail "probe with DISPLAY='$display' exited $status, not 1"
    grep -qxF "x11_confine_probe: $expected" "$work/refusal.log" ||
        fail "probe with DISPLAY='$display' said '$(cat "$work/refusal.log")'"
}
check_refuses "" "cannot open the display: DISPLAY is not set"
check_refuses ":4093" "cannot open display ':4093'"

"$confine_probe" >"$work/probe.log" 2>"$work/probe_stderr.log" &
pids+=($!)
windows=$(timeout "$deadline_seconds" xdotool search --sync --onlyvisible --name '^confine-probe$') ||
    fail "the probe window did not appear"
client=${windows%%$'\n'*}

# What the window manager says about the mapped window.
read -r reported_extents < <(grep '^extents' "$work/probe.log") || fail "the probe printed no extents"
read_geometry
mapped_extents="$frame_left $frame_right $frame_top $frame_bottom"
[[ $reported_extents == "extents $mapped_extents" ]] ||
    fail "extents asked before mapping ('$reported_extents') differ from those after ('$mapped_extents')"
centre_x=$((client_x + client_w / 2)) centre_y=$((client_y + client_h / 2))

count() { grep -c "^$1" "$work/probe.log" || true; }
has_at_least() { (($(count "$1") >= $2)); }

press_left_and_confine() {
    local before
    before=$(count confined)
    xdotool mousemove --sync "$centre_x" "$centre_y" mousedown 1
    wait_until "the probe to handle the left press" has_at_least confined $((before + 1))
    local line
    line=$(grep '^confined' "$work/probe.log" | tail -n 1)
    [[ $line == "confined 1 $outer_left,$outer_top,$outer_right,$outer_bottom" ]] ||
        fail "$1: expected 'confined 1' with the frame" \
            "$outer_left,$outer_top,$outer_right,$outer_bottom, the probe said '$line'"
}

# The probe's own windows on the root with the frame's geometry, top first:
# while confined, that is the window the pointer is held in. A client's ids
# share the bits above the low 21 (the server's default of 256 clients).
probe_windows_over_frame() {
    local id rest size="$((outer_right - outer_left))x$((outer_bottom - outer_top))"
    while read -r id rest; do
        [[ $id == 0x* && $((id >> 21)) == $((client >> 21)) && $rest == *" ${size}+${outer_left}+${outer_top} "* ]] &&
            echo "$id"
    done < <(xwininfo -root -children)
    return 0
}

# 1. Left drag: held inside the frame, the window hears moves beyond its
#    client area, the release frees the pointer.
expect_free 5 5 "before any press"
press_left_and_confine "left drag"
expect_inside 5 5 "left held"
expect_inside 1270 1000 "left held"
# Bottom of the stacking order, below every frame, so that it takes no event.
helper=$(probe_windows_over_frame)
[[ -n $helper && $helper != *$'\n'* ]] || fail "left held: expected one confining window, found '${helper}'"
bottom=$(xwininfo -root -children | awk '$1 ~ /^0x/ { last = $1 } END { print last }')
[[ $helper == "$bottom" ]] || fail "left held: the confining window $helper is not at the bottom ($bottom is)"
# A move the probe heard after confining, outside its client area.
beyond_client() {
    awk -v w="$client_w" -v h="$client_h" -v want="$1" '
        $1 == "confined" { held = 1 }
        held && $1 == "move" && (want == "negative" ? ($2 < 0 || $3 < 0) : ($2 >= w || $3 >= h)) { found = 1 }
        END { exit !found }' "$work/probe.log"
}
wait_until "a move with negative local coordinates while confined" beyond_client negative
wait_until "a move beyond the right or bottom of the client while confined" beyond_client beyond
xdotool mouseup 1
wait_until "the probe to see the left release" has_at_least released 1
expect_free 5 5 "after the left release"
expect_free 1270 1000 "after the left release"
# The window the pointer was confined to must go too: left behind, it would
# sit on the root and take the clicks meant for the desktop there.
leftover=$(probe_windows_over_frame)
[[ -z $leftover ]] || fail "after the left release the probe still has window(s) $leftover over its frame"

# 2. Right press and release while left is still held: the probe frees on
#    any release, so the pointer must be free before left comes up.
press_left_and_confine "left held for the right click"
xdotool mousedown 3
expect_inside 1270 1000 "left and right held"
xdotool mouseup 3
wait_until "the probe to see the right release" has_at_least released 2
expect_free 5 5 "after the right release with left still held"
xdotool mouseup 1

echo "PASS: pointer confinement, frame extents and display checks"
