#!/usr/bin/env python3
"""Draws the application icon and its hicolor PNG sizes.

Made from our own artwork: the spade and heart of resources/icons (Phosphor,
MIT) on two card shapes, over the night sky of the theme with gold stars.

    tools/assets/app-icon.py packaging/icons com.tarmivo.Coinche

writes <out>/<id>.svg and <out>/<size>/<id>.png for the usual sizes, through
rsvg-convert (Debian's librsvg2-bin). The output is committed.
"""
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ICONS = HERE.parent.parent / "resources" / "icons"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def path_of(icon: str) -> str:
    """The outline of one of our Phosphor icons (256-unit box)."""
    text = (ICONS / f"{icon}.svg").read_text()
    return re.search(r' d="([^"]+)"', text).group(1)


def card(angle: float, dx: float, suit: str, colour: str) -> str:
    # A card of 140 x 196 units turned about the icon's centre, the suit
    # centred on it at 60 % of its width.
    return f"""  <g transform="rotate({angle} 256 300) translate({dx} 0)">
    <rect x="186" y="150" width="140" height="196" rx="16" fill="#fdfdf8" stroke="#0a0a2e" stroke-width="5"/>
    <path transform="translate(214 206) scale(0.33)" fill="{colour}" d="{path_of(suit)}"/>
  </g>"""


def star(x: float, y: float, r: float) -> str:
    points = []
    for k in range(8):
        radius = r if k % 2 == 0 else r * 0.28
        angle = k * 3.14159265 / 4
        from math import cos, sin
        points.append(f"{x + radius * sin(angle):.1f},{y - radius * cos(angle):.1f}")
    return f'  <polygon fill="#FFD700" points="{" ".join(points)}"/>'


def svg() -> str:
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">',
        "  <defs>",
        '    <radialGradient id="sky" cx="0.35" cy="0.3" r="0.85">',
        '      <stop offset="0" stop-color="#3b2a7a"/>',
        '      <stop offset="0.55" stop-color="#16164a"/>',
        '      <stop offset="1" stop-color="#0a0a2e"/>',
        "    </radialGradient>",
        "  </defs>",
        '  <rect x="24" y="24" width="464" height="464" rx="96" fill="url(#sky)" stroke="#FFD700" stroke-width="12"/>',
        star(110, 110, 26), star(404, 96, 16), star(420, 410, 22), star(88, 392, 12),
        card(-14, -52, "heart", "#E5484D"),
        card(12, 52, "spade", "#1F2233"),
        "</svg>",
        "",
    ])


def main() -> None:
    out = pathlib.Path(sys.argv[1])
    app_id = sys.argv[2]
    out.mkdir(parents=True, exist_ok=True)
    scalable = out / f"{app_id}.svg"
    scalable.write_text(svg())
    for size in SIZES:
        folder = out / str(size)
        folder.mkdir(exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        str(folder / f"{app_id}.png"), str(scalable)], check=True)


if __name__ == "__main__":
    main()
