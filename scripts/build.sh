#!/usr/bin/env bash
# Builds DIR (or only the given targets). On a terminal Ninja shows its one
# status line; otherwise, as in CI, its output goes to DIR/logs/build.log and
# one line is printed, or the errors when the build fails.
#   scripts/build.sh DIR [TARGET...]
set -uo pipefail
dir=$1
shift
jobs=${JOBS:-$(nproc)}
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
if [ -t 1 ]; then
  exec cmake --build "$dir" -j "$jobs" "${targets[@]}"
fi
mkdir -p "$dir/logs"
log="$dir/logs/build.log"
start=$SECONDS
if ! cmake --build "$dir" -j "$jobs" "${targets[@]}" >"$log" 2>&1; then
  echo "build: $dir failed; from $log:" >&2
  grep -E -A 8 'error:|FAILED:|CMake Error' "$log" | head -n 60 >&2
  exit 1
fi
# Ninja counts "[3/40]", Make "[ 12%] Building ...".
steps=$(grep -c -E '^\[[0-9]+/[0-9]+\]|^\[ *[0-9]+%\] (Building|Linking|Generating|Automatic|Running)' "$log")
what=$dir
[ $# -eq 0 ] || what="$dir ($*)"
if [ "$steps" -eq 0 ]; then
  echo "$what: up to date"
else
  echo "$what: built, $steps steps in $((SECONDS - start)) s"
fi
