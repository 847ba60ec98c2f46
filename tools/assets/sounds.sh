#!/usr/bin/env bash
# Builds the 13 sound clips: effects synthesised by effects.py, music composed
# by music.py and played by fluidsynth with the FluidR3 General MIDI bank.
# Encoded with sox: WAV as written, FLAC for the explosion, MP3 (LAME) for
# the music and the two most frequent effects.
# Usage: sounds.sh OUTPUT_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$1"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2

/usr/bin/python3 "$here/effects.py" "$work"
for clip in menu-click woosh card-deal rocket explosion-echo clock magic-sparkle ufo-flying; do
    cp "$work/$clip.wav" "$out/$clip.wav"
done
sox -R "$work/explosion.wav" -C 8 "$out/explosion.flac"
for clip in card-play trick-won; do
    sox -R "$work/$clip.wav" -C 128 "$out/$clip.mp3"
done

# Music: render three passes of each loop, keep exactly the middle one.
/usr/bin/python3 "$here/music.py" "$work" | while read -r name loop; do
    fluidsynth -q -n -i -r 44100 -g 0.6 -F "$work/$name-full.wav" "$soundfont" "$work/$name.mid" \
        >/dev/null 2>&1
    sox -R "$work/$name-full.wav" "$work/$name.wav" trim "$loop" "$loop" gain -n -1.5
    sox -R "$work/$name.wav" -C 112 "$out/$name.mp3"
done
