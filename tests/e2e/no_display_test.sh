#!/usr/bin/env bash
# Without a usable display, or on a platform that cannot be checked before Qt
# starts it, the program says so in one line on stderr and exits with status 1,
# promptly and without a signal; with a stale Wayland display beside a good X
# one it starts on X11 without a word; its options are read first, so --help,
# --version, a bad option and --export answer with no display at all.
set -euo pipefail
program=${1:?usage: no_display_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: no_display_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

# A display number with no server: no socket and no lock file for it.
absent=4093
while [[ -e /tmp/.X11-unix/X$absent || -e /tmp/.X$absent-lock ]]; do
    absent=$((absent - 1))
done

# name, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE ("-" for unset); the
# runtime folder holds no compositor's socket.
cases=(
    "unset                      -           -                -"
    "empty                      ''          -                -"
    "no-server                  :$absent    -                -"
    "wayland-session-no-socket  -           -                wayland"
    "compositor-gone            -           wayland-absent   -"
    "compositor-and-X-gone      :$absent    wayland-absent   wayland"
)
# name, QT_QPA_PLATFORM: platforms that abort inside Qt where they cannot
# start, so the program does not let Qt try them, and one that Qt gives up on
# while it starts; read into the same words.
platforms=(
    "eglfs-without-DRM           eglfs"
    "linuxfb                     linuxfb"
    "eglfs-then-absent-X         eglfs;xcb"
    "offscreen-without-its-file  offscreen:configfile=/nonexistent"
)
for row in "${cases[@]}" "${platforms[@]}"; do
    read -r name display wayland session <<<"$row"
    environment=(-u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE)
    if [[ -z $wayland ]]; then
        # A platform row: the named platform, and an X display that is not there.
        environment+=("QT_QPA_PLATFORM=$display" "DISPLAY=:$absent")
        display=- wayland=- session=-
    fi
    [[ $display == - ]] || environment+=("DISPLAY=${display//\'/}")
    [[ $wayland == - ]] || environment+=("WAYLAND_DISPLAY=$wayland")
    [[ $session == - ]] || environment+=("XDG_SESSION_TYPE=$session")
    status=0
    # The limit only keeps a hang from stalling the suite.
    timeout -s KILL "$deadline_seconds" env "${environment[@]}" "$program" \
        >"$work/out.txt" 2>"$work/err.txt" || status=$?
    message=$(cat "$work/err.txt")
    echo "DISPLAY $name: status $status, stderr: $message"
    ((status != 137)) || fail "DISPLAY $name: the program hung"
    ((status == 1)) || fail "DISPLAY $name: status $status, not 1"
    [[ $(wc -l <"$work/err.txt") == 1 && $message == pathedit:\ ?* ]] ||
        fail "DISPLAY $name: stderr is not one 'pathedit: ...' line: $message"
    [[ ! -s $work/out.txt ]] || fail "DISPLAY $name: the program wrote to stdout: $(cat "$work/out.txt")"
done

# Options with no display at all: name, status, stdout's or stderr's text, arguments.
options=(
    "help        0 out 'Usage: pathedit'          --help"
    "version     0 out '^pathedit [0-9.]+\$'      --version"
    "bad-size    2 err 'from 1 to 1000, not “0”'  --size 0"
    "bad-option  2 err 'Unknown option'           --colour"
    "stray       2 err 'unexpected argument'      a.svg b.svg"
    "export      0 out '^<svg '                   --export -"
    "export-to   2 err 'cannot write .*/absent/'  --export $work/absent/out.svg"
    "export-from 2 err 'absent.svg'               --export - $work/absent.svg"
)
for row in "${options[@]}"; do
    eval "words=($row)"
    name=${words[0]} want=${words[1]} stream=${words[2]} pattern=${words[3]}
    status=0
    timeout -s KILL "$deadline_seconds" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 \
        "$program" "${words[@]:4}" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    echo "option $name: status $status"
    ((status == want)) || fail "option $name: status $status, not $want: $(cat "$work/err.txt")"
    grep -qE "$pattern" "$work/$stream.txt" || fail "option $name: no '$pattern' in std$stream: $(cat "$work/$stream.txt")"
    other=err
    [[ $stream == out ]] || other=out
    [[ ! -s $work/$other.txt ]] || fail "option $name: std$other has: $(cat "$work/$other.txt")"
done
# A stale WAYLAND_DISPLAY beside a good DISPLAY: the window opens on X11 and
# Qt, told so from the start, says nothing of a Wayland attempt.
start_x
wm_name=none
export WAYLAND_DISPLAY=wayland-stale
start_pathedit
unset WAYLAND_DISPLAY
settle
[[ ! -s $work/pathedit.log ]] || fail "stale WAYLAND_DISPLAY: the program said: $(cat "$work/pathedit.log")"
echo "stale WAYLAND_DISPLAY with a good DISPLAY: the window opened on X11, nothing on stderr"

pass "no display: one 'pathedit:' line on stderr and status 1; options answer without one"
