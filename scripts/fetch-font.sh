#!/usr/bin/env bash
# Fetches the outline font's declared substitute, Archivo Black (SIL OFL), from
# the npm registry by pinned version, and checks it against the recorded
# checksum. Does nothing when the checked file is already in place.
#   scripts/fetch-font.sh             the font is required: fail with a clear message
#   scripts/fetch-font.sh --optional  warn in one line and go on; the program
#                                     then draws with its installed fallback face
# The registry is the one npm is configured with: npm_config_registry, a
# registry= line of an npmrc, COREPACK_NPM_REGISTRY, `npm config get
# registry`, or else the default of Debian's npm package, read from the
# package file. The tarball is downloaded with curl, wget or apt's own
# helper, so Node.js and npm are never installed.
set -euo pipefail

package="@expo-google-fonts/archivo-black"
version="0.4.1"
tarball_sha256="4bb37f397dc92a237e632d01a5414abd84fa2bb2b6e0a608ffb777542672e3be"
font_sha256="eebc45532e97d1c28998f1a44029562452df7fecc20401ad2eb06f53126a2602"
member="package/400Regular/ArchivoBlack_400Regular.ttf"

required=1
case "${1:-}" in
  --optional) required=0 ;;
  "") ;;
  *) echo "usage: $0 [--optional]" >&2; exit 2 ;;
esac

top=$(cd "$(dirname "$0")/.." && pwd)
dest="$top/third_party/archivo-black"
font="$dest/ArchivoBlack-Regular.ttf"

if [ -f "$font" ] && echo "$font_sha256  $font" | sha256sum -c --status; then
  exit 0
fi

give_up() {
  if [ "$required" -eq 1 ]; then
    echo "fetch-font: $1; the tests need Archivo Black ($package@$version from the npm registry)" >&2
    exit 1
  fi
  echo "fetch-font: warning: $1; building with the fallback face (Inter Black) instead of Archivo Black" >&2
  exit 0
}

npmrc_registry() {
  local f
  for f in "${NPM_CONFIG_USERCONFIG:-${npm_config_userconfig:-$HOME/.npmrc}}" /etc/npmrc; do
    [ -r "$f" ] || continue
    sed -n 's/^[[:space:]]*registry[[:space:]]*=[[:space:]]*//p' "$f" | tail -n 1
  done | head -n 1
}

# npm's own default, read from Debian's npm package without installing it
# (and the 350 packages Node.js brings): one small download, no root needed.
debian_npm_default() {
  local d def
  d=$(mktemp -d)
  (cd "$d" && apt-get download -q -o APT::Sandbox::User="$(id -un)" npm >/dev/null 2>&1) &&
    dpkg-deb -x "$d"/npm_*.deb "$d/x" 2>/dev/null &&
    def=$(find "$d/x" -path '*/config/definitions.js' | head -n 1) &&
    [ -n "$def" ] &&
    sed -n "/define('registry'/,/default:/p" "$def" | grep -o -m 1 "https\?://[^'\"]*"
  rm -rf "$d"
}

registry=${npm_config_registry:-${NPM_CONFIG_REGISTRY:-}}
[ -n "$registry" ] || registry=$(npmrc_registry)
[ -n "$registry" ] || registry=${COREPACK_NPM_REGISTRY:-}
if [ -z "$registry" ] && command -v npm >/dev/null 2>&1; then
  registry=$(npm config get registry 2>/dev/null || true)
fi
[ -n "$registry" ] || registry=$(debian_npm_default || true)
[ -n "$registry" ] || give_up "no npm registry is configured and Debian's npm package gave no default (set npm_config_registry)"
registry=${registry%/}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
url="$registry/$package/-/${package#*/}-$version.tgz"
tgz="$work/font.tgz"
log="$work/download.log"
if command -v curl >/dev/null 2>&1; then
  fetch=(curl -fsSL -o "$tgz" "$url")
elif command -v wget >/dev/null 2>&1; then
  fetch=(wget -q -O "$tgz" "$url")
else
  # apt's downloader speaks https and is on every Debian; as root it would
  # otherwise try to drop to _apt, who cannot write the private temporary folder.
  fetch=(/usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" download-file "$url" "$tgz")
fi
if ! "${fetch[@]}" >"$log" 2>&1; then
  # apt-helper's first E: line says why; curl and wget say it in their last.
  reason=$(grep -m 1 '^E: ' "$log" || grep -v '^$' "$log" | tail -n 1)
  give_up "could not download $package@$version (${reason#E: })"
fi
if ! echo "$tarball_sha256  $tgz" | sha256sum -c --status; then
  give_up "$package@$version does not match its recorded checksum"
fi
tar -xzf "$tgz" -C "$work" "$member" package/LICENSE_FONT
if ! echo "$font_sha256  $work/$member" | sha256sum -c --status; then
  give_up "the font inside $package@$version does not match its recorded checksum"
fi
mkdir -p "$dest"
cp "$work/$member" "$font"
cp "$work/package/LICENSE_FONT" "$dest/OFL.txt"
echo "fetch-font: installed Archivo Black from $package@$version" >&2
