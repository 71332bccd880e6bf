#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# asking apt only for the ones that are missing. Safe to run again and again.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config ca-certificates
  qt6-base-dev qt6-base-dev-tools libx11-dev libxi-dev libfontconfig-dev
  libgtest-dev googletest libbenchmark-dev libxcb-damage0-dev
  # fonts: the Japanese UI face and the heavy fallback for the outline
  fonts-ipafont-gothic fonts-inter
  # the substitute outline font comes from the npm registry
  nodejs npm
  # end-to-end tests: a headless X server, a window manager and a user's hands
  xvfb xauth openbox xdotool x11-utils imagemagick desktop-file-utils
  # fuzzing and the sanitizer build
  clang libclang-rt-14-dev
)

installed() {
  dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^ii'
}

# npm ships with a nodejs from elsewhere on some machines; don't fight it.
missing=()
for p in "${packages[@]}"; do
  case "$p" in
    nodejs|npm) command -v npm >/dev/null 2>&1 && continue ;;
  esac
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "install-deps: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
