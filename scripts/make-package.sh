#!/usr/bin/env bash
# Makes the Debian package from build-release with CPack and checks it with
# lintian, which must report no errors. Called by `make package`.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
release="$top/build-release"
mkdir -p "$release/logs"
log="$release/logs/cpack.log"
rm -f "$release"/pathedit_*.deb
if ! (cd "$release" && cpack -G DEB >"$log" 2>&1); then
  echo "package: cpack failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
fi
deb=$(ls "$release"/pathedit_*.deb)
echo "package: ${deb#"$top"/} ($(du -k "$deb" | cut -f1) kB)"
echo "package: depends on $(dpkg-deb -f "$deb" Depends)"

lintian_log="$release/logs/lintian.log"
# Its note that root should not run it is no finding about the package.
lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' >"$lintian_log" || true
if grep -q '^E: ' "$lintian_log"; then
  echo "package: lintian reports errors:" >&2
  cat "$lintian_log" >&2
  exit 1
fi
if [ -s "$lintian_log" ]; then
  echo "package: lintian, no errors:"
  sed 's/^/  /' "$lintian_log"
else
  echo "package: lintian reports nothing"
fi
