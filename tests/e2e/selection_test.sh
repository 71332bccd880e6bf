#!/usr/bin/env bash
# Selecting and moving points on X11 under a window manager, each result read
# back from the clipboard: a band around the T, then Right three times, moves
# exactly the T's points by 3 pixels, and Ctrl+Z puts them back; Shift+click
# of two points and a drag of them; a double-click's figure nudged by
# Shift+Down; Ctrl+A dragged, Esc mid-drag, then dragged with Shift held to a
# horizontal line.
set -euo pipefail
program=${1:?usage: selection_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: selection_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

command -v xclip >/dev/null || fail "xclip is needed (scripts/install-deps.sh installs it)"
key() { xdotool key "$@"; }
source "$(dirname "$0")/selection_cases.sh"
