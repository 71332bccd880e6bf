#!/usr/bin/env bash
# The window, placement, resizing and confinement cases under each X11 window
# manager and with none, on two screen sizes, and the editing case (undo, Esc, the
# menu) on the first size, as one table: environment x check.
# Exits non-zero when a check that is the program's to pass fails anywhere.
set -euo pipefail
usage="usage: run.sh PATHEDIT SCREEN_PROBE [WAYLAND_POINTER_DRIVER]"
program=${1:?$usage}
screen_probe=${2:?$usage}
driver=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
managers=(${PATHEDIT_DESKTOPS:-openbox xfwm4 metacity mutter kwin fluxbox none sway})
sizes=(1280x1024 1024x768)
logs=$(mktemp -d "${TMPDIR:-/tmp}/pathedit-desktops.XXXXXX")
trap 'rm -rf "$logs"' EXIT
export PATHEDIT_E2E_ARTIFACTS=${PATHEDIT_E2E_ARTIFACTS:-$(dirname "$program")/desktops-artifacts}

# The value of CHECK in results file FILE, or "FAIL" when the case ended before it.
value() { awk -v k="$2" '$1 == k { sub(/^[^ ]+ /, ""); print; found = 1 } END { if (!found) print "FAIL" }' "$1"; }

# Native Wayland under headless sway: the Wayland suite's own cases make the
# row. Sway places and decorates the window itself (its title bar has no
# buttons), and its harness has one screen size.
wayland_row() {
    local here_wl=$here/../wayland session=FAIL map=FAIL confinement=FAIL release=FAIL log
    log=$logs/sway-session.log
    if bash "$here_wl/session_test.sh" "$program" "$screen_probe" "$driver" >"$log" 2>&1; then
        session=ok
        map="$(sed -n 's/^window mapped after \([0-9]*\) ms.*/\1/p' "$log") ms"
    fi
    log=$logs/sway-confinement.log
    if bash "$here_wl/confinement_test.sh" "$program" "$screen_probe" "$driver" >"$log" 2>&1; then
        confinement=ok release=ok
    else
        grep -q '^held past the right' "$log" && confinement=ok
    fi
    local editing=FAIL
    log=$logs/sway-editing.log
    bash "$here_wl/editing_test.sh" "$program" "$screen_probe" "$driver" >"$log" 2>&1 && editing=ok
    rows+=("sway|1280x1024|$session|xdg-toplevel|none drawn|by sway|$map|-|$confinement|$release|$editing")
    notes+=("sway 1280x1024: native Wayland, no DISPLAY; the drag, Generate and Edit are the Wayland suite's cases")
    if [[ $session != ok || $confinement != ok || $release != ok || $editing != ok ]]; then
        failed=1
        notes+=("  failed: logs in $logs (kept)")
        trap - EXIT
    fi
}

# The managers that leave minimise and maximise off a window asking for close only.
readonly kHonoursCloseOnly=(xfwm4 metacity mutter fluxbox)

rows=() notes=() failed=0
for wm in "${managers[@]}"; do
    if [[ $wm == sway ]]; then
        if [[ -x $driver ]]; then
            echo "desktops: sway (native Wayland)" >&2
            wayland_row
        else
            notes+=("sway: skipped, no virtual pointer driver given")
        fi
        continue
    fi
    for size in "${sizes[@]}"; do
        results=$logs/$wm-$size.results
        echo "desktops: $wm at $size" >&2
        PATHEDIT_E2E_WM=$wm PATHEDIT_E2E_ARTIFACTS=$PATHEDIT_E2E_ARTIFACTS/$wm-$size bash "$here/desktop_case.sh" "$program" "$screen_probe" "$size" "$results" \
            >"$logs/$wm-$size.log" 2>&1 || true
        start=$(value "$results" start) type=$(value "$results" type) buttons=$(value "$results" buttons)
        map=$(value "$results" map_ms) confinement=$(value "$results" confinement) release=$(value "$results" release)
        placement=$(value "$results" placement) resize=$(value "$results" resize)
        if [[ $placement != FAIL ]]; then
            read -r dx dy <<<"$placement"
            if ((dx * dx <= 1 && dy * dy <= 1)); then placement="ok ($dx,$dy)"; else placement="off by $dx,$dy"; fi
        fi
        [[ $map == FAIL ]] || map="$map ms"
        editing=-
        if [[ $size == "${sizes[0]}" ]]; then
            editing=FAIL
            PATHEDIT_E2E_WM=$wm PATHEDIT_E2E_ARTIFACTS=$PATHEDIT_E2E_ARTIFACTS/$wm-$size \
                bash "$here/../e2e/editing_test.sh" "$program" "$screen_probe" >"$logs/$wm-editing.log" 2>&1 && editing=ok
        fi
        rows+=("$wm|$size|$start|$type|$buttons|$placement|$map|$resize|$confinement|$release|$editing")
        read -r first final <<<"$(value "$results" client_places)"
        notes+=("$wm $size: frame $(value "$results" extents) (left right top bottom); client area first viewable at ${first:-?}, finally at ${final:-?}; allowed actions: $(value "$results" allowed)")
        # Where the manager honours the close-only request, it allows no minimising or maximising.
        honoured=ok
        [[ " ${kHonoursCloseOnly[*]} " != *" $wm "* || $buttons == close ]] || honoured="offers $buttons"
        [[ $honoured == ok ]] || notes+=("  $wm honours the close-only request, yet $honoured")
        if [[ $start != ok || $type != NORMAL || $placement != ok* || $confinement != ok || $release != ok ||
            $editing == FAIL || $resize != ok || $honoured != ok ]]; then
            failed=1
            mkdir -p "$PATHEDIT_E2E_ARTIFACTS/$wm-$size"
            cp "$logs/$wm-$size.log" "$PATHEDIT_E2E_ARTIFACTS/$wm-$size/case.log"
            [[ $editing != FAIL ]] || cp "$logs/$wm-editing.log" "$PATHEDIT_E2E_ARTIFACTS/$wm-$size/editing.log"
            reason=$(grep -m1 -h '^FAIL' "$logs/$wm-$size.log" "$logs/$wm-editing.log" 2>/dev/null || echo "see the checks above")
            notes+=("  failed: $reason; log and screenshots in $PATHEDIT_E2E_ARTIFACTS/$wm-$size/")
        fi
    done
done

{
    echo "environment|screen|start|type|buttons|placement|map time|resize|confinement|release|editing"
    printf '%s\n' "${rows[@]}"
} | column -t -s '|'
echo
printf '%s\n' "${notes[@]}"
echo "buttons: the actions the manager allows the window (_NET_WM_ALLOWED_ACTIONS); title bars kept in $PATHEDIT_E2E_ARTIFACTS"
echo "resize: the window takes 900x600 on request and its own size again"
exit "$failed"
