#!/usr/bin/env bash
# Without a usable display the program says so in one line on stderr and
# exits with status 1, promptly and without a signal.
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
for row in "${cases[@]}"; do
    read -r name display wayland session <<<"$row"
    environment=(-u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE)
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
pass "no display: one 'pathedit:' line on stderr and status 1"
