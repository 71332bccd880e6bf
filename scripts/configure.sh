#!/usr/bin/env bash
# Configures a build directory only when it is new or an option differs from
# its cache; otherwise the build tool re-runs CMake by itself when a CMakeLists changes.
#   scripts/configure.sh DIR -DNAME=VALUE ...    NAME must be VALUE
#   scripts/configure.sh DIR -DNAME?=VALUE ...   VALUE only when DIR is new
#   scripts/configure.sh DIR -G GENERATOR ...    Ninja unless named; a directory made
#                                                by another generator is made anew
# CMake's output goes to DIR/logs/configure.log; warnings and errors are shown.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift

cache_value() {
  [ -f "$dir/CMakeCache.txt" ] || return 0
  sed -n "s/^$1:[A-Z]*=//p" "$dir/CMakeCache.txt" | head -n 1
}

generator=Ninja
if [ "${1:-}" = -G ]; then
  generator=$2
  shift 2
fi
# CMake refuses another generator in a configured directory: its cache goes.
if [ -f "$dir/CMakeCache.txt" ] && [ "$(cache_value CMAKE_GENERATOR)" != "$generator" ]; then
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
args=()
need=0
case $generator in
  Ninja) [ -f "$dir/build.ninja" ] || need=1 ;;
  *) [ -f "$dir/Makefile" ] || need=1 ;;
esac
for a in "$@"; do
  case "$a" in
    -D*\?=*)
      name=${a#-D}; name=${name%%\?=*}; value=${a#*\?=}
      if [ ! -f "$dir/CMakeCache.txt" ]; then args+=("-D$name=$value"); need=1; fi ;;
    -D*=*)
      name=${a#-D}; name=${name%%=*}; value=${a#*=}
      args+=("$a")
      [ "$(cache_value "$name")" = "$value" ] || need=1 ;;
    *) args+=("$a"); need=1 ;;
  esac
done
# The substitute font is copied at configure time; one fetched since then needs another.
font_bundled=OFF
[ -f "$top/third_party/archivo-black/ArchivoBlack-Regular.ttf" ] && font_bundled=ON
[ "$(cache_value PATHEDIT_FONT_BUNDLED)" = "$font_bundled" ] || need=1
[ "$need" -eq 1 ] || exit 0

mkdir -p "$dir/logs"
log="$dir/logs/configure.log"
if ! cmake -S "$top" -B "$dir" -G "$generator" "${args[@]}" >"$log" 2>&1; then
  echo "configure: cmake failed for $dir; see $log:" >&2
  grep -A 8 -E '^CMake (Error|Warning)' "$log" >&2 || tail -n 20 "$log" >&2
  exit 1
fi
if grep -q -E '^CMake (Warning|Deprecation)' "$log"; then
  grep -A 8 -E '^CMake (Warning|Deprecation)' "$log" >&2
fi
echo "configure: $dir ($generator) ${args[*]}"
