#!/usr/bin/env bash
# Changing the outline's structure in a native Wayland session, each result
# read back from the clipboard and shown by a screenshot: Delete takes out a
# corner of the T, a double-click on the O's curve puts a point there, and
# Ctrl+Shift+O fills where the L dragged across the O left even-odd holes.
set -euo pipefail
usage="usage: structure_test.sh PATHEDIT SCREEN_PROBE POINTER_DRIVER"
program=${1:?$usage} screen_probe=${2:?$usage} driver=${3:?$usage}
source "$(dirname "$0")/lib.sh"

command -v wl-copy >/dev/null && command -v wl-paste >/dev/null ||
    fail "wl-copy and wl-paste are needed (scripts/install-deps.sh installs wl-clipboard)"
key() { pointer key "$1"; }
source "$(dirname "$0")/../e2e/structure_cases.sh"
