#!/usr/bin/python3
"""Draws the Moon type face "QovMoon": every character code from 32 to 126 is
its 5 by 5 Moon glyph of moon_glyphs.txt (the table the program stamps with),
each dot a filled circle; lower-case letters look like their capitals and
codes without a glyph of their own show the hollow box.

Run with Debian's /usr/bin/python3, which has FontForge's module:
    make_moon_font.py --out QovMoon.ttf
"""
import argparse
import sys

sys.dont_write_bytecode = True  # the build leaves nothing in the source tree
from make_braille_font import dots_layer, new_font  # noqa: E402
from make_glyph_tables import MOON_ROWS, moon_glyphs  # noqa: E402

ADVANCE = 900
COLUMNS = (150, 300, 450, 600, 750)  # dot centres across
ROWS = (680, 530, 380, 230, 80)      # dot centres down, top row first
RADIUS = 55


def build(family, out):
    font = new_font(family)
    table, _ = moon_glyphs()
    for code, rows in sorted(table.items()):
        glyph = font.createChar(code)
        glyph.foreground = dots_layer(
            [(COLUMNS[c], ROWS[r]) for r in range(MOON_ROWS) for c in range(5) if rows[r][c] == "1"], RADIUS)
        glyph.width = ADVANCE
        glyph.correctDirection()
    font.generate(out)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--family", default="QovMoon")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    build(args.family, args.out)
