#!/usr/bin/env bash
# Regenerates every asset under resources/ from scratch. Needs Debian
# packages (installed here when missing, as root or through sudo) and the
# npm registry; the normal build needs neither, since the outputs are
# committed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
res="$(cd "$here/../.." && pwd)/resources"

debs=(gnome-cards-data imagemagick librsvg2-bin sox libsox-fmt-mp3 fonttools python3-brotli
      fluidsynth fluid-soundfont-gm)
# Node may come from another packaging that bundles npm: ask for Debian's
# only when the command is missing.
command -v npm >/dev/null || debs+=(nodejs npm)
missing=()
for pkg in "${debs[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Exact versions are pinned in package.json; no lock file is kept.
(cd "$here" && npm install --no-package-lock --no-audit --no-fund --silent)

step() { echo "== $1"; }
step cards;      /usr/bin/python3 "$here/cards.py" "$res/cards/cards2"
step avatars;    node "$here/avatars.mjs" "$res/avatar"
step icons;      node "$here/icons.mjs" "$res/icons"
step animations; /usr/bin/python3 "$here/animations.py" "$res/animations"
step pictures;   "$here/pictures.sh" "$res"
step font;       "$here/font.sh" "$res/fonts/Orbitron.ttf"
step sounds;     "$here/sounds.sh" "$res/sons"
