#!/usr/bin/env bash
# Selecting and moving points in a native Wayland session, each result read
# back from the clipboard: a band around the T, then Right three times, moves
# exactly the T's points by 3 pixels, and Ctrl+Z puts them back; Shift+click
# of two points and a drag of them; a double-click's figure nudged by
# Shift+Down; Ctrl+A dragged, Esc mid-drag, then dragged with Shift held to a
# horizontal line.
set -euo pipefail
usage="usage: selection_test.sh PATHEDIT SCREEN_PROBE POINTER_DRIVER"
program=${1:?$usage} screen_probe=${2:?$usage} driver=${3:?$usage}
source "$(dirname "$0")/lib.sh"

command -v wl-copy >/dev/null && command -v wl-paste >/dev/null ||
    fail "wl-copy and wl-paste are needed (scripts/install-deps.sh installs wl-clipboard)"
key() { pointer key "$1"; }
source "$(dirname "$0")/../e2e/selection_cases.sh"
