#!/usr/bin/python3
"""Cuts the 32 cards of a piquet pack out of the "paris" theme of Debian's
gnome-cards-data (one SVG sheet holding every card) and writes one
self-contained SVG per card, plus our own space-themed card back.

Each output keeps only the sheet definitions the card refers to, and its
view box is the card's cell on the sheet, so all 33 files share one size.
The English court indices (J, Q, K) are redrawn as French ones (V, D, R).

Usage: cards.py OUTPUT_DIR
"""
import gzip
import random
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

SHEET = Path("/usr/share/aisleriot/cards/paris.svgz")
SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
HREF = f"{{{XLINK_NS}}}href"
CARD_W, CARD_H = 79, 123
OUT_W, OUT_H = 158, 246  # intrinsic size: twice the cell, crisp at table size

SUITS = {"heart": "coeur", "club": "trefle", "diamond": "carreau", "spade": "pique"}
RANKS = {"7": "7", "8": "8", "9": "9", "10": "10",
         "jack": "valet", "queen": "dame", "king": "roi", "1": "as"}

# French court indices in the sheet's stroke style, in card-local coordinates
# of the top-left corner (the bottom-right one is the same turned by 180°).
FRENCH_INDEX = {
    "j": ["M3,5.25H6", "M9,5.25H12", "M4.5,5.25L7.5,17.75L10.5,5.25"],            # V
    "q": ["M3.5,5.25H7.25C10,5.25 11,8 11,11.5S10,17.75 7.25,17.75H3.5",
          "M5.5,5.25V17.75"],                                                    # D
    "k": ["M3.5,5.25H8C10,5.25 10.75,6.6 10.75,8.4S10,11.5 8,11.5H5.5",
          "M5.5,5.25V17.75", "M3.5,17.75H7.5", "M7.5,11.5L10.25,17.75H12"],     # R
}
COURT_COLUMN = {"j": 10, "q": 11, "k": 12}

ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", XLINK_NS)


def referenced_ids(element):
    """Ids that an element or its descendants point at (href or url(#id))."""
    ids = set()
    for node in element.iter():
        for name, value in node.attrib.items():
            if name == HREF and value.startswith("#"):
                ids.add(value[1:])
            ids.update(re.findall(r"url\(#([^)]+)\)", value))
    return ids


def replace_court_indices(defs_by_id):
    for letter, column in COURT_COLUMN.items():
        left = column * CARD_W
        for corner, transform in (("t", f"translate({left},0)"),
                                  ("b", f"translate({left + CARD_W},{CARD_H}) rotate(180)")):
            group = defs_by_id[f"i{corner}{letter}"]
            for child in list(group):
                group.remove(child)
            inner = ET.SubElement(group, f"{{{SVG_NS}}}g", {"transform": transform})
            for d in FRENCH_INDEX[letter]:
                ET.SubElement(inner, f"{{{SVG_NS}}}path", {"d": d})


def card_cell(card):
    """Top-left corner of the card's cell, read from its frame (first <use>)."""
    frame = card.find(f"{{{SVG_NS}}}use")
    return float(frame.get("x", 0)), float(frame.get("y", 0))


def extract_card(card, defs, defs_by_id, owner_of):
    wanted, todo = [], list(referenced_ids(card))
    seen = set()
    while todo:
        ref = todo.pop()
        top = owner_of.get(ref)
        if top is None or id(top) in seen:
            continue
        seen.add(id(top))
        wanted.append(top)
        todo.extend(referenced_ids(top))
    order = {id(e): i for i, e in enumerate(defs)}
    wanted.sort(key=lambda e: order[id(e)])

    x, y = card_cell(card)
    root = ET.Element(f"{{{SVG_NS}}}svg", {
        "width": str(OUT_W), "height": str(OUT_H),
        "viewBox": f"{x:g} {y:g} {CARD_W} {CARD_H}", "version": "1.1"})
    new_defs = ET.SubElement(root, f"{{{SVG_NS}}}defs")
    new_defs.extend(wanted)
    root.append(card)
    return root


def card_back():
    """Deep-space back: night-blue panel, stars, a ringed planet and a comet."""
    rng = random.Random(1903)
    stars = []
    for _ in range(70):
        sx, sy = rng.uniform(7, 72), rng.uniform(7, 116)
        if (sx - 39.5) ** 2 / 20 ** 2 + (sy - 61.5) ** 2 / 14 ** 2 < 1:
            continue  # keep the planet clear
        r = rng.choice([0.25, 0.3, 0.35, 0.45, 0.6])
        o = rng.choice([0.55, 0.7, 0.85, 1.0])
        stars.append(f'<circle cx="{sx:.2f}" cy="{sy:.2f}" r="{r}" fill="#FFFFFF" fill-opacity="{o}"/>')
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{OUT_W}" height="{OUT_H}" viewBox="0 0 {CARD_W} {CARD_H}" version="1.1">
<defs>
<radialGradient id="sky" cx="50%" cy="45%" r="75%">
<stop offset="0" stop-color="#3B2A7A"/><stop offset="0.55" stop-color="#1A1746"/><stop offset="1" stop-color="#070818"/>
</radialGradient>
<linearGradient id="planet" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#FFE39A"/><stop offset="0.6" stop-color="#F2A93B"/><stop offset="1" stop-color="#9C4A12"/>
</linearGradient>
<linearGradient id="tail" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="1" stop-color="#BFE6FF" stop-opacity="0.9"/>
</linearGradient>
</defs>
<path fill="#FFFFFF" stroke="#000000" stroke-width="1.5" d="M78.25,117.25c0,2.762-2.238,5-5,5h-67.5c-2.761,0-5-2.238-5-5v-111.5c0-2.762,2.239-5,5-5h67.5c2.762,0,5,2.238,5,5V117.25z"/>
<rect x="4.5" y="4.5" width="70" height="114" rx="3.5" fill="url(#sky)"/>
<rect x="7" y="7" width="65" height="109" rx="2.5" fill="none" stroke="#E8C46A" stroke-width="0.6"/>
{chr(10).join(stars)}
<path d="M14,20 L27,31" stroke="url(#tail)" stroke-width="1.4" stroke-linecap="round"/>
<circle cx="27.2" cy="31.2" r="1.1" fill="#FFFFFF"/>
<ellipse cx="39.5" cy="61.5" rx="19" ry="5.2" fill="none" stroke="#F6D58E" stroke-width="1.6" transform="rotate(-18 39.5 61.5)" stroke-opacity="0.55"/>
<circle cx="39.5" cy="61.5" r="10" fill="url(#planet)"/>
<path d="M20.5,61.5 A19,5.2 0 0 0 58.5,61.5" fill="none" stroke="#F6D58E" stroke-width="1.6" transform="rotate(-18 39.5 61.5)"/>
<path d="M31,54 C35,52 43,52 48,55" stroke="#FFF2C8" stroke-opacity="0.6" stroke-width="0.8" fill="none"/>
<circle cx="39.5" cy="16" r="2" fill="none" stroke="#E8C46A" stroke-width="0.5"/>
<circle cx="39.5" cy="107" r="2" fill="none" stroke="#E8C46A" stroke-width="0.5"/>
</svg>
"""


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    root = ET.fromstring(gzip.decompress(SHEET.read_bytes()))
    defs = root.find(f"{{{SVG_NS}}}defs")
    defs_by_id = {e.get("id"): e for e in defs.iter() if e.get("id")}
    replace_court_indices(defs_by_id)
    # Each id maps to the top-level definition that contains it.
    owner_of = {}
    for top in defs:
        for node in top.iter():
            if node.get("id"):
                owner_of[node.get("id")] = top
    cards = {g.get("id"): g for g in root if g.get("id")}
    for suit, suit_fr in SUITS.items():
        for rank, rank_fr in RANKS.items():
            svg = extract_card(cards[f"{suit}_{rank}"], defs, defs_by_id, owner_of)
            ET.indent(svg, space="")
            (out / f"{suit_fr}_{rank_fr}.svg").write_bytes(
                ET.tostring(svg, encoding="utf-8", xml_declaration=True) + b"\n")
    (out / "back.svg").write_text(card_back(), encoding="utf-8")


if __name__ == "__main__":
    main()
