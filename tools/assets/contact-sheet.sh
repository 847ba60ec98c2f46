#!/usr/bin/env bash
# Builds the contact-sheet tool and renders every card, avatar, icon, the
# first frame of each animation, the pictures and the font into one PNG.
# Usage: contact-sheet.sh [OUTPUT.png]   (default: build-contactsheet/contact-sheet.png)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="$repo/build-contactsheet"
out="$(realpath -m "${1:-$build/contact-sheet.png}")"

cmake -S "$here/contactsheet" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j1
xvfb-run -a -s "-screen 0 1920x2400x24" "$build/asset_contact_sheet" "$out"
