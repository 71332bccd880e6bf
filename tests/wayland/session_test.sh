#!/usr/bin/env bash
# In a native Wayland session with no DISPLAY at all, the program starts,
# its window appears, Generate draws the outline and Edit shows the handles.
set -euo pipefail
usage="usage: session_test.sh PATHEDIT SCREEN_PROBE POINTER_DRIVER"
program=${1:?$usage} screen_probe=${2:?$usage} driver=${3:?$usage}
source "$(dirname "$0")/lib.sh"

start_sway
start_pointer
start_pathedit
echo "window mapped after $map_ms ms: client $client_x,$client_y ${client_w}x$client_h," \
    "frame $outer_left,$outer_top,$outer_right,$outer_bottom"
((client_w == 655 && client_h == 409)) || fail "the client area is ${client_w}x$client_h, not 655x409"

generate generated
[[ -z $(handles_of generated) ]] || fail "handles before Edit"
[[ $(letters_of generated | wc -l) -ge 6 ]] || fail "fewer than six letters in the outline"
toggle_edit on handles
toggle_edit off no_handles
same_drawing "$work/generated.png" "$work/no_handles.png" || fail "Edit off does not give back the plain outline"
pass "no DISPLAY: the window starts on Wayland, Generate draws, Edit toggles the handles"
