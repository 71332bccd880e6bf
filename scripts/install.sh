#!/usr/bin/env bash
# Installs or uninstalls the stripped release build under $DESTDIR$PREFIX.
#   scripts/install.sh install PREFIX     build-release as the tree's owner, then copy
#   scripts/install.sh uninstall PREFIX   remove exactly the files the install copied
# The list of installed files is kept as share/pathedit/install-manifest.txt
# under the prefix, so the source tree gets no file from a root install.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
action=${1:?usage: $0 install|uninstall PREFIX}
prefix=${2:-/usr/local}
prefix=${prefix/#\~/$HOME}
case "$prefix" in
  /*) ;;
  *) echo "install: PREFIX must be an absolute path, not '$prefix'" >&2; exit 2 ;;
esac
destdir=${DESTDIR:-}
release="$top/build-release"
manifest_rel=share/pathedit/install-manifest.txt
manifest="$destdir$prefix/$manifest_rel"

build_release() {
  local owner
  owner=$(stat -c %U "$top")
  if [ "$(id -u)" -eq 0 ] && [ "$owner" != root ]; then
    # Under sudo: build as the tree's owner, so nothing root-owned lands in it.
    runuser -u "$owner" -- make -C "$top" --no-print-directory release
  else
    make -C "$top" --no-print-directory release
  fi
}

# cmake --install of the release build into $DESTDIR$prefix, quiet; on
# failure says FAILURE and what CMake said, then stops. Extra arguments go to cmake.
cmake_install() {
  local failure=$1
  shift
  if ! cmake --install "$release" --prefix "$prefix" "$@" >"$work/log" 2>&1; then
    echo "install: $failure:" >&2
    grep -v '^-- ' "$work/log" >&2 || cat "$work/log" >&2
    rm -f "$release/install_manifest.txt"
    exit 1
  fi
}

# The nearest existing folder of the target must be writable, or nothing can be done.
writable_target() {
  local d="$destdir$prefix"
  while [ ! -e "$d" ]; do d=$(dirname "$d"); done
  [ -w "$d" ] && { [ ! -d "$destdir$prefix/share" ] || [ -w "$destdir$prefix/share" ]; }
}

case "$action" in
  install|uninstall)
    if ! writable_target; then
      echo "$action: $destdir$prefix is not writable for $(id -un): use sudo make $action, or PREFIX=~/.local for yourself" >&2
      exit 1
    fi ;;
esac

case "$action" in
  install)
    build_release
    if [ -f "$manifest" ]; then
      # An earlier install here: take away what it copied first, so nothing stale stays.
      "$0" uninstall "$prefix" >/dev/null
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # A first copy into a scratch folder tells which folders the install adds.
    DESTDIR="$work/stage" cmake_install "cmake --install failed"
    new_dirs=()
    while IFS= read -r d; do
      d=${d#"$work/stage"}
      [ -d "$destdir$d" ] || new_dirs+=("$d/")
    done < <(find "$work/stage$prefix" -type d | sort -r)
    cmake_install "copying into $destdir$prefix failed" --strip
    # CMake writes its list of installed files into the build directory; keep
    # it with the installed files instead, without DESTDIR: the files, this
    # list, then the folders the install made, deepest first.
    mkdir -p "$(dirname "$manifest")"
    { sed -e "s|^$destdir||" -e '$a\' "$release/install_manifest.txt"
      echo "$prefix/$manifest_rel"
      [ ${#new_dirs[@]} -eq 0 ] || printf '%s\n' "${new_dirs[@]}"
    } >"$manifest"
    rm -f "$release/install_manifest.txt"
    echo "install: $(grep -c '[^/]$' "$manifest") files under $destdir$prefix; 'make uninstall${destdir:+ DESTDIR=$destdir} PREFIX=$prefix' removes them"
    case ":$PATH:" in
      *":$prefix/bin:"*) ;;
      *) [ -n "$destdir" ] || echo "install: $prefix/bin is not on PATH; start the program as $prefix/bin/pathedit" ;;
    esac
    ;;
  uninstall)
    if [ ! -f "$manifest" ]; then
      echo "uninstall: nothing installed under $destdir$prefix (no $manifest)" >&2
      exit 1
    fi
    n=0
    while IFS= read -r f; do
      case "$f" in
        "") ;;
        */) rmdir "$destdir$f" 2>/dev/null || true ;;  # only when left empty
        *) if [ -e "$destdir$f" ] || [ -L "$destdir$f" ]; then rm -f "$destdir$f"; n=$((n + 1)); fi ;;
      esac
    done <"$manifest"
    echo "uninstall: removed $n files from $destdir$prefix"
    ;;
  *) echo "usage: $0 install|uninstall PREFIX" >&2; exit 2 ;;
esac
