#!/usr/bin/env bash
# The X server going away, idle or mid-drag: the program ends with a message and a
# non-zero status of its own (no signal), and does not hang.
set -euo pipefail
program=${1:?usage: display_loss_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: display_loss_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

for state in idle dragging; do
    start_x
    start_openbox
    start_pathedit
    generate
    if [[ $state == dragging ]]; then
        toggle_edit on handles
        find_t_corners handles
        press_left_at "$tl_x" "$tl_y"
        settle
        expect_inside 5 5 "dragging before the server goes"
    fi
    : >"$work/pathedit.log"
    : >"$work/pathedit.stdout.log"
    kill -KILL "$x_pid"
    await_exit "$app_pid" "the program to end after the display went away ($state)"
    message=$(cat "$work/pathedit.log")
    echo "display lost ($state): status $exit_status, stderr: $message"
    [[ ! -s $work/pathedit.stdout.log ]] || echo "  and on stdout: $(cat "$work/pathedit.stdout.log")"
    ((exit_status != 0)) || fail "$state: the program ended with status 0 after losing its display"
    ((exit_status < 128)) || fail "$state: the program died of signal $((exit_status - 128))"
    [[ -n $message ]] || fail "$state: the program said nothing about losing its display"
    stop_x
done
pass "losing the display ends the program with a message and a status of its own"
