#!/usr/bin/env bash
# Runs the frame-extents tests on a private Xvfb with no window manager; the
# tests play the manager themselves.
set -euo pipefail
test_binary=${1:?usage: frame_extents_test.sh PATH_TO_x11_frame_extents_test}
source "$(dirname "$0")/../e2e/lib.sh"
start_x
QT_QPA_PLATFORM=xcb "$test_binary" || fail "the frame-extents tests failed"
pass "frame extents against each kind of window manager"
