#!/usr/bin/env bash
# Runs the benchmarks built in build/ on a private headless X server: the
# repaint benchmarks (frames against their floor and a hand-written QPainter
# baseline, the whole X11 repaint of the window and its drag steps), the
# latency from pointer to screen of a drag, then whole-process start-up and
# memory against a bare two-button Qt program, without a window manager and
# under openbox, the unions and the structural edits. Ends with one table: each figure, the measured and the
# reference time, their ratio and the goal.
# Called by `make bench`; extra arguments go to the repaint benchmark program
# (e.g. --benchmark_filter=Frame); BUILD_DIR names another build tree;
# STARTUP_RUNS sets the start-up runs per program and set-up (default 10).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/${BUILD_DIR:-build}"
bench="$build/bench/pathedit_bench"
probe="$build/bench/pathedit_startup_probe"
latency="$build/bench/pathedit_latency_probe"
svgbench="$build/bench/pathedit_svg_bench"
bare="$build/bench/pathedit_bare_window"
geometry="$build/bench/pathedit_geometry_bench"
structure="$build/bench/pathedit_structure_bench"
ours="$build/pathedit"
runs=${STARTUP_RUNS:-10}
for f in "$bench" "$probe" "$latency" "$bare" "$geometry" "$svgbench" "$structure" "$ours"; do
  if [ ! -x "$f" ]; then
    echo "run-bench: $f is missing; run 'make build' first (PATHEDIT_BENCH must be ON)" >&2
    exit 1
  fi
done
for tool in Xvfb openbox /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run-bench: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

echo "make bench: about 6 minutes on an idle machine (longer on a busy one):"
echo "  1. repaint benchmarks, each printed as it finishes, then alternating pairs (about 2 minutes)"
echo "  2. latency from pointer to screen: 500-step drags, damage-limited and whole-window (about 40 s)"
echo "  3. start-up and peak memory, $runs starts of each program, without a window manager and under openbox (about 40 s)"
echo "  4. unions of outlines and of overlapping circles, against QPainterPath::united and each other (about 1 minute)"
echo "  5. SVG reads: 1,000 against 10,000 overlapping shapes, and the peak memory of reading a 30 MB document (about 40 s)"
echo "  6. structural edits on TOLVAN, the page of text and its first half; Remove Overlaps against QPainterPath::united (about 2 minutes)"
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

# The server picks a free display itself and writes its number to fd 3. The
# screen holds a 1920 x 1080 client area with the bare window below it; no
# cursor is drawn, so that moving the pointer damages no window.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -dpi 96 -nolisten tcp -nocursor 3>"$work/displayfd" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r display <"$work/displayfd" || { echo "run-bench: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
export QT_ENABLE_HIGHDPI_SCALING=0
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The user's own settings (structure view on, say) would change what is drawn and measured.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
summary="$work/summary.tsv"

echo "== 1. repaint (X11, no window manager)"
PATHEDIT_BENCH_SUMMARY="$summary" QT_QPA_PLATFORM=xcb "$bench" --benchmark_min_time=0.3 "$@"

echo
echo "== 2. latency from pointer to screen (X11, no window manager)"
"$latency" "$summary"

echo
echo "== 3. start-up and memory"
"$probe" "$runs" "no window manager" "$summary" "$ours" "$bare"
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 50); do  # until openbox has taken the screen
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$probe" "$runs" "openbox" "$summary" "$ours" "$bare"

echo
echo "== 4. unions (offscreen)"
PATHEDIT_BENCH_SUMMARY="$summary" QT_QPA_PLATFORM=offscreen "$geometry" --benchmark_min_time=0.3

echo
echo "== 5. SVG reads"
"$svgbench" "$summary"
# The whole process, as a user runs it: pathedit reads the file and writes it out.
"$svgbench" --write-large "$work/large.svg"
size=$(stat -c %s "$work/large.svg")
/usr/bin/time -v "$ours" "$work/large.svg" --export "$work/large-out.svg" 2>"$work/large.time" >/dev/null ||
  { echo "run-bench: the 30 MB read failed:" >&2; cat "$work/large.time" >&2; exit 1; }
peak=$(($(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/large.time") * 1024))
read_time=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/large.time")
echo "  a document of 999,998 tiny paths, $((size / 1000000)) MB: read and written out in $read_time, peak memory $((peak / 1048576)) MiB"
awk -v peak="$peak" -v size="$size" 'BEGIN {
  r = peak / size
  printf "SVG read, peak memory of a 999,998-path document / its size\t%.1f MiB\t%.1f MiB\t%.2f\t\tratio <= 10\t%s\n",
         peak / 1048576, size / 1048576, r, r <= 10 ? "met" : "not met" }' >>"$summary"

echo
echo "== 6. structural edits (offscreen)"
PATHEDIT_BENCH_SUMMARY="$summary" QT_QPA_PLATFORM=offscreen "$structure" --benchmark_min_time=0.2

echo
echo "== Summary: measured / reference, lower is better"
echo "frames: ours is the window's repaint as it runs, into an offscreen image of the client size; its"
echo "  floor is our repaint's Qt calls alone, its paths and squares made beforehand: the least our frame"
echo "  can cost while it draws through Qt this way (ours less floor is what making the paths each repaint"
echo "  costs). TOLVAN is the generated outline; Text65536 a page of text, the whole figures of it that fit"
echo "  the 65,536-point store."
echo "X11 whole repaint: repaint() of the real window and a round trip, against a bare window with the same"
echo "  two buttons painting a hand-written QPainter frame of the same picture."
echo "X11 drag step: one move of a point in edit mode as the window takes it (the handler, the repaint Qt"
echo "  runs for it, the copy to the server, a round trip), against a whole repaint of the same window."
echo "  Each timed repaint counts the one round trip that shows its frame on the server: the wait Qt's"
echo "  backing store would add before the next paint, for a put that round trip confirmed, comes untimed."
echo "X11 drag of all points: Ctrl+A on the page of text, then a drag step of every point as the window takes it,"
echo "  against a whole repaint of the same window with every point selected."
echo "latency: from a motion sent through XTest to the window's next damage, 500 steps of a drag round a"
echo "  point in the middle of the window, against the same drag with every step repainting the whole window."
echo "start-up and memory: pathedit against a bare Qt program with the same 655 x 409 window, title, two"
echo "  buttons, captions and 12 px caption face."
echo "unions: the geometry layer's union of the store's figures as one nonzero shape (curves kept), against"
echo "  QPainterPath::united of the same figures in two halves (curves flattened into lines); and 10,000"
echo "  circles on a jittered grid, each overlapping its neighbours, against 1,000 of them: n log n growth"
echo "  gives about 13, quadratic 100."
echo "SVG read: the same program reading documents of 1,000 and 10,000 circles that overlap into one"
echo "  silhouette, in alternating pairs (uniting them at most n log n: 15 times as long); and pathedit"
echo "  --export of a 30 MB document of 999,998 tiny paths, its peak resident memory against the file's size."
echo "structural edits: each edit of every point (Delete: of every third point on the outline) on the page"
echo "  of text against the same on its first half of figures: linear work gives about 2, quadratic 4; and"
echo "  Remove Overlaps of the page (the union, curves kept, put into the store) against QPainterPath::united"
echo "  of the same figures in two halves, flattened."
echo "ratio: median of measured / reference over alternating pairs (start-up: pairs of runs; latency: of the"
echo "  two drags' medians and 99th percentiles); spread: quartiles for frames and steps, min..max for"
echo "  start-up. Wall time, and CPU time of the whole process (Qt's pool threads included)."
{
  printf 'figure\tmeasured\treference\tratio\tspread\tgoal\tverdict\n'
  cat "$summary"
} | column -t -s $'\t'
echo "Without a window manager nobody sends frame extents; the window is placed and mapped at once, and a"
echo "frame that arrives later moves it once."
