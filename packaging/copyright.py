#!/usr/bin/env python3
"""Writes the Debian-format copyright file of the packages from
resources/credits.json: our own code first, then one paragraph per family of
artwork with its authors, source and licence, then the licence texts.

    copyright.py resources/credits.json OUTPUT

A licence that credits.json names and this script does not know fails the
build, so that a new credit cannot ship without its licence.
"""
import json
import re
import sys

# Licence names of credits.json (SPDX or text) and their Debian short names.
KNOWN = [
    (re.compile(r"GPL-3\.0-or-later"), "GPL-3+"),
    (re.compile(r"\bMIT\b"), "Expat"),
    (re.compile(r"CC-BY-4\.0"), "CC-BY-4.0"),
    (re.compile(r"OFL-1\.1"), "OFL-1.1"),
    (re.compile(r"Avataaars"), "Avataaars"),
]

TEXTS = {
    "GPL-3+": """This program is free software: you can redistribute it and/or modify
it under the terms of the GNU General Public License as published by
the Free Software Foundation, either version 3 of the License, or
(at your option) any later version.
.
This program is distributed in the hope that it will be useful,
but WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
GNU General Public License for more details.
.
On Debian systems, the complete text of the GNU General Public License
version 3 can be found in "/usr/share/common-licenses/GPL-3".""",
    "Expat": """Permission is hereby granted, free of charge, to any person obtaining a
copy of this software and associated documentation files (the "Software"),
to deal in the Software without restriction, including without limitation
the rights to use, copy, modify, merge, publish, distribute, sublicense,
and/or sell copies of the Software, and to permit persons to whom the
Software is furnished to do so, subject to the following conditions:
.
The above copyright notice and this permission notice shall be included
in all copies or substantial portions of the Software.
.
THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING
FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER
DEALINGS IN THE SOFTWARE.""",
    "CC-BY-4.0": """Creative Commons Attribution 4.0 International Public License.
.
You are free to share (copy and redistribute the material in any medium or
format) and adapt (remix, transform, and build upon the material) for any
purpose, even commercially, under the following terms: you must give
appropriate credit, provide a link to the license, and indicate if changes
were made. You may not apply legal terms or technological measures that
legally restrict others from doing anything the license permits.
.
The full legal code is at https://creativecommons.org/licenses/by/4.0/legalcode""",
    "OFL-1.1": """SIL Open Font License, Version 1.1.
.
The font may be used, studied, modified and redistributed freely, bundled,
embedded or sold with any software, provided that it is not sold by itself,
that derivatives keep this licence and do not use the Reserved Font Name,
and that the copyright notice and this licence go with every copy.
.
The full text is at https://openfontlicense.org/open-font-license-official-text/""",
    "Avataaars": """The Avataaars designs by Pablo Stanley are free for personal and
commercial use (https://avataaars.com/).""",
}


def short_names(licence: str) -> list:
    names = [name for pattern, name in KNOWN if pattern.search(licence)]
    if not names:
        sys.exit(f"copyright.py: unknown licence in credits.json: {licence!r}")
    return names


def field(name: str, value: str) -> str:
    return f"{name}: {value}" if value else ""


def main() -> None:
    credits = json.load(open(sys.argv[1], encoding="utf-8"))
    out = [
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
        f"Upstream-Name: {credits['project']['name']}",
        "Source: https://coinche.example.com/",
        "",
        "Files: *",
        "Copyright: 2024-2027 The Coinche developers",
        "License: GPL-3+",
        "",
    ]
    used = {"GPL-3+"}
    for asset in credits["assets"]:
        files = [re.sub(r"\s*\(.*\)$", "", f.strip()) for f in asset["files"].split(",")]
        names = short_names(asset["licence"])
        used.update(names)
        comment = asset["family"] + " : " + asset["source"]
        if asset.get("url"):
            comment += " (" + asset["url"] + ")"
        out += [
            "Files: " + " ".join("resources/" + f.replace(" ", "?") for f in files),
            "Copyright: " + asset["author"],
            "License: " + " and ".join(names),
            "Comment: " + comment,
            "",
        ]
    # The application icon draws the suits of the Phosphor icons.
    out += [
        "Files: packaging/icons/*",
        "Copyright: The Coinche developers; Phosphor Icons (Helena Zhang, Tobias Fried)",
        "License: GPL-3+ and Expat",
        "Comment: tools/assets/app-icon.py, from resources/icons/heart.svg and spade.svg",
        "",
    ]
    used.add("Expat")
    for name in [n for _, n in KNOWN if n in used]:
        out.append(f"License: {name}")
        out += [" " + line if line else " ." for line in TEXTS[name].splitlines()]
        out.append("")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out).rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
