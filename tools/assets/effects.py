#!/usr/bin/python3
"""Synthesises the sound effects as 16-bit mono WAV files, all brought to
one loudness (the same RMS over their audible part) so that no effect
jumps out of the mix. Seeded noise keeps every run identical; sounds.sh
then encodes each one to its final format.

Usage: effects.py OUTPUT_DIR
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
TARGET_RMS_DB = -18.0


def seconds(duration):
    return int(duration * RATE)


def tone(freq, duration, decay=6.0, attack=0.004, harmonics=((1, 1.0),), sweep_to=None):
    """A sine voice with a short attack and an exponential decay."""
    out, phase = [], 0.0
    n = seconds(duration)
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq + (sweep_to - freq) * i / n
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(env * sum(a * math.sin(k * phase) for k, a in harmonics))
    return out


def noise(duration, seed, colour=0.0):
    """White noise, low-passed by a one-pole filter (colour 0..1)."""
    rng, y, out = random.Random(seed), 0.0, []
    for _ in range(seconds(duration)):
        y = colour * y + (1 - colour) * rng.uniform(-1, 1)
        out.append(y)
    return out


def envelope(samples, attack, decay):
    return [s * min(1.0, (i / RATE) / attack if attack else 1.0) * math.exp(-decay * i / RATE)
            for i, s in enumerate(samples)]


def highpass(samples, amount):
    out, prev_x, prev_y = [], 0.0, 0.0
    for x in samples:
        prev_y = amount * (prev_y + x - prev_x)
        prev_x = x
        out.append(prev_y)
    return out


def mix(*tracks):
    """Mixes (start_seconds, samples) pairs."""
    length = max(seconds(start) + len(s) for start, s in tracks)
    out = [0.0] * length
    for start, s in tracks:
        offset = seconds(start)
        for i, v in enumerate(s):
            out[offset + i] += v
    return out


def fade_out(samples, duration):
    n = seconds(duration)
    for i in range(max(0, len(samples) - n), len(samples)):
        samples[i] *= (len(samples) - i) / n
    return samples


def write(path, samples):
    floor = 1e-3 * max(map(abs, samples))
    audible = [s for s in samples if abs(s) > floor]
    rms = math.sqrt(sum(s * s for s in audible) / len(audible))
    gain = 10 ** (TARGET_RMS_DB / 20) / rms
    # Soft limiting keeps the transients of loud effects from clipping.
    data = b"".join(struct.pack("<h", int(32000 * math.tanh(gain * s))) for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def explosion(seed):
    body = envelope(noise(1.4, seed, colour=0.96), 0.005, 3.2)
    thump = tone(55, 1.0, decay=4.0, sweep_to=35)
    return fade_out(mix((0, body), (0, [0.8 * v for v in thump])), 0.3)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)

    write(out / "menu-click.wav", mix(
        (0, tone(1850, 0.06, decay=90, attack=0.001, harmonics=((1, 1), (2, 0.3)))),
        (0, envelope(highpass(noise(0.02, 1), 0.7), 0.0005, 250))))

    swish = envelope(highpass(noise(0.5, 2, colour=0.75), 0.95), 0.0, 0)
    write(out / "woosh.wav", [v * math.sin(math.pi * i / len(swish)) ** 2
                              for i, v in enumerate(swish)])

    write(out / "card-play.wav", mix(
        (0, envelope(highpass(noise(0.12, 3, colour=0.3), 0.9), 0.002, 45)),
        (0, tone(160, 0.1, decay=40))))

    write(out / "card-deal.wav", envelope(highpass(noise(0.09, 4, colour=0.2), 0.92), 0.003, 60))

    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    write(out / "trick-won.wav", fade_out(mix(
        (0.00, tone(784.0, 0.9, decay=5, harmonics=bell)),      # G5
        (0.09, tone(987.8, 0.9, decay=5, harmonics=bell)),      # B5
        (0.18, tone(1174.7, 1.0, decay=4.5, harmonics=bell))),  # D6
        0.15))

    rumble = envelope(noise(2.6, 5, colour=0.985), 0.6, 0.2)
    write(out / "rocket.wav", fade_out(mix(
        (0, rumble), (0, [0.3 * v for v in tone(70, 2.6, decay=0.3, attack=0.5, sweep_to=190,
                                                   harmonics=((1, 1), (2, 0.5), (3, 0.25)))])),
        0.8))

    write(out / "explosion.wav", explosion(6))

    boom = explosion(7)[:seconds(0.9)]
    write(out / "explosion-echo.wav", fade_out(mix(
        (0, boom), (0.22, [0.55 * v for v in boom]), (0.44, [0.3 * v for v in boom])), 0.25))

    tick = tone(2000, 0.03, decay=180, attack=0.0005, harmonics=((1, 1), (3, 0.4)))
    tock = tone(1500, 0.03, decay=180, attack=0.0005, harmonics=((1, 1), (3, 0.4)))
    write(out / "clock.wav", mix((0, tick), (0.5, tock), (0.99, [0.0] * seconds(0.01))))

    notes = [1318.5, 1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0]  # E6 … G7
    write(out / "magic-sparkle.wav", fade_out(mix(
        *[(0.07 * i, tone(f, 0.7, decay=7, harmonics=((1, 1), (2, 0.2)))) for i, f in enumerate(notes)]),
        0.2))

    wobble, phase = [], 0.0
    for i in range(seconds(3.0)):
        t = i / RATE
        freq = 620 + 180 * math.sin(2 * math.pi * 5.5 * t) + 60 * t
        phase += 2 * math.pi * freq / RATE
        swell = math.sin(math.pi * t / 3.0)
        wobble.append(swell * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    write(out / "ufo-flying.wav", wobble)


if __name__ == "__main__":
    main()
