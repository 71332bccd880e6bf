#!/usr/bin/env bash
# Runs every test suite and fails if any test fails. Called by `make test`
# once `build/` is built: the unit, widget and end-to-end tests there; the
# unit and widget tests again under AddressSanitizer and UBSan; the core alone
# without Qt; and a short run of each fuzzer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=${JOBS:-$(nproc)}

step() { printf '\n== %s\n' "$*"; }

step "unit, widget and end-to-end tests"
ctest --test-dir build --output-on-failure -j "$jobs"

step "unit and widget tests under AddressSanitizer and UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPATHEDIT_SANITIZE=ON -DPATHEDIT_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e

step "the core alone, without Qt"
cmake -S . -B build-core -G Ninja -DPATHEDIT_CORE_ONLY=ON -DPATHEDIT_SANITIZE=ON >/dev/null
cmake --build build-core -j "$jobs"
ctest --test-dir build-core --output-on-failure -j "$jobs"

if [ -x scripts/run-fuzz.sh ]; then
  step "fuzzers, short runs"
  scripts/run-fuzz.sh --smoke
fi
