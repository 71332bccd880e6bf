#!/usr/bin/env bash
# Installs the Debian 12 packages a task needs, asking apt only for the ones
# that are missing. Safe to run again and again.
#   scripts/install-deps.sh run       build and run the program
#   scripts/install-deps.sh package   the above, plus what `make package` needs
#   scripts/install-deps.sh test      the run set, plus every test, benchmark and fuzzer
#   scripts/install-deps.sh desktops  what `make test-desktops` adds: the X11 window managers
# apt's own output goes to build/logs/apt.log and is shown only on failure.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
set_name=${1:-run}

run_set=(
  cmake ninja-build g++ pkg-config ca-certificates
  qt6-base-dev qt6-base-dev-tools libx11-dev libxi-dev libfontconfig-dev
  # SVG in and out: Qt SVG renders what the reader takes
  qt6-svg-dev
  # curve geometry: unions, nearest points, splitting and fitting (its headers use Boost's)
  lib2geom-dev libboost-dev
  # Qt's CMake files look for it and warn when it is missing
  libxkbcommon-dev
  # Wayland: the platform plug-in and what building against it needs
  qt6-wayland libwayland-dev libwayland-bin wayland-protocols qt6-base-private-dev
  # fonts: the Japanese UI face and the heavy fallback for the outline
  fonts-ipafont-gothic fonts-inter
  # translations: lrelease and lupdate for ours with Qt's CMake API for them,
  # Qt's own translations for its dialogs
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
)
package_set=(
  # CPack computes the package's dependencies with dpkg-shlibdeps, finds ELF files with file
  dpkg-dev file
  lintian
)
test_set=(
  libgtest-dev googletest libbenchmark-dev
  # the start-up benchmark watches the first frame through the X DAMAGE extension;
  # the latency probe also moves the pointer through XTest
  libxcb-damage0-dev libxcb-xtest0-dev
  # end-to-end tests: headless X and Wayland servers, window managers, a user's hands
  xvfb xauth openbox xdotool x11-utils imagemagick
  # a screen that grows while the program runs: a nested X server with RandR sizes, xrandr
  xserver-xephyr x11-xserver-utils
  # Wayland end-to-end tests: a headless compositor, screenshots, its IPC answers
  sway grim jq
  # the clipboard from outside the program, on X11 and on Wayland; SVG drawn by another renderer
  xclip wl-clipboard librsvg2-bin
  # the benchmark's peak memory of a whole read, measured from outside the process
  time
  # checks of the desktop entry and the AppStream metainfo
  desktop-file-utils appstream
  # fuzzing and the sanitizer build
  clang libclang-rt-14-dev
  # outline tests of shaped text: a Devanagari face (Arabic comes with DejaVu Sans),
  # and colour emoji, which have pictures and no outlines
  fonts-lohit-deva fonts-noto-color-emoji
)
# The window managers `make test-desktops` tries the program under, kwin with
# its usual decoration, and a session bus for those that want one.
desktops_set=(
  openbox xfwm4 metacity mutter kwin-x11 kwin-style-breeze fluxbox
  dbus-daemon bsdextrautils
)

case "$set_name" in
  run) packages=("${run_set[@]}") ;;
  package) packages=("${run_set[@]}" "${package_set[@]}") ;;
  test) packages=("${run_set[@]}" "${test_set[@]}") ;;
  desktops) packages=("${run_set[@]}" "${test_set[@]}" "${desktops_set[@]}") ;;
  *) echo "usage: $0 run|package|test|desktops" >&2; exit 2 ;;
esac

installed() {
  dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^ii'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || {
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi

log_dir="$top/build/logs"
mkdir -p "$log_dir"
log="$log_dir/apt.log"
touch "$log"
# Run with sudo in a user's tree, the log still belongs to that user.
if [ "$(id -u)" -eq 0 ] && [ "$(stat -c %u "$top")" -ne 0 ]; then
  chown "$(stat -c %u:%g "$top")" "$top/build" "$log_dir" "$log"
fi
noun=packages
[ ${#missing[@]} -gt 1 ] || noun=package
echo "install-deps: installing ${#missing[@]} $noun for '$set_name' with their dependencies (log: ${log#"$top"/}): ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
{
  echo "== $(date -u '+%F %T') $set_name: ${missing[*]}"
  "${sudo[@]}" apt-get update -q &&
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
} >>"$log" 2>&1 || {
  echo "install-deps: apt failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
}
