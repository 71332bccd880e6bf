#!/usr/bin/env bash
# Runs the window-placement tests on a private Xvfb with no window manager; the
# tests play the manager themselves.
set -euo pipefail
test_binary=${1:?usage: placement_x11_test.sh PATH_TO_ui_placement_x11_test}
source "$(dirname "$0")/../e2e/lib.sh"
start_x
QT_QPA_PLATFORM=xcb "$test_binary" || fail "the placement tests failed"
pass "first placement against each kind of window manager"
