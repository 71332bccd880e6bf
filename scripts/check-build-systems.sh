#!/usr/bin/env bash
# The build as packagers run it, checked beside `make test`'s own builds:
#   - a fresh directory configured by plain `cmake -S . -B DIR` (CMake's default
#     generator, as Debian's dh_auto_configure uses it) builds the translation,
#     the step that needs a folder nobody else makes;
#   - `cmake --install` of a Unix Makefiles build (NINJA_DIR's twin MAKE_DIR) and
#     of a Ninja build copy the same files, the ones `make install` copies.
# Prints one line per check and "N passed, N failed".
#   scripts/check-build-systems.sh NINJA_DIR MAKE_DIR
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
ninja_dir=${1:?usage: check-build-systems.sh NINJA_DIR MAKE_DIR}
make_dir=${2:?usage: check-build-systems.sh NINJA_DIR MAKE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

check() {  # what, then a command that holds
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    echo "ok: $what"
    passed=$((passed + 1))
  else
    echo "FAILED: $what" >&2
    tail -n 30 "$work/out" >&2
    failed=$((failed + 1))
  fi
}

generator_of() { sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$1/CMakeCache.txt"; }

# The packagers' configure, with no generator named and no option; then the
# translation, built as `cmake --build b -j` builds it.
plain_build() {
  (unset CMAKE_GENERATOR; cmake -S "$top" -B "$work/plain") &&
    [[ $(generator_of "$work/plain") == "Unix Makefiles" ]] &&
    cmake --build "$work/plain" -j --target pathedit_ui_lrelease &&
    [[ -s $work/plain/ui/pathedit_ja.qm ]]
}

installed_files() {  # build dir, prefix: the file list under the prefix
  DESTDIR="$work/stage-$(basename "$1")" cmake --install "$1" --prefix /usr >/dev/null &&
    (cd "$work/stage-$(basename "$1")" && find . -type f | sort)
}

same_install() {
  installed_files "$ninja_dir" >"$work/ninja.list" &&
    installed_files "$make_dir" >"$work/make.list" &&
    grep -qx './usr/bin/pathedit' "$work/ninja.list" &&
    grep -qx './usr/share/applications/pathedit.desktop' "$work/ninja.list" &&
    diff -u "$work/ninja.list" "$work/make.list"
}

check "$make_dir is a Unix Makefiles build, $ninja_dir a Ninja one" \
  eval '[[ $(generator_of "$make_dir") == "Unix Makefiles" && $(generator_of "$ninja_dir") == Ninja ]]'
check "plain cmake -S . -B DIR chooses Unix Makefiles and builds the translation" plain_build
check "cmake --install copies the same files from either build" same_install
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
