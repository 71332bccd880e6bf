#!/usr/bin/env bash
# Every string the user sees has its Japanese translation, and the translation
# file keeps no string the code has dropped: lupdate on a copy adds nothing.
set -euo pipefail
lupdate=${1:?usage: translations_test.sh LUPDATE SOURCE_DIR}
top=${2:?usage: translations_test.sh LUPDATE SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top/resources/translations/pathedit_ja.ts" "$work/ja.ts"
(cd "$top" && "$lupdate" -I . -locations none -source-language en -target-language ja ui svg -ts "$work/ja.ts") \
    >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
status=0
report() {  # TYPE WHAT: the sources of the messages lupdate marked TYPE
    local found
    found=$(grep -B 2 "type=\"$1\"" "$work/ja.ts" | sed -n 's/.*<source>\(.*\)<\/source>.*/  \1/p' || true)
    [[ -z $found ]] || { echo "$2:"; echo "$found"; status=1; }
}
report unfinished "strings without a Japanese translation (run: cmake --build build --target translations)"
report vanished "translations of strings the code no longer has"
[[ $status -eq 0 ]] && echo "every string is translated, none left over"
exit $status
