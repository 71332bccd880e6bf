#!/usr/bin/env bash
# 2Geom is loaded only with the geometry module: neither the build tree's
# program nor the installed one links it; the build tree's finds the module
# through a run path of the module's folder alone (no empty entry, which would
# be the current directory); an installed copy under any prefix finds it in
# its install folder and unites overlapping shapes with it, and without it
# says so, naming the module, rather than crash.
set -euo pipefail
readelf=${1:?usage: geometry_module_test.sh READELF PATHEDIT BUILD_DIR MODULE_DIR}
program=$(realpath "${2:?}") build=${3:?} module_dir=${4:?}
work=$(mktemp -d "${TMPDIR:-/tmp}/pathedit-module.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

no_geometry_libraries() {  # binary
    local needed
    needed=$("$readelf" --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [[ -n $needed ]] || fail "$1: no NEEDED entries read"
    ! grep -E '2geom|cairo|gsl|pixman' <<<"$needed" || fail "$1 links what only geometry needs"
}

no_geometry_libraries "$program"
"$readelf" --dynamic "$program" | grep -q '(RPATH)' && fail "$program has an RPATH"
runpath=$("$readelf" --dynamic "$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[[ $runpath == "$module_dir" ]] || fail "$program's run path is '$runpath', not '$module_dir'"
echo "ok: the build tree's program links no 2Geom and its run path is '$runpath'"

DESTDIR= cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
installed=$work/prefix/bin/pathedit
no_geometry_libraries "$installed"
"$readelf" --dynamic "$installed" | grep -q -E 'RPATH|RUNPATH' && fail "the installed program has a run path"
module=$(find "$work/prefix" -name 'libpathedit-geometry.so')
[[ $module == "$work/prefix/lib"*/pathedit/libpathedit-geometry.so ]] || fail "the module is installed as '$module'"
echo "ok: the installed program links no 2Geom, has no run path, and its module is ${module#"$work/prefix/"}"

#   +-----+
#   |  +--+--+   two squares that overlap: read, they are united into one figure
#   +--+--+  |
#      +-----+
cat >"$work/two.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect x="10" y="10" width="100" height="100"/><rect x="60" y="60" width="100" height="100"/></svg>
SVG
export QT_QPA_PLATFORM=offscreen
cd "$work"
"$installed" two.svg --export installed.svg 2>err || fail "the installed program could not read two.svg: $(cat err)"
"$program" two.svg --export built.svg 2>err || fail "the build tree's program could not read two.svg: $(cat err)"
cmp -s installed.svg built.svg || fail "the installed program read two.svg otherwise than the build tree's"
path=$(sed -n 's/.*<path d="\([^"]*\)".*/\1/p' installed.svg)
[[ $(grep -o M <<<"$path" | wc -l) -eq 1 ]] || fail "the squares are not one figure: '$path'"
echo "ok: the installed program unites overlapping shapes with its module: $path"

mv "$module" "$work/module.so"
status=0
"$installed" two.svg --export missing.svg 2>err || status=$?
said=$(cat err)
((status > 0 && status < 128)) || fail "without the module the program ended with status $status: $said"
[[ $said == *libpathedit-geometry.so* && $said == *"geometry module"* ]] || fail "without the module it said: $said"
[[ ! -e missing.svg ]] || fail "without the module an outline was written"
echo "ok: without the module: status $status, $said"
