#!/usr/bin/env bash
# Changing the outline's structure on X11 under a window manager, each result
# read back from the clipboard and shown by a screenshot: Delete takes out a
# corner of the T, a double-click on the O's curve puts a point there, and
# Ctrl+Shift+O fills where the L dragged across the O left even-odd holes.
set -euo pipefail
program=${1:?usage: structure_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: structure_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

command -v xclip >/dev/null || fail "xclip is needed (scripts/install-deps.sh installs it)"
key() { xdotool key "$@"; }
source "$(dirname "$0")/structure_cases.sh"
