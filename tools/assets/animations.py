#!/usr/bin/python3
"""Builds the looping animated GIFs from Twemoji artwork (npm @twemoji/svg):
the five emoji reactions and the rocket; and the flying saucer as a vector
picture, drawn at the size it is shown (the table sways it).

Each frame is the emoji rasterised once, then turned, scaled and moved by
ImageMagick on a transparent canvas; the motions are whole sine periods so
the loops join without a jump.

Usage: animations.py OUTPUT_DIR   (run `npm install` in this folder first)
"""
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
TWEMOJI = HERE / "node_modules" / "@twemoji" / "svg"
CONVERT = "/usr/bin/convert"  # the real ImageMagick, whatever else is on PATH
FRAMES = 16
DELAY = 6  # hundredths of a second: about 10 frames a second


def rasterise(code, size, work):
    png = work / f"{code}-{size}.png"
    if not png.exists():
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size),
                        str(TWEMOJI / f"{code}.svg"), "-o", str(png)], check=True)
    return png


def layer(png, angle=0.0, scale=1.0, dx=0.0, dy=0.0, opacity=1.0):
    """ImageMagick arguments that place one picture on the canvas."""
    args = ["(", str(png), "-background", "none",
            "-distort", "SRT", f"{scale:.4f} {angle:.3f}"]
    if opacity < 1:
        args += ["-channel", "A", "-evaluate", "multiply", f"{opacity:.3f}", "+channel"]
    return args + [")", "-gravity", "center", "-geometry",
                   f"{dx:+.1f}{dy:+.1f}", "-composite"]


def build(out, canvas, frame_layers, work):
    frames = []
    for i in range(FRAMES):
        phase = 2 * math.pi * i / FRAMES
        frame = work / f"{out.stem}-{i:02d}.png"
        cmd = [CONVERT, "-size", f"{canvas}x{canvas}", "xc:none"]
        for placement in frame_layers(phase, i):
            cmd += placement
        # GIF keeps only on/off transparency: cut the soft edges at half.
        cmd += ["-channel", "A", "-threshold", "50%", "+channel", str(frame)]
        subprocess.run(cmd, check=True)
        frames.append(str(frame))
    subprocess.run([CONVERT, "-delay", str(DELAY), "-dispose", "Background", "-loop", "0",
                    *frames, "-layers", "OptimizeTransparency", str(out)], check=True)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        face = lambda code: rasterise(code, 96, work)
        sparkle = rasterise("2728", 28, work)
        drop = rasterise("1f4a7", 22, work)

        # Reactions, in the order of emoji ids 0-4.
        build(out / "Winking_Emoji.gif", 128, lambda p, i: [
            layer(face("1f609"), angle=12 * math.sin(p), dy=-6 * abs(math.sin(p)))], work)
        build(out / "sunglass_emoji.gif", 128, lambda p, i: [
            layer(face("1f60e"), scale=1 + 0.06 * math.sin(2 * p), dy=-10 * abs(math.sin(p)))], work)
        build(out / "Star_Strike_Emoji.gif", 128, lambda p, i: [
            layer(face("1f929"), scale=1 + 0.1 * math.sin(p), angle=6 * math.sin(2 * p)),
            layer(sparkle, scale=0.6 + 0.4 * abs(math.sin(p)), dx=-44, dy=-42),
            layer(sparkle, scale=0.6 + 0.4 * abs(math.cos(p)), dx=44, dy=40)], work)
        build(out / "Raised_Eyebrow_Emoji.gif", 128, lambda p, i: [
            layer(face("1f928"), angle=-10 * math.sin(p), dx=5 * math.sin(p))], work)
        build(out / "Crying_emoji.gif", 128, lambda p, i: [
            layer(face("1f62d"), dx=3 * math.sin(4 * p), dy=2 * math.sin(2 * p)),
            layer(drop, dx=-40, dy=-6 + 44 * (i % 8) / 8, opacity=1 - (i % 8) / 10),
            layer(drop, dx=40, dy=-6 + 44 * ((i + 4) % 8) / 8, opacity=1 - ((i + 4) % 8) / 10)], work)

        # Rocket: hovering and shaking above a flickering exhaust.
        rocket = rasterise("1f680", 120, work)
        fire = work / "fire.png"
        subprocess.run([CONVERT, "-size", "40x40", "radial-gradient:#FFE066-#FF6A00",
                        "-alpha", "set", "-channel", "A", "-fx", "1-hypot(i-w/2,j-h/2)/(w/2)", "+channel",
                        str(fire)], check=True)
        build(out / "Rocket.gif", 160, lambda p, i: [
            layer(fire, scale=1.2 + 0.35 * abs(math.sin(3 * p)), dx=-40 + 5 * math.sin(p),
                  dy=40 - 6 * math.sin(p)),
            layer(fire, scale=0.8 + 0.3 * abs(math.cos(3 * p)), dx=-56 + 3 * math.sin(p), dy=56),
            layer(rocket, dx=2 * math.sin(5 * p) + 5 * math.sin(p), dy=-6 * math.sin(p))], work)

    saucer(out / "saucer.svg")


# The saucer's own artwork carries a flat light beam (the two #FFD983 paths):
# the table draws its beam itself. The view box keeps the emoji at three
# quarters of the picture's width, as the frames of the other animations,
# with the saucer's rim where the table's beam starts (150 of 400 above the
# picture's bottom edge).
SAUCER_VIEW_BOX = "-6 -8 48 48"


def saucer(out):
    source = (TWEMOJI / "1f6f8.svg").read_text()
    body = re.sub(r'<path fill="#FFD983"[^>]*/>', "", source)
    if body == source:
        raise SystemExit("1f6f8.svg: the beam paths were not found")
    body = re.sub(r'viewBox="[^"]*"', f'viewBox="{SAUCER_VIEW_BOX}"', body, count=1)
    out.write_text(body + "\n")


if __name__ == "__main__":
    main()
