# Harness of the Wayland end-to-end scripts: a private headless sway run by an
# unprivileged user (sway refuses root), the program on it with no DISPLAY,
# a virtual pointer of our own, screenshots by grim. Builds on the X11
# harness for its temporary folder, logs, waiting and screenshot questions.
# Sourced under set -euo pipefail, after program, screen_probe and driver are set.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

readonly kScreenW=1280 kScreenH=1024
# The session around the test (if any) is not the one under test.
unset WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK XDG_SESSION_TYPE

command -v sway >/dev/null && command -v grim >/dev/null && command -v jq >/dev/null ||
    fail "sway, grim and jq are needed (scripts/install-deps.sh installs them)"

# Everything on the compositor runs as this user, with a home and a runtime
# folder of its own inside the test's folder.
chmod 711 "$work"
user_home=$work/user
mkdir -m 700 "$user_home"
if ((EUID == 0)); then
    user_id=$(id -u nobody) group_id=$(id -g nobody)
    chown "$user_id:$group_id" "$user_home"
fi
# An Xcursor theme whose cursors are one clear pixel: the cursor image would
# cover the very handle a drag moves, and sway draws it into every screenshot.
# Xcursor file: header, one table entry, one 1x1 image chunk, little-endian.
make_blank_cursors() {
    local dir=$work/icons/blank/cursors name
    le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
    mkdir -p "$dir"
    local words=(16 65536 1  4294770690 24 28  36 4294770690 24 1 1 1 0 0 0 0) bytes="Xcur" w
    for w in "${words[@]}"; do bytes+=$(le32 "$w"); done
    printf "$bytes" >"$dir/left_ptr"
    for name in default arrow top_left_arrow left_arrow pointer hand2 text xterm; do
        ln -s left_ptr "$dir/$name"
    done
    chmod -R a+rX "$work/icons"
}
make_blank_cursors

# Sets run_as to the command prefix that runs a program as that user, with
# the compositor's socket once there is one.
user_prefix() {
    run_as=(env -i PATH="$PATH" HOME="$user_home" XDG_RUNTIME_DIR="$user_home"
        XDG_CONFIG_HOME="$user_home" XDG_CACHE_HOME="$user_home" LANG=C.UTF-8
        XCURSOR_PATH="$work/icons" XCURSOR_THEME=blank XCURSOR_SIZE=24)
    if [[ -n ${WAYLAND_DISPLAY:-} ]]; then run_as+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY"); fi
    # A sanitizer build keeps its settings and the harness's suppressions.
    local v
    for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        if [[ -n ${!v:-} ]]; then run_as+=("$v=${!v}"); fi
    done
    if ((EUID == 0)); then
        run_as=(setpriv --reuid="$user_id" --regid="$group_id" --clear-groups "${run_as[@]}")
    fi
}
as_user() {
    user_prefix
    "${run_as[@]}" "$@"
}

# The build tree may sit where that user cannot read (a root home): the
# program, its fonts and the driver go into the test's folder.
mkdir "$work/app"
cp "$program" "$work/app/pathedit"
[[ -d $(dirname "$program")/fonts ]] && cp -r "$(dirname "$program")/fonts" "$work/app/"
cp "$driver" "$work/app/pointer_driver"
cp "$lib_dir/lsan_suppressions.txt" "$work/app/"
LSAN_OPTIONS=${LSAN_OPTIONS//$lib_dir\/lsan_suppressions.txt/$work/app/lsan_suppressions.txt}
chmod -R a+rX "$work/app"
as_user test -x "$work/app/pathedit" ||
    fail "the test user cannot reach $work (its parent folders must let others through)"

# Headless sway at 1280x1024 without Xwayland; the program's window floats,
# as a user's rule makes it, instead of filling the screen as a tile.
start_sway() {
    cat >"$work/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 mode ${kScreenW}x${kScreenH} position 0 0
for_window [app_id="^pathedit\$"] floating enable
seat * xcursor_theme blank 24
CONF
    chmod 644 "$work/sway.conf"
    user_prefix
    # Exec'd all the way down, so that the id spawn records is sway's own.
    spawn sway "${run_as[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        WLR_HEADLESS_OUTPUTS=1 sway -c "$work/sway.conf"
    sway_pid=$last_pid
    sway_ready() {
        alive "$sway_pid" || fail "sway exited"
        local sockets=("$user_home"/wayland-[0-9]) ipc=("$user_home"/sway-ipc.*.sock)
        [[ -S ${sockets[0]} && -S ${ipc[0]} ]] || return 1
        WAYLAND_DISPLAY=${sockets[0]##*/} SWAYSOCK=${ipc[0]}
        swaymsg -s "$SWAYSOCK" -t get_outputs 2>/dev/null | grep -q "\"width\": $kScreenW"
    }
    wait_until "sway to take clients" sway_ready
    export WAYLAND_DISPLAY SWAYSOCK
    unset DISPLAY
}

# The virtual pointer, as a coprocess: each command returns once sway has taken it.
start_pointer() {
    user_prefix
    coproc pointer_proc { exec "${run_as[@]}" "$work/app/pointer_driver" 2>>"$work/pointer.log"; }
    pids+=("$pointer_proc_PID")
    local line
    read -r -t "$deadline_seconds" line <&"${pointer_proc[0]}" && [[ $line == ready ]] ||
        fail "the virtual pointer did not come up: ${line:-nothing}"
}
pointer() {
    local line
    echo "$*" >&"${pointer_proc[1]}"
    read -r -t "$deadline_seconds" line <&"${pointer_proc[0]}" && [[ $line == ok ]] ||
        fail "the virtual pointer did not take '$*': ${line:-nothing}"
}

# The program's window as sway shows it: client area on screen (client_x,
# client_y, client_w, client_h) inside the frame sway draws around it.
read_geometry() {
    local node
    # Until the floating rule has run, the window is a tile at another place.
    node=$(swaymsg -t get_tree | jq -c '.. | objects | select(.app_id? == "pathedit" and .type == "floating_con")') ||
        fail "swaymsg could not read the tree"
    [[ -n $node ]] || return 1
    read -r client_x client_y client_w client_h < <(jq -r \
        '"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"' <<<"$node")
    read -r outer_left outer_top outer_right outer_bottom < <(jq -r \
        '"\(.rect.x) \(.deco_rect.y // .rect.y) \(.rect.x + .rect.width) \(.rect.y + .rect.height)"' <<<"$node")
}

# Starts the program with no DISPLAY and its arguments, and waits for its
# window and first paint (blank, or what start_check names); sets app_pid and
# map_ms, the time from the start to the window in sway's tree.
start_pathedit() {
    local started mapped_at
    # Sway announces each window as it maps it; each event line is stamped
    # as it arrives, so the map time does not depend on how often we poll.
    user_prefix
    spawn window-events bash -c '"$@" | while IFS= read -r line; do printf "%s %s\n" "$(date +%s%N)" "$line"; done' \
        window-events "${run_as[@]}" SWAYSOCK="$SWAYSOCK" stdbuf -oL swaymsg -t subscribe -m '["window", "tick"]'
    window_events=$work/window-events.stdout.log
    # Sway opens a tick subscription with a first tick: from then on no
    # window event is missed.
    subscribed() { grep -q '"first": *true' "$window_events"; }
    wait_until "sway's window events" subscribed
    started=$(date +%s%N)
    spawn pathedit "${run_as[@]}" "$work/app/pathedit" "$@"
    app_pid=$last_pid
    window_mapped() {
        alive "$app_pid" || fail "the program exited with no window"
        read_geometry && ((client_w > 0))
    }
    wait_until "the program's window in sway's tree" window_mapped
    mapped_at=$(awk '/"change": *"new"/ { print $1; exit }' "$window_events")
    [[ -n $mapped_at ]] || fail "sway announced no new window"
    map_ms=$(((mapped_at - started) / 1000000))
    # Under load sway may first report the window where it first put it, and
    # then move it by the height of its title bar: the place is read afresh
    # until it holds on both sides of a screenshot showing the bare window.
    settled_paint() {
        local before="$client_x $client_y $client_w $client_h"
        shot start && read_geometry && [[ "$client_x $client_y $client_w $client_h" == "$before" ]] &&
            ${start_check:-blank_drawing} "$work/start.png"
    }
    wait_until "the first paint of the window, where sway says it is" settled_paint
}

# Screenshot of the client area as the compositor shows it, in $work/NAME.png.
shot() {
    as_user grim -g "$client_x,$client_y ${client_w}x$client_h" - >"$work/$1.png" 2>>"$work/grim.log" ||
        fail "grim could not take a screenshot"
}

move_to() { pointer abs $((client_x + $1)) $((client_y + $2)) "$kScreenW" "$kScreenH"; }
# Off the window after the click, so that the cursor image is in no screenshot.
click_at() { move_to "$1" "$2" && pointer down left && pointer up left && park; }
park() { pointer abs 0 0 "$kScreenW" "$kScreenH"; }
press_left_at() { move_to "$1" "$2" && pointer down left; }
# The pointer's verbs of the shared cases, as tests/e2e/lib.sh has them for X11.
double_click_at() {
    move_to "$1" "$2"
    pointer down left
    pointer up left
    pointer down left
    pointer up left
    park
}
drag_by() { pointer rel "$1" "$2"; }
release_left() { pointer up left && park; }
hold_shift() { pointer hold shift; }
free_shift() { pointer hold none; }
# Copies the outline with the test's `key`, once the clipboard emptied before
# holds the program's document again, and keeps its points in
# $work/NAME.points. The program takes its keys in order, so the copy comes
# after every key and click before it.
offers_svg() { [[ $(as_user wl-paste --list-types 2>/dev/null) == *image/svg+xml* ]]; }
copy_points() {
    as_user wl-copy --clear
    key ctrl+c
    wait_until "the program's document on the clipboard" offers_svg
    as_user wl-paste --no-newline --type image/svg+xml >"$work/$1.svg"
    svg_points "$work/$1.svg" >"$work/$1.points"
    [[ -s $work/$1.points ]] || fail "the document copied as $1 holds no points"
}

# The usual start of an editing case: sway, the pointer, the program, the
# outline generated, edit mode on, and the T's corner handles found.
start_editing() {
    start_sway
    start_pointer
    start_pathedit
    generate
    toggle_edit on handles
    find_t_corners handles
}
