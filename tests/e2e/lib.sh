# Shared harness of the end-to-end scripts and the X11 confinement test: private Xvfb
# and a window manager (openbox unless PATHEDIT_E2E_WM names another, or none), the
# program, geometry, screenshots, pointer checks. Sourced under set -euo pipefail.

work=$(mktemp -d "${TMPDIR:-/tmp}/pathedit-e2e.XXXXXX")
pids=()
test_name=$(basename "$0" .sh)
test_name=${test_name%_test}
# Scripts from other test folders carry their folder's name, so that names never clash.
suite=$(basename "$(dirname "$0")")
[[ $suite == e2e ]] || test_name=$suite-$test_name
artifacts=${PATHEDIT_E2E_ARTIFACTS:-${PATHEDIT_E2E_ARTIFACTS_DEFAULT:-${TMPDIR:-/tmp}/pathedit-e2e-artifacts}}
# Screenshots of an earlier failure would be taken for this run's.
rm -rf "${artifacts:?}/$test_name-failed"
# Only keeps a broken run from hanging; a slow machine must never reach it.
deadline_seconds=${PATHEDIT_E2E_DEADLINE:-30}

# The form's button-face colour as Qt's Fusion palette gives it.
readonly kBackground=efefef
readonly kFill=ffefd5
readonly kBlack=000000
# Client rectangles (L T R B, right and bottom exclusive) and centres of the buttons.
readonly kGenerateRect=(8 3 83 28) kEditRect=(86 3 161 28)
readonly kGenerateAt=(45 15) kEditAt=(123 15)
# Below and right of the buttons: where the outline is drawn and compared.
readonly kDrawingRects=("0 30 655 409" "163 0 655 30")

# "DISPLAY_NUMBER PID SOCKET_INODE" of every X server this script started.
x_servers=()

# Removes the socket (and any lock) of each display this script's servers held,
# once they are gone: a server that stops in order removes them itself, one
# killed outright leaves them behind. A socket file with another inode, or a
# lock naming another process, belongs to a newer server on that number.
forget_displays() {
    local server number pid inode socket lock
    for server in "${x_servers[@]}"; do
        read -r number pid inode <<<"$server"
        alive "$pid" && continue
        socket=/tmp/.X11-unix/X$number lock=/tmp/.X$number-lock
        [[ -S $socket && $(stat -c %i "$socket") == "$inode" ]] && rm -f "$socket"
        [[ -e $lock && $(tr -d ' \n' <"$lock") == "$pid" ]] && rm -f "$lock"
    done
    x_servers=()
}

# Ends one process this script started: asked first, killed if it does not go
# within two seconds (fluxbox can hang in its own handler of the signal).
end_process() {
    local pid=$1 i
    kill "$pid" 2>/dev/null || true
    for ((i = 0; i < 40; i++)); do
        alive "$pid" || break
        sleep 0.05
    done
    alive "$pid" && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

# Stops what this script started, newest first, each by its own id.
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        end_process "${pids[i]}"
    done
    forget_displays
    rm -rf "$work"
}
trap cleanup EXIT
# Stopped from outside (a ctest timeout, ^C), still take the display down.
trap 'exit 143' TERM
trap 'exit 130' INT

# Prints the failure and the logs, and keeps this run's screenshots for a person to look at.
fail() {
    echo "FAIL: $*" >&2
    local log shots
    for log in "$work"/*.log; do
        [[ -s $log ]] && { echo "--- ${log##*/}" >&2; tail -n 40 "$log" >&2; }
    done
    shots=("$work"/*.png)
    if [[ -e ${shots[0]} ]]; then
        mkdir -p "$artifacts/$test_name-failed"
        cp "${shots[@]}" "$artifacts/$test_name-failed/"
        echo "--- screenshots kept in $artifacts/$test_name-failed" >&2
    fi
    exit 1
}

# Ends a passing run, after a last look for sanitizer reports in the program's logs.
pass() {
    local log
    for log in "$work"/pathedit*.log; do
        [[ -e $log ]] || continue
        if grep -qE 'runtime error:|AddressSanitizer|LeakSanitizer' "$log"; then
            fail "the program's log ${log##*/} holds a sanitizer report"
        fi
    done
    echo "PASS: $*"
}

# Waits for a condition; the limit only keeps a broken run from hanging.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + deadline_seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.05
    done
}

keep_artifact() {
    mkdir -p "$artifacts"
    cp "$1" "$artifacts/$test_name-$2"
    echo "kept $artifacts/$test_name-$2"
}

mkdir -m 700 "$work/runtime" "$work/config"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/config"
unset QT_QPA_PLATFORM
# For a sanitizer build: leaks inside the system libraries are not ours to report.
lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LSAN_OPTIONS="suppressions=$lib_dir/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# A process that has exited but is not yet reaped counts as gone.
alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

# Starts a background process with its stderr in $work/LOG.log and stdout in
# $work/LOG.stdout.log; its id is in $last_pid.
spawn() {
    local log=$1
    shift
    "$@" >>"$work/$log.stdout.log" 2>>"$work/$log.log" &
    last_pid=$!
    pids+=("$last_pid")
}

# Stops one process this script started and forgets it.
stop() {
    local pid=$1 i
    end_process "$pid"
    for i in "${!pids[@]}"; do
        [[ ${pids[i]} == "$pid" ]] && unset 'pids[i]'
    done
    pids=("${pids[@]}")
}

# Xvfb at SIZE (default 1280x1024) on a free display it picks itself; DISPLAY points at it.
start_x() {
    local size=${1:-1280x1024} fd
    : >"$work/display"
    exec {fd}>"$work/display"
    spawn xvfb Xvfb -displayfd "$fd" -screen 0 "${size}x24" -noreset -nolisten tcp
    x_pid=$last_pid
    exec {fd}>&-
    x_reported() {
        alive "$x_pid" || fail "Xvfb exited before it took clients"
        grep -q '^[0-9]' "$work/display"
    }
    wait_until "Xvfb to report its display" x_reported
    local number
    number=$(head -n 1 "$work/display")
    x_servers+=("$number $x_pid $(stat -c %i "/tmp/.X11-unix/X$number" 2>/dev/null || echo none)")
    DISPLAY=":$number"
    export DISPLAY
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
}

# The server and everything on it, newest first.
stop_x() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop "${pids[i]}"
    done
    forget_displays
}

# Root RESOURCE_MANAGER with the font resolution Xft clients read; before the program starts.
set_xft_dpi() {
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"
}

# The window manager of this run: PATHEDIT_E2E_WM, or openbox. "none" runs without one.
wm_name=${PATHEDIT_E2E_WM:-openbox}

# The command line that starts window manager NAME on its own, without a session
# manager, a compositor or a panel where it would bring one.
wm_command() {
    case $1 in
    openbox) echo openbox --sm-disable ;;
    xfwm4) echo xfwm4 --compositor=off --sm-client-disable ;;
    metacity) echo metacity --compositor=none ;;
    mutter) echo mutter --x11 ;;
    kwin) echo env KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb kwin_x11 ;;
    fluxbox) echo fluxbox ;;
    *) return 1 ;;
    esac
}

# A private session bus for the desktops' managers that want one; its address is in $bus.
start_bus() {
    [[ -z ${bus:-} ]] || return 0
    spawn dbus dbus-daemon --session --nofork --address="unix:path=$work/runtime/bus" --print-address
    bus_pid=$last_pid
    bus_up() {
        alive "$bus_pid" || fail "dbus-daemon exited"
        grep -q '^unix:' "$work/dbus.stdout.log"
    }
    wait_until "the session bus" bus_up
    bus=$(head -n 1 "$work/dbus.stdout.log")
}

# Ready once the root names a check window that names itself (EWMH): a manager
# sets that up only after it has taken over the screen.
wm_ready() {
    local root own
    root=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [[ -n $root ]] || return 1
    own=$(xprop -id "$root" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [[ $own == "$root" ]]
}

# Starts window manager NAME (default $wm_name) with its own home and session bus,
# and waits until it manages the screen.
start_wm() {
    local name=${1:-$wm_name} command
    wm_name=$name
    [[ $name == none ]] && return 0
    command=$(wm_command "$name") || fail "no such window manager in this harness: $name"
    mkdir -p "$work/home"
    # Fluxbox's default style sets a wallpaper through fbsetbg, which puts up
    # an error window where no image viewer is installed.
    [[ $name != fluxbox ]] || { mkdir -p "$work/home/.fluxbox" && echo "background: none" >"$work/home/.fluxbox/overlay"; }
    # The GNOME and KDE managers and xfwm4 read their settings over D-Bus.
    case $name in mutter | kwin | xfwm4 | metacity) start_bus ;; esac
    # shellcheck disable=SC2086 # the command line is words
    spawn wm env HOME="$work/home" DBUS_SESSION_BUS_ADDRESS="${bus:-}" $command
    wm_pid=$last_pid
    wm_up() {
        alive "$wm_pid" || fail "$name exited"
        wm_ready
    }
    wait_until "$name to manage the screen" wm_up
}

start_openbox() {
    start_wm openbox
    openbox_workarea() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; }
    wait_until "openbox to publish the work area" openbox_workarea
}

# Starts the program (default $program, with any further arguments as its
# options) with its stderr in $work/pathedit.log and
# sets $app_pid and $client, the id of its visible top-level window, and its geometry;
# $map_ms is the time from the start to the window being viewable, and
# $mapped_x,$mapped_y where its client area was at that moment.
start_pathedit() {
    local exe=${1:-$program} found started mapped_at
    started=$EPOCHREALTIME
    spawn pathedit "$exe" "${@:2}"
    app_pid=$last_pid
    found=$(probe mapped "$app_pid" "$deadline_seconds") || fail "the program's window did not appear"
    read -r client mapped_at mapped_x mapped_y <<<"$found"
    map_ms=$(awk -v a="$started" -v b="$mapped_at" 'BEGIN { printf "%d\n", (b - a) * 1000 + 0.5 }')
    # Some managers frame the window only after mapping it, and the program
    # then moves it once: the geometry is read afresh for every look.
    framed() { [[ $wm_name == none ]] || xprop -id "$client" _NET_FRAME_EXTENTS | grep -q '='; }
    wait_until "the window manager to frame the window" framed
    # A window opened on a file shows its outline at once: start_check says what to wait for.
    painted() { read_geometry && shot start && ${start_check:-blank_drawing} "$work/start.png"; }
    wait_until "the first paint of the window" painted
}

# Client area on screen and the frame around it, from xwininfo and
# _NET_FRAME_EXTENTS; outer right and bottom are exclusive.
read_geometry() {
    local info extents
    info=$(xwininfo -id "$client") || fail "xwininfo could not read window $client"
    field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
    client_x=$(field 'Absolute upper-left X') client_y=$(field 'Absolute upper-left Y')
    client_w=$(field Width) client_h=$(field Height)
    extents=$(xprop -id "$client" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
    [[ -n $extents || $wm_name != none ]] || extents="0 0 0 0"
    [[ -n $extents ]] || fail "the window manager set no _NET_FRAME_EXTENTS on $client"
    read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
    outer_left=$((client_x - frame_left)) outer_top=$((client_y - frame_top))
    outer_right=$((client_x + client_w + frame_right)) outer_bottom=$((client_y + client_h + frame_bottom))
}

probe() { "$screen_probe" "$@"; }

# Screenshot of the client area as the screen shows it, in $work/NAME.png.
shot() {
    import -window root -crop "${client_w}x${client_h}+${client_x}+${client_y}" +repage "$work/$1.png" ||
        fail "import could not take a screenshot"
}

# Takes screenshot NAME until CHECK (run with the file as its last argument) holds.
await_shot() {
    local name=$1 what=$2
    shift 2
    shot_holds() { shot "$name" && "$@" "$work/$name.png"; }
    wait_until "$what" shot_holds "$@"
}

# Returns once the program has handled every event the server sent it
# before: a flash over the corner of the client farthest from the pointer is
# painted over only by the program's own repaint, which comes after them.
settle() {
    local X Y fx fy
    local left=$((client_x > 0 ? client_x : 0)) top=$((client_y > 0 ? client_y : 0))
    local right=$((client_x + client_w < screen_w ? client_x + client_w : screen_w))
    local bottom=$((client_y + client_h < screen_h ? client_y + client_h : screen_h))
    eval "$(xdotool getmouselocation --shell)"
    fx=$((X < (left + right) / 2 ? right - 16 : left))
    fy=$((Y < (top + bottom) / 2 ? bottom - 16 : top))
    probe expose "$fx" "$fy" 16 16
    flash_gone() {
        import -window root -crop "16x16+$fx+$fy" +repage "$work/flash.png" &&
            [[ $(probe count "$work/flash.png" ff00ff) == 0 ]]
    }
    wait_until "the program to repaint after its pending events" flash_gone
}

# Moves or clicks at client coordinates. The pointer query after the move
# returns once the server has made it (mousemove --sync would wait for a
# change that a move to where the pointer already is never brings).
move_to() { xdotool mousemove $((client_x + $1)) $((client_y + $2)) getmouselocation >/dev/null; }
click_at() { move_to "$1" "$2" && xdotool click "${3:-1}"; }

# Predicates on a screenshot file (last argument).
has_colour() { [[ $(probe count "$2" "$1") != 0 ]]; }
has_handles() { [[ -n $(probe handles "$1") ]]; }
lacks_handles() { [[ -z $(probe handles "$1") ]]; }
has_handle_at() { probe handles "$3" | grep -qx "$1 $2"; }
# In IMAGE (the 9th argument): fill all over client rectangle L T R B (the
# first four), and nothing but the background in rectangle L T R B (the next four).
fill_only_in() {
    [[ $(probe count "$9" "!$kFill" "$1" "$2" "$3" "$4") == 0 &&
       $(probe count "$9" "!$kBackground" "$5" "$6" "$7" "$8") == 0 ]]
}
same_drawing() {
    local rect
    for rect in "${kDrawingRects[@]}"; do
        # shellcheck disable=SC2086 # the rectangle is four words
        [[ $(probe diff "$1" "$2" $rect) == "0 none" ]] || return 1
    done
}
# Nothing but the background outside the buttons.
blank_drawing() {
    local rect
    for rect in "${kDrawingRects[@]}"; do
        # shellcheck disable=SC2086 # the rectangle is four words
        [[ $(probe count "$1" "!$kBackground" $rect) == 0 ]] || return 1
    done
}

# Clicks Generate and waits for the outline; leaves it in $work/NAME.png.
generate() {
    local name=${1:-generated}
    click_at "${kGenerateAt[@]}"
    await_shot "$name" "the generated outline" has_colour "$kFill"
}

# Clicks Edit and waits for the handles to appear or go (ON or OFF).
toggle_edit() {
    local state=$1 name=${2:-edit_$1}
    click_at "${kEditAt[@]}"
    if [[ $state == on ]]; then
        await_shot "$name" "handles after Edit" has_handles
    else
        await_shot "$name" "no handles after Edit" lacks_handles
    fi
}

# The usual start of an editing case: a display, the window manager and the
# program, the outline generated, edit mode on, and the T's corner handles found.
start_editing() {
    start_x "$@"
    if [[ $wm_name == openbox ]]; then start_openbox; else start_wm; fi
    start_pathedit
    generate
    toggle_edit on handles
    find_t_corners handles
}

# True when the button at client rectangle L T R B of FILE is captioned TEXT in
# IPA P Gothic at 12 px; sets caption_ink (its dark pixels) and caption_mismatch.
caption_in() {
    local file=$1 text=$2 l=$3 t=$4 r=$5 b=$6
    read -r caption_mismatch caption_ink < <(
        probe caption "$file" $((l + 3)) $((t + 3)) $((r - 3)) $((b - 3)) IPAPGothic 12 "$text")
    # A box for a missing glyph, another face or size leaves about half unmatched.
    ((caption_ink > 0 && caption_mismatch * 10 <= caption_ink))
}

# Colour runs "LENGTH COLOUR LENGTH COLOUR ..." along row Y of FILE from X0 to X1.
row_runs() { probe row "$1" "$2" "$3" "$4" | awk '{ printf "%s%d %s", (NR > 1 ? " " : ""), $2, $3 }'; }

# The handle list of a screenshot, one "X Y" a line.
handles_of() { probe handles "$work/$1.png"; }

# Bounding boxes "L T R B N" of the letters (blobs of ink) in shot NAME, left to right.
letters_of() { probe blobs "$work/$1.png" "!$kBackground" 0 30 "$client_w" "$client_h"; }

# The corners of the T's bar from the handles in shot NAME (edit mode on):
# top left (the leftmost, topmost handle), the one below it, top right (the
# last on that row within the T) and the one below that.
find_t_corners() {
    local name=$1 t_right list
    read -r _ _ t_right _ < <(letters_of "$name")
    list=$(handles_of "$name" | sort -n -k1,1 -k2,2)
    read -r tl_x tl_y <<<"$(head -n 1 <<<"$list")"
    read -r bl_x bl_y <<<"$(awk -v x="$tl_x" -v y="$tl_y" '$1 == x && $2 > y' <<<"$list" | head -n 1)"
    read -r tr_x tr_y <<<"$(awk -v y="$tl_y" -v r="$t_right" '$2 == y && $1 < r' <<<"$list" | tail -n 1)"
    read -r br_x br_y <<<"$(awk -v x="$tr_x" -v y="$tr_y" '$1 == x && $2 > y' <<<"$list" | head -n 1)"
    [[ -n $tl_x && -n $bl_x && -n $tr_x && -n $br_x ]] && ((tr_x > tl_x && bl_y > tl_y && br_y > tr_y)) ||
        fail "the T's corner handles are not where a T has them:" \
            "'$tl_x $tl_y' '$tr_x $tr_y' '$bl_x $bl_y' '$br_x $br_y'"
}

# Where the line through A and B crosses column X (line_y AX AY BX BY X), or
# row Y (line_x AX AY BX BY Y), rounded to the nearest pixel.
line_y() { crossing "$2" "$1" "$4" "$3" "$5"; }
line_x() { crossing "$1" "$2" "$3" "$4" "$5"; }
# The first coordinate of the line through (A1,A2) and (B1,B2) where its second is V.
crossing() {
    awk -v a1="$1" -v a2="$2" -v b1="$3" -v b2="$4" -v v="$5" \
        'BEGIN { c = a1 + (b1 - a1) * (v - a2) / (b2 - a2); printf "%d\n", c < 0 ? c - 0.5 : c + 0.5 }'
}

press_left_at() { move_to "$1" "$2" && xdotool mousedown 1; }
# The pointer's verbs the shared cases use (tests/wayland/lib.sh has its own):
# a double-click at client X,Y; with the left button down, a move by DX,DY;
# the left button let go once the program has taken what came before; Shift
# held and let go.
double_click_at() { move_to "$1" "$2" && xdotool click --repeat 2 --delay 60 1; }
drag_by() { xdotool mousemove_relative -- "$1" "$2"; }
release_left() { settle && xdotool mouseup 1; }
hold_shift() { xdotool keydown shift; }
free_shift() { xdotool keyup shift; }

pointer_free_at() { [[ $(pointer_after_move "$1" "$2") == "$1 $2" ]]; }
# After a release the program frees the pointer in its own time; wait for that.
await_free() { wait_until "the pointer to be free ($1)" pointer_free_at 5 5; }

# Moves the pointer by XTest and reads where it went on the same connection,
# so the answer comes after the server has handled the move.
pointer_after_move() {
    local X Y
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
# Where a move towards a far spot is held: on the frame's edge.
expect_pinned() {
    local x y
    read -r x y < <(pointer_after_move "$1" "$2")
    [[ "$x $y" == "$3 $4" ]] || fail "$5: the pointer sent to $1,$2 went to $x,$y, not to the frame's edge $3,$4"
}

# Waits for the program to end; sets $exit_status.
await_exit() {
    local pid=$1 what=$2
    wait_until "$what" eval '! alive '"$pid"
    exit_status=0
    wait "$pid" || exit_status=$?
    local i
    for i in "${!pids[@]}"; do
        [[ ${pids[i]} == "$pid" ]] && unset 'pids[i]'
    done
    pids=("${pids[@]}")
}

# Resident memory of a process in kB.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# With the window showing a drag's result ($work/dragged.png) made from the
# picture in $work/handles.png: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Z again walk
# it back, forth and back, pixel for pixel. `key` is the harness's own.
check_undo_redo_of_drag() {
    key ctrl+z
    await_shot undone "Ctrl+Z: the picture before the drag, pixel for pixel" same_drawing "$work/handles.png"
    key ctrl+shift+z
    await_shot redone "Ctrl+Shift+Z: the drag again" same_drawing "$work/dragged.png"
    key ctrl+z
    await_shot undone2 "Ctrl+Z again" same_drawing "$work/handles.png"
    echo "Ctrl+Z, Ctrl+Shift+Z, Ctrl+Z: before, after, before the drag, pixel for pixel"
}

# The points of an SVG document the program wrote, one "FIGURE X Y" a line in
# store order, figures counted from 1 at each M.
# Copies the outline with the test's `key` once the program has taken every
# key and click before, and keeps its points in $work/NAME.points (xclip reads
# the clipboard).
copy_points() {
    key ctrl+c
    settle
    xclip -selection clipboard -o -t image/svg+xml >"$work/$1.svg" 2>/dev/null || fail "nothing on the clipboard after Copy"
    svg_points "$work/$1.svg" >"$work/$1.points"
    [[ -s $work/$1.points ]] || fail "the document copied as $1 holds no points"
}
svg_points() {
    grep -o ' d="[^"]*"' "$1" | sed 's/^ d="//; s/"$//' | tr ' ' '\n' | awk '
        $0 == "M" { figure++; next }
        /^-?[0-9]+$/ { if (half) { print figure, x, $0; half = 0 } else { x = $0; half = 1 } }'
}
# "INDEX DX DY" for each point that differs between the point lists OLD and
# NEW (svg_points files of the same outline), indices from 0.
moved_points() {
    awk 'NR == FNR { x[FNR] = $2; y[FNR] = $3; n = FNR; next }
         { if ($2 != x[FNR] || $3 != y[FNR]) print FNR - 1, $2 - x[FNR], $3 - y[FNR]; m = FNR }
         END { if (m != n) print "count", n, m }' "$1" "$2"
}
# "INDEX DX DY" for each point of the point list FILE whose line makes the
# awk condition COND true ($1 the figure, $2 and $3 the point, NR - 1 its index).
expected_moves() { awk -v dx="$3" -v dy="$4" "$2 { print NR - 1, dx, dy }" "$1"; }
# Fails with WHAT unless the points moved from OLD to NEW are exactly those
# of OLD that COND picks, each by DX,DY; says how many moved.
expect_moves() {
    local what=$1 old=$2 new=$3 cond=$4 dx=$5 dy=$6 got want
    got=$(moved_points "$old" "$new") want=$(expected_moves "$old" "$cond" "$dx" "$dy")
    [[ -n $want ]] || fail "$what: no point of the outline is one that should move"
    [[ $got == "$want" ]] ||
        fail "$what: the points that moved differ from those expected:" \
            "$(diff <(echo "$want") <(echo "$got") | head -n 12 | tr '\n' ';')"
    echo "$what: $(wc -l <<<"$want") points moved by $dx,$dy, every other point in place"
}
# The index of the first point of the point list FILE at X,Y.
point_index_at() { awk -v x="$2" -v y="$3" '$2 == x && $3 == y { print NR - 1; exit }' "$1"; }
