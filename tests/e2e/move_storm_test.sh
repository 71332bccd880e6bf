#!/usr/bin/env bash
# 100,000 pointer moves in one drag: resident memory stays flat, the point ends where
# the pointer last went, and the program answers right after.
set -euo pipefail
program=${1:?usage: move_storm_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: move_storm_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

readonly kMoves=100000
# Growth a leak of a few dozen bytes a move would pass; allocator slack stays far below it.
readonly kRssMarginKb=8192

# AddressSanitizer holds freed blocks back (256 MB by default) to catch late
# uses; the storm's repaints would fill that and read as growth. A small hold
# keeps the check for uses after free and leaves the margin to a real leak.
if [[ $(ldd "$program") == *libasan* ]]; then
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1
fi

start_editing

# Every move a different spot inside the client area, sweeping a 200 x 100
# block from the start; the last one is off that path.
start=(250 220) final=(461 343)
awk -v n="$kMoves" -v x0=$((client_x + start[0])) -v y0=$((client_y + start[1])) \
    -v xf=$((client_x + final[0])) -v yf=$((client_y + final[1])) 'BEGIN {
    for (i = 1; i < n; i++) printf "mousemove %d %d\n", x0 + i % 200, y0 + int(i / 200) % 100
    printf "mousemove %d %d\n", xf, yf }' >"$work/storm.xdo"

press_left_at "$tl_x" "$tl_y"
move_to "${start[@]}"
await_shot started "the drag to start" has_handle_at "${start[@]}"
rss_before=$(rss_kb "$app_pid")
# Well inside ctest's limit for the whole script (150 s), so that a storm that
# cannot be played fails here, with its logs, instead of being killed.
timeout -s KILL 90 xdotool "$work/storm.xdo" || fail "xdotool could not play the $kMoves moves in 90 s"
# The last position wins once the program has caught up.
await_shot stormed "the handle at the last position ${final[*]}" has_handle_at "${final[@]}"
settle
rss_after=$(rss_kb "$app_pid")
echo "VmRSS before the storm $rss_before kB, after $rss_after kB"
((rss_after - rss_before < kRssMarginKb)) ||
    fail "resident memory grew from $rss_before to $rss_after kB over $kMoves moves"
if handles_of stormed | grep -qx "${start[*]}"; then fail "a handle is left at the drag's first position"; fi
xdotool mouseup 1
await_free "after the storm"

# Still answering at once: Edit takes the handles away.
toggle_edit off after
pass "$kMoves moves: memory flat ($rss_before -> $rss_after kB), last position wins, still answering"
