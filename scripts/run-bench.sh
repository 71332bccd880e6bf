#!/usr/bin/env bash
# Runs the benchmarks built in build/ on a private headless X server: the
# repaint benchmarks (frames against a hand-written QPainter baseline, and the
# whole X11 repaint of the window), then whole-process start-up and memory
# against a bare two-button Qt program, without a window manager and under
# openbox. Ends with one table: each figure, ours, baseline, ratio and goal.
# Called by `make bench`; extra arguments go to the repaint benchmark program
# (e.g. --benchmark_filter=Frame); BUILD_DIR names another build tree;
# STARTUP_RUNS sets the start-up runs per program and set-up (default 10).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/${BUILD_DIR:-build}"
bench="$build/bench/pathedit_bench"
probe="$build/bench/pathedit_startup_probe"
bare="$build/bench/pathedit_bare_window"
ours="$build/pathedit"
runs=${STARTUP_RUNS:-10}
for f in "$bench" "$probe" "$bare" "$ours"; do
  if [ ! -x "$f" ]; then
    echo "run-bench: $f is missing; run 'make build' first (PATHEDIT_BENCH must be ON)" >&2
    exit 1
  fi
done
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "run-bench: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

echo "make bench: about 1.5 minutes on an idle machine (longer on a busy one):"
echo "  1. repaint benchmarks, each printed as it finishes, then alternating pairs (about 45 s)"
echo "  2. start-up and peak memory, $runs starts of each program, without a window manager and under openbox (about 40 s)"
echo

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number to fd 3.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r display <"$work/displayfd" || { echo "run-bench: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
export QT_ENABLE_HIGHDPI_SCALING=0
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
summary="$work/summary.tsv"

echo "== 1. repaint (X11, no window manager)"
PATHEDIT_BENCH_SUMMARY="$summary" QT_QPA_PLATFORM=xcb "$bench" --benchmark_min_time=0.3 "$@"

echo
echo "== 2. start-up and memory"
"$probe" "$runs" "no window manager" "$summary" "$ours" "$bare"
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 50); do  # until openbox has taken the screen
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$probe" "$runs" "openbox" "$summary" "$ours" "$bare"

echo
echo "== Summary: ours / baseline, lower is better"
echo "ours: pathedit as built; its repaint as the window runs it (offscreen image, or the real window on X11)."
echo "baseline: for frames and the X11 repaint, hand-written QPainter code with the path of the visible figures"
echo "  and the squares built once (one fill, one stroke, one drawRects), same pen, fill rule and pixels, in a"
echo "  bare window with the same two buttons; for start-up and memory, a bare Qt program with the same"
echo "  655 x 409 window, title, two buttons, captions and 12 px caption face."
echo "floor: our repaint's Qt calls alone, its paths and squares made beforehand: the least our frame can"
echo "  cost while it draws through Qt this way (ours less floor is what making the paths each repaint costs)."
echo "ratio: median of ours / baseline over alternating pairs (start-up: pairs of runs); spread: quartiles"
echo "  for frames, min..max for start-up. Frame times are medians per frame; wall time, and CPU time of the"
echo "  whole process (Qt's pool threads included)."
{
  printf 'figure\tours\tbaseline\tratio\tspread\tgoal\tverdict\n'
  cat "$summary"
} | column -t -s $'\t'
echo "Without a window manager nobody sends frame extents; the window is placed and mapped at once, and a"
echo "frame that arrives later moves it once."
