#!/usr/bin/env bash
# Fetches the outline font's declared substitute, Archivo Black (SIL OFL), from
# the npm registry by pinned version, and checks it against the recorded
# checksum. Does nothing when the checked file is already in place.
set -euo pipefail

package="@expo-google-fonts/archivo-black"
version="0.4.1"
tarball_sha256="4bb37f397dc92a237e632d01a5414abd84fa2bb2b6e0a608ffb777542672e3be"
font_sha256="eebc45532e97d1c28998f1a44029562452df7fecc20401ad2eb06f53126a2602"
member="package/400Regular/ArchivoBlack_400Regular.ttf"

top=$(cd "$(dirname "$0")/.." && pwd)
dest="$top/third_party/archivo-black"
font="$dest/ArchivoBlack-Regular.ttf"

if [ -f "$font" ] && echo "$font_sha256  $font" | sha256sum -c --status; then
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && npm pack --loglevel=error "$package@$version" >"$work/npm.log" 2>&1); then
  echo "fetch-font: npm could not fetch $package@$version:" >&2
  cat "$work/npm.log" >&2
  exit 1
fi
tgz=$(ls "$work"/*.tgz)
if ! echo "$tarball_sha256  $tgz" | sha256sum -c --status; then
  echo "fetch-font: $package@$version does not match its recorded checksum" >&2
  exit 1
fi
tar -xzf "$tgz" -C "$work" "$member" package/LICENSE_FONT
if ! echo "$font_sha256  $work/$member" | sha256sum -c --status; then
  echo "fetch-font: the font inside $package@$version does not match its recorded checksum" >&2
  exit 1
fi
mkdir -p "$dest"
cp "$work/$member" "$font"
cp "$work/package/LICENSE_FONT" "$dest/OFL.txt"
echo "fetch-font: installed Archivo Black from $package@$version" >&2
