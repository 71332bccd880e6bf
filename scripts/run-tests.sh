#!/usr/bin/env bash
# Runs every test suite; fails if any test fails. Called by `make test`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=${JOBS:-$(nproc)}

echo "== normal build: unit, widget and end-to-end tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== core alone, without Qt, under AddressSanitizer and UBSan"
cmake -S . -B build-core -G Ninja -DPATHEDIT_CORE_ONLY=ON -DPATHEDIT_SANITIZE=ON >/dev/null
cmake --build build-core -j "$jobs"
ctest --test-dir build-core --output-on-failure -j "$jobs"
