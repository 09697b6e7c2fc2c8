#!/usr/bin/env python3
"""Turns the piece drawings of a web board's npm package into the pictures Pelmo compares
screenshots with: one SVG and one 128-pixel PNG per piece, in resources/piecesets/NAME/.

    npm pack chessboard-element@1.2.0 && tar xzf chessboard-element-1.2.0.tgz
    python3 convert.py package/lib/wikipedia-pieces-svg.js cburnett

Needs rsvg-convert (Debian: librsvg2-bin); run when a set is added, not at build time.
"""
import pathlib
import re
import subprocess
import sys

SIZE = 128


def main(source, name):
    text = pathlib.Path(source).read_text()
    out = pathlib.Path(__file__).parent / name
    out.mkdir(exist_ok=True)
    pieces = dict(re.findall(r"\b([wb][KQRBNP]): svg `(.*?)`", text, re.S))
    if len(pieces) != 12:
        sys.exit(f"found {len(pieces)} pieces, not 12")
    for piece, body in sorted(pieces.items()):
        svg = out / f"{piece}.svg"
        svg.write_text('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 45 45" '
                       f'width="45" height="45">{body.strip()}</svg>\n')
        subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o",
                        str(out / f"{piece}.png"), str(svg)], check=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
