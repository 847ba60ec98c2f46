#!/usr/bin/python3
"""Composes the two music loops as standard MIDI files for fluidsynth.

Each file holds the loop three times over; sounds.sh keeps the middle pass,
whose start already carries the reverb tail of the pass before it, so the
cut loops without a seam.

  menu  — slow and floating: warm pad, celesta arpeggios, soft bass.
  game  — lighter and steadier: vibraphone pattern, brushed drums, bass.

Usage: music.py OUTPUT_DIR   (prints "name loop_seconds" for each file)
"""
import struct
import sys
from pathlib import Path

TICKS = 480  # per quarter note


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


class Track:
    def __init__(self):
        self.events = []  # (tick, order, bytes)

    def add(self, tick, data, order=1):
        self.events.append((tick, order, bytes(data)))

    def note(self, channel, start, length, pitch, velocity):
        self.add(start, [0x90 | channel, pitch, velocity], order=1)
        self.add(start + length, [0x80 | channel, pitch, 0], order=0)

    def encode(self):
        body, last = b"", 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += var_len(tick - last) + data
            last = tick
        body += var_len(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + body


def write_midi(path, bpm, programs, compose, repeats_per_loop, passes=3):
    """Writes `passes` copies of the loop; a loop plays the 16-bar piece
    `repeats_per_loop` times. Returns the loop's length in seconds."""
    track = Track()
    track.add(0, b"\xff\x51\x03" + struct.pack(">I", 60_000_000 // bpm)[1:], order=0)
    for channel, (program, volume, reverb) in programs.items():
        track.add(0, [0xC0 | channel, program], order=0)
        track.add(0, [0xB0 | channel, 7, volume], order=0)
        track.add(0, [0xB0 | channel, 91, reverb], order=0)
    bar, bars_per_loop = 4 * TICKS, 16 * repeats_per_loop
    for piece in range(passes * repeats_per_loop):
        compose(track, piece * 16 * bar)
    # A silent bar at the end lets the last reverb ring out.
    track.add(passes * bars_per_loop * bar + bar, [0xB0, 123, 0])
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
    path.write_bytes(header + track.encode())
    return bars_per_loop * 4 * 60 / bpm


def chord_tones(root, minor):
    return [root, root + (3 if minor else 4), root + 7]


def menu(track, start):
    """16 bars at 72 bpm: Am F C G | Am F Dm E, a melody on the second half."""
    bar, q = 4 * TICKS, TICKS
    progression = [(57, True), (53, False), (48, False), (55, False),
                   (57, True), (53, False), (50, True), (52, False)] * 2
    melody = [76, 74, 72, 71, 72, 69, 71, 72, 74, 72, 71, 69, 71, 68, 69, 71]
    for i, (root, minor) in enumerate(progression):
        t = start + i * bar
        tones = chord_tones(root, minor)
        for pitch in tones:
            track.note(0, t, bar, pitch + 12, 58)                   # pad
        track.note(1, t, bar - q // 2, root - 12, 70)               # bass
        track.note(1, t + 2 * q + q // 2, q + q // 2, root - 5, 55)
        for k in range(8):                                         # celesta arpeggio
            pitch = tones[[0, 1, 2, 1, 0, 2, 1, 2][k]] + 24
            track.note(2, t + k * q // 2, q // 2, pitch, 50 + 12 * (k % 2 == 0))
        if i >= 8:                                                 # flute melody
            track.note(3, t, 2 * q, melody[i - 8], 72)
            track.note(3, t + 2 * q, 2 * q, melody[(i - 8 + 1) % 16] - 2, 64)


def game(track, start):
    """16 bars at 104 bpm: Dm Bb F C ×2 then Gm Bb F A, vibraphone and drums."""
    bar, q, e = 4 * TICKS, TICKS, TICKS // 2
    progression = [(50, True), (46, False), (53, False), (48, False)] * 2 + \
                  [(55, True), (46, False), (53, False), (57, False)] * 2
    pattern = [0, 2, 1, 2, 0, 2, 1, 0]
    for i, (root, minor) in enumerate(progression):
        t = start + i * bar
        tones = chord_tones(root, minor)
        for k in range(8):
            track.note(0, t + k * e, e, tones[pattern[k]] + 24, 62 + 14 * (k in (0, 3, 6)))
        for k, (offset, length) in enumerate([(0, q + e), (q + e, e), (2 * q, q + e), (3 * q + e, e)]):
            track.note(1, t + offset, length, root - 12 + (7 if k == 3 else 0), 84 if k == 0 else 68)
        for pitch in tones:
            track.note(2, t, bar, pitch + 12, 40)                  # string pad
        for k in range(8):                                         # drums (channel 10)
            track.note(9, t + k * e, e, 42, 38 + 14 * (k % 2 == 0))
        track.note(9, t, e, 36, 80)
        track.note(9, t + 2 * q + e, e, 36, 60)
        track.note(9, t + q, e, 38, 52)
        track.note(9, t + 3 * q, e, 38, 58)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    menu_seconds = write_midi(out / "menu-music.mid", 72,
                              {0: (89, 80, 90), 1: (32, 88, 40), 2: (8, 74, 80), 3: (73, 80, 80)},
                              menu, 2)
    game_seconds = write_midi(out / "game-music.mid", 104,
                              {0: (11, 88, 60), 1: (38, 92, 30), 2: (49, 62, 70), 9: (0, 70, 40)},
                              game, 3)
    print(f"menu-music {menu_seconds:.6f}")
    print(f"game-music {game_seconds:.6f}")


if __name__ == "__main__":
    main()
