#!/usr/bin/env bash
# Every text the client wraps for translation has its English translation:
# lupdate run over the sources into a copy of coinche_en.ts finds nothing new
# and leaves nothing unfinished (a text added or changed in the code without
# `update_translations` and a translation fails here).
set -euo pipefail
lupdate=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/translations/coinche_en.ts" "$work/coinche_en.ts"
(cd "$source" && "$lupdate" -extensions qml,js,cpp qml app network game -ts "$work/coinche_en.ts" \
    -source-language fr -target-language en -no-obsolete -locations none) >"$work/lupdate.log" 2>&1 ||
    { cat "$work/lupdate.log"; exit 1; }
grep "Found" "$work/lupdate.log"
untranslated=$(grep -c 'type="unfinished"' "$work/coinche_en.ts" || true)
if [ "$untranslated" != 0 ]; then
    echo "$untranslated text(s) without an English translation:"
    grep -B2 'type="unfinished"' "$work/coinche_en.ts" | grep '<source>'
    exit 1
fi
