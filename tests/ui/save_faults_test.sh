#!/usr/bin/env bash
# A full disk and a read-only folder, each a tmpfs in a mount namespace of
# this test's own: --export and the window's Save leave the old file whole,
# leave nothing behind and say why; --export exits with status 2.
set -euo pipefail
program=${1:?usage: save_faults_test.sh PATHEDIT UI_TESTS}
ui_tests=${2:?usage: save_faults_test.sh PATHEDIT UI_TESTS}

if [[ ${PATHEDIT_IN_NAMESPACE:-} != 1 ]]; then
    if ! unshare -rm true 2>/dev/null; then
        echo "SKIP: this machine does not permit a private mount namespace (unshare -rm)"
        exit 77
    fi
    exec env PATHEDIT_IN_NAMESPACE=1 unshare -rm bash "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pathedit-faults.XXXXXX")
cleanup() {
    umount "$work/full" "$work/ro" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen

"$program" --export "$work/old.svg" --text "OLD" || fail "the old file could not be made"
"$program" --export "$work/old.png" --text "OLD" || fail "the old image could not be made"
mkdir "$work/full" "$work/ro"
mount -t tmpfs -o size=16k tmpfs "$work/full"
cp "$work/old.svg" "$work/old.png" "$work/full/"
# Every page the tmpfs has left goes to the filler.
head -c 1M /dev/zero >"$work/full/filler" 2>/dev/null || true
mount -t tmpfs -o size=64k tmpfs "$work/ro"
cp "$work/old.svg" "$work/old.png" "$work/ro/"
mount -o remount,ro "$work/ro"

# name, folder, the system's reason
cases=(
    "full-disk full No space left on device"
    "read-only ro   is not writable"
)
for row in "${cases[@]}"; do
    read -r name dir reason <<<"$row"
    for old in old.svg old.png; do
        before=$(ls -A "$work/$dir")
        status=0
        "$program" --export "$work/$dir/$old" >"$work/out.txt" 2>"$work/err.txt" || status=$?
        message=$(cat "$work/err.txt")
        echo "--export onto $name ($old): status $status, stderr: $message"
        ((status == 2)) || fail "$name: status $status, not 2"
        [[ $(wc -l <"$work/err.txt") == 1 && $message == "pathedit: "*"$work/$dir/$old"*"$reason"* ]] ||
            fail "$name: stderr is not one line naming the file and '$reason': $message"
        cmp -s "$work/$old" "$work/$dir/$old" || fail "$name: the old file changed"
        [[ $(ls -A "$work/$dir") == "$before" ]] || fail "$name: left behind: $(ls -A "$work/$dir")"
    done
done

status=0
"$program" --export - >/dev/full 2>"$work/err.txt" || status=$?
echo "--export - onto /dev/full: status $status, stderr: $(cat "$work/err.txt")"
((status == 2)) && grep -q "No space left on device" "$work/err.txt" || fail "standard output onto /dev/full"

PATHEDIT_FULL_DIR=$work/full PATHEDIT_READ_ONLY_DIR=$work/ro "$ui_tests" --gtest_filter='SaveFault.*' ||
    fail "the window's Save onto the full and the read-only folder"
echo "PASS: the old file stays whole and the reason is said, from --export and from Save"
