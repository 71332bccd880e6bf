#!/usr/bin/env bash
# Runs one GoogleTest program on a private Xvfb with no window manager, for
# tests that play the window manager themselves.
set -euo pipefail
test_binary=${1:?usage: on_private_x.sh PATH_TO_TEST_PROGRAM WHAT_IT_CHECKS}
what=${2:?usage: on_private_x.sh PATH_TO_TEST_PROGRAM WHAT_IT_CHECKS}
source "$(dirname "$0")/lib.sh"
start_x
QT_QPA_PLATFORM=xcb "$test_binary" || fail "$what: failed"
pass "$what"
