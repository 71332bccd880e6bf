#!/usr/bin/env bash
# Drives x11_confine_probe with xdotool under a private Xvfb and openbox: the
# pointer stays inside the window's frame while the left button is held, the
# window still hears the moves there, and any release lets the pointer go.
set -euo pipefail

probe=${1:?usage: confinement_test.sh PATH_TO_x11_confine_probe}
work=$(mktemp -d)
pids=()

cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$work"/*.log; do
        [[ -s $log ]] && { echo "--- ${log##*/}" >&2; tail -n 40 "$log" >&2; }
    done
    exit 1
}

# Waits for a condition; the limit only keeps a broken run from hanging.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + 10))
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.05
    done
}

# Xvfb picks a free display itself and writes its number once it accepts clients.
exec {displayfd}>"$work/display"
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec {displayfd}>&-
wait_until "Xvfb to report its display" grep -q '^[0-9]' "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM
mkdir -m 700 "$work/runtime" "$work/config"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/config"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until "openbox to manage the screen" wm_running

# The program must refuse an unusable display with one line, not abort in Qt.
check_refuses() {
    local display=$1 expected=$2 status=0
    local -a environment=(-u QT_QPA_PLATFORM -u DISPLAY)
    [[ -n $display ]] && environment+=("DISPLAY=$display")
    env "${environment[@]}" "$probe" >/dev/null 2>"$work/refusal.log" || status=$?
    [[ $status == 1 ]] || fail "probe with DISPLAY='$display' exited $status, not 1"
    grep -qxF "x11_confine_probe: $expected" "$work/refusal.log" ||
        fail "probe with DISPLAY='$display' said '$(cat "$work/refusal.log")'"
}
check_refuses "" "cannot open the display: DISPLAY is not set"
check_refuses ":4093" "cannot open display ':4093'"

"$probe" >"$work/probe.log" 2>"$work/probe_stderr.log" &
pids+=($!)
windows=$(timeout 10 xdotool search --sync --onlyvisible --name '^confine-probe$') ||
    fail "the probe window did not appear"
client=${windows%%$'\n'*}

# What the window manager says about the mapped window.
read -r reported_extents < <(grep '^extents' "$work/probe.log") || fail "the probe printed no extents"
mapped_extents=$(xprop -id "$client" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
[[ -n $mapped_extents ]] || fail "openbox set no _NET_FRAME_EXTENTS on the mapped window"
[[ $reported_extents == "extents $mapped_extents" ]] ||
    fail "extents asked before mapping ('$reported_extents') differ from those after ('$mapped_extents')"
read -r frame_left frame_right frame_top frame_bottom <<<"$mapped_extents"

geometry=$(xwininfo -id "$client")
field() { sed -n "s/^ *$1: *//p" <<<"$geometry"; }
client_x=$(field 'Absolute upper-left X') client_y=$(field 'Absolute upper-left Y')
client_w=$(field Width) client_h=$(field Height)
outer_left=$((client_x - frame_left)) outer_top=$((client_y - frame_top))
outer_right=$((client_x + client_w + frame_right)) outer_bottom=$((client_y + client_h + frame_bottom))
centre_x=$((client_x + client_w / 2)) centre_y=$((client_y + client_h / 2))

count() { grep -c "^$1" "$work/probe.log" || true; }
has_at_least() { (($(count "$1") >= $2)); }

# Moves the pointer by XTest and reads where it went on the same connection,
# so the answer comes after the server has handled the move.
pointer_after_move() {
    eval "$(xdotool mousemove "$1" "$2" getmouselocation --shell)"
    echo "$X $Y"
}
expect_inside() {
    local x y
    read -r x y < <(pointer_after_move "$1" "$2")
    ((outer_left <= x && x < outer_right && outer_top <= y && y < outer_bottom)) ||
        fail "$3: the pointer sent to $1,$2 escaped to $x,$y," \
            "outside $outer_left,$outer_top,$outer_right,$outer_bottom"
}
expect_free() {
    local x y
    read -r x y < <(pointer_after_move "$1" "$2")
    [[ "$x $y" == "$1 $2" ]] || fail "$3: the pointer sent to $1,$2 stopped at $x,$y"
}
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
