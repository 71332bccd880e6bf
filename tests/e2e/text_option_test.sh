#!/usr/bin/env bash
# --text draws the user's own text: Japanese in the default face comes from a
# fallback face, Arabic comes out joined, each filling the silhouette Qt's own
# drawText fills for the same text and face, on a real X server.
set -euo pipefail
program=${1:?usage: text_option_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: text_option_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

# 100 points at the server's 96 dpi.
readonly kPixels=133
readonly kDrawing=(0 30 655 409)
# The smaller share of either ink within 2 px of the other: the outline's
# stroke and its rounded advances keep the right text just below 1.
readonly kSameText=0.97

start_x
start_openbox
# name, face Qt draws it in, text; a ZWNJ between Arabic letters keeps them apart.
cases=(
    "japanese|Archivo Black|日本語"
    "arabic|DejaVu Sans|سلام"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name face text <<<"$row"
    options=(--text "$text")
    [[ $face == "Archivo Black" ]] || options+=(--font "$face")
    start_pathedit "$program" "${options[@]}"
    generate "$name"
    keep_artifact "$work/$name.png" "$name.png"
    read -r match ink drawn < <(probe silhouette "$work/$name.png" "${kDrawing[@]}" "$kBackground" "$face" "$kPixels" "$text")
    echo "$name: ${ink} px of outline against ${drawn} px of Qt's drawText: $match"
    awk -v v="$match" -v min="$kSameText" 'BEGIN { exit !(v >= min) }' ||
        fail "$name: the outline is not the text Qt draws ($match < $kSameText)"
    if [[ $name == arabic ]]; then
        apart=$(sed 's/./&\xe2\x80\x8c/g' <<<"$text")
        read -r unjoined _ < <(probe silhouette "$work/$name.png" "${kDrawing[@]}" "$kBackground" "$face" "$kPixels" "$apart")
        echo "$name: against the same letters unjoined: $unjoined"
        awk -v a="$unjoined" -v min="$kSameText" 'BEGIN { exit !(a < min - 0.1) }' ||
            fail "$name: the outline matches the unjoined letters as well ($unjoined): it is not shaped"
    fi
    stop "$app_pid"
done
pass "--text: Japanese through a fallback face and Arabic joined, as Qt draws them"
