#!/usr/bin/env bash
# Paints the background pictures with ImageMagick from seeded noise, so every
# run gives the same pixels:
#   cielEtoile.jpg            starry sky behind the game table
#   galaxie_feutre_small.png  the table's felt: a spiral galaxy woven in cloth
#   galaxie_feutre.png        a larger cut of the same felt
#   Tapis poker3.jpg          a plain green card-room felt
# Usage: pictures.sh OUTPUT_DIR
set -euo pipefail
out="$1"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
im=/usr/bin/convert   # the real ImageMagick, whatever else is on PATH
png_out=(-strip -define png:exclude-chunks=date,time -define png:compression-level=9)

# Sparse stars of varied brightness out of white noise; the rarest ones get a
# soft halo.
stars() { # width height seed density% file
    "$im" -size "$1x$2" xc:black -seed "$3" +noise Random -channel G -separate +channel \
        -threshold "$4%" "$work/pts.png"
    "$im" -size "$1x$2" xc:gray -seed "$(( $3 + 1 ))" +noise Random -colorspace gray \
        -level 0,70% "$work/shade.png"
    "$im" "$work/pts.png" "$work/shade.png" -compose multiply -composite "$work/dim.png"
    "$im" -size "$1x$2" xc:black -seed "$(( $3 + 2 ))" +noise Random -channel G -separate +channel \
        -threshold 99.985% -morphology dilate disk:1 \( +clone -blur 0x3 -level 0,40% \) \
        -compose screen -composite "$work/big.png"
    "$im" "$work/dim.png" "$work/big.png" -compose screen -composite "$5"
}

# Starry sky: deep blue falling to black, a faint violet nebula, stars.
"$im" -size 1920x1080 radial-gradient:'#1b1d4d'-'#03040c' -gravity center \
    -extent 1920x1080 "$work/sky.png"
"$im" -size 480x270 -seed 7 plasma:fractal -colorspace gray -blur 0x6 \
    -resize 1920x1080! -level 45%,85% \( -size 1x256 gradient:'#000000'-'#6b3fa0' \) \
    -clut "$work/nebula.png"
stars 1920 1080 11 99.88 "$work/stars.png"
"$im" "$work/sky.png" "$work/nebula.png" -compose screen -composite \
    "$work/stars.png" -compose screen -composite \
    -strip -sampling-factor 4:2:0 -quality 86 "$out/cielEtoile.jpg"

# Galaxy felt: seeded clouds swirled into arms, coloured from indigo to pale
# blue, with a fine cloth grain and a darker rim for the table's edge.
felt() { # width height file
    local w=$1 h=$2 side=$(( $1 > $2 ? $1 : $2 ))
    "$im" -size 400x400 -seed 23 plasma:fractal -colorspace gray -blur 0x3 \
        -resize "${side}x${side}!" -swirl 420 -gravity center -crop "${w}x${h}+0+0" +repage \
        \( -size "${w}x${h}" radial-gradient:white-black -level 0,85% \) \
        -compose multiply -composite -auto-level -sigmoidal-contrast 4,45% "$work/arms.png"
    "$im" -size 1x256 gradient:'#0a0c2e'-'#4a2a9a' \( -size 1x128 gradient:'#4a2a9a'-'#c07ad8' \) \
        \( -size 1x96 gradient:'#c07ad8'-'#e8f0ff' \) -append -resize 1x256! "$work/clut.png"
    "$im" "$work/arms.png" "$work/clut.png" -clut "$work/galaxy.png"
    stars "$w" "$h" 29 99.93 "$work/fstars.png"
    "$im" -size "${w}x${h}" xc:gray50 -seed 31 +noise Gaussian -colorspace gray \
        -blur 0x0.6 -level 40%,60% "$work/grain.png"
    "$im" "$work/galaxy.png" "$work/fstars.png" -compose screen -composite \
        "$work/grain.png" -compose soft-light -composite \
        \( -size "${w}x${h}" radial-gradient:white-'#505050' -level 0,120% \) \
        -compose multiply -composite -depth 8 "${png_out[@]}" "$3"
}
felt 1280 720 "$out/galaxie_feutre_small.png"
felt 1920 1080 "$out/galaxie_feutre.png"

# Green poker felt.
"$im" -size 1280x720 xc:'#0d6b34' -seed 41 -attenuate 0.35 +noise Gaussian -blur 0x0.5 \
    \( -size 1280x720 radial-gradient:white-'#5a5a5a' \) -compose multiply -composite \
    -strip -quality 88 "$out/Tapis poker3.jpg"
