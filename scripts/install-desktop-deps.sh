#!/usr/bin/env bash
# Installs what `make test-desktops` needs beyond the build: the X11 window
# managers it tries the program under, a session bus for those that want one,
# and the headless X server and tools of the end-to-end harness. Asks apt only
# for the packages that are missing; safe to run again and again.
set -euo pipefail

packages=(
  # the window managers, kwin with its usual decoration
  openbox xfwm4 metacity mutter kwin-x11 kwin-style-breeze fluxbox
  dbus-daemon
  # the harness: a headless X server and a user's hands and eyes
  xvfb xauth xdotool x11-utils imagemagick bsdextrautils
)

installed() {
  dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^ii'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-desktop-deps: installing ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "install-desktop-deps: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
log=$(mktemp "${TMPDIR:-/tmp}/pathedit-desktop-deps.XXXXXX.log")
export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo[@]}" apt-get update -q && "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-desktop-deps: apt failed; its output is above and in $log" >&2
  exit 1
fi
rm -f "$log"
