#!/usr/bin/env bash
# What the program says on the command line, as a user sees it in a terminal:
# each problem in one line of ours on stderr, naming the file it is about, in
# the user's language, and the status it ends with; nothing of Qt's own
# set-up notes (a missing XDG_RUNTIME_DIR is the usual one), nothing on success.
set -euo pipefail
program=$(realpath "${1:?usage: messages_test.sh PATHEDIT}")
work=$(mktemp -d "${TMPDIR:-/tmp}/pathedit-messages.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
printf 'just some words\n' >notes.svg
printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><path d="M 10 10 L 90 10 L 50 80 Z"/></svg>\n' >c.svg
# No character of the 16th plane's private use is in any font a system ships.
private=$'\U000F0000'

# Runs the program with ARGS (LANG and the runtime folder as a plain
# terminal session without one has them); sets $status and $said (stderr).
run() {
    status=0
    env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM ${platform:+QT_QPA_PLATFORM=$platform} LANG=${lang:-C.UTF-8} \
        LC_ALL= LANGUAGE= "$program" "$@" \
        >"$work/out" 2>"$work/err" || status=$?
    said=$(cat "$work/err")
}

# name | expected status | what stderr holds ("" for nothing) | arguments...
check() {
    local name=$1 want=$2 says=$3
    shift 3
    run "$@"
    ((status == want)) || fail "$name: status $status, not $want; said: $said"
    if [[ -z $says ]]; then
        [[ -z $said ]] || fail "$name: said '$said', expected nothing"
    else
        [[ $(wc -l <"$work/err") -eq 1 && $said == "pathedit: "* ]] || fail "$name: not one line of ours: '$said'"
        [[ $said == *"$says"* ]] || fail "$name: '$said' does not say '$says'"
    fi
    echo "ok: $name: ${said:-(nothing)}"
}

check "an export of another kind is refused" 2 "“out.txt”" --export out.txt
check "an unknown option points to --help" 2 "--help" --colour red
check "a file's export with a text is refused" 2 "“c.svg” does not generate" c.svg --export o.svg --text H
check "a missing file is named" 2 "missing.svg" --export o.svg missing.svg
check "a file that is not SVG is named" 2 "notes.svg" --export o.svg notes.svg
platform=offscreen check "a window on a file that is not SVG names it" 2 "notes.svg" notes.svg
check "an export to a missing folder" 2 "cannot write “nowhere/o.png”" --export nowhere/o.png
check "a text of characters no font has exports nothing" 2 "“$private”" --export o.svg --text "$private"
check "a text with one of them draws the rest" 0 "“$private”" --export o.svg --text "A${private}B"
grep -q '<path' o.svg || fail "A and B were not written"
check "a PNG export says nothing" 0 "" --export o.png --text H --scale 2
[[ $(head -c 8 o.png | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "o.png is not a PNG file"
check "an SVG export says nothing" 0 "" --export o.svg
check "a family that is not installed is said once" 0 "“No Such Family” is not installed" \
    --export o.svg --font "No Such Family"

# A family two foundries provide, where the machine has one: installed, so nothing to say.
twice=$(fc-list --format '%{family[0]}|%{foundry}\n' | sort -u | awk -F'|' '{ n[$1]++ } n[$1] == 2 { print $1; exit }')
if [[ -n $twice ]]; then
    check "“$twice”, from two foundries, is installed" 0 "" --export o.svg --font "$twice"
fi

lang=ja_JP.UTF-8
run --export out.txt
japanese=$said
lang=C.UTF-8
run --export out.txt
[[ $japanese != "$said" && $(wc -l <<<"$japanese") -eq 1 && $japanese == *out.txt* ]] ||
    fail "the refusal in Japanese is not its own line: '$japanese' beside '$said'"
echo "ok: in Japanese: $japanese"
echo "PASS: one line of ours for each problem, naming its file, in the user's language"
