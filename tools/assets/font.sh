#!/usr/bin/env bash
# Converts Orbitron (SIL Open Font License) from the web font shipped by the
# @fontsource/orbitron npm package to the TrueType file the client registers.
# Weight 700: the titles are its only use, and it stays legible when small.
# Usage: font.sh OUTPUT_FILE   (run `npm install` in this folder first)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$1"
mkdir -p "$(dirname "$out")"
/usr/bin/python3 - "$here/node_modules/@fontsource/orbitron/files/orbitron-latin-700-normal.woff2" "$out" <<'PY'
import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1], recalcTimestamp=False)
font.flavor = None
# Fixed timestamps keep re-runs byte-identical.
font["head"].created = font["head"].modified = 0
font.save(sys.argv[2], reorderTables=True)
PY
