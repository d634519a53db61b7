#!/usr/bin/python3
"""Draws a braille-ASCII font: each character of the braille-ASCII table is
the braille cell of its dots, dots as filled circles, lower case letters (and
the other codes 96 to 126) the same cells as their upper case twins.

Run with Debian's /usr/bin/python3, which has FontForge's module:
    make_braille_font.py --family "Dotwright" --out Dotwright.ttf
"""
import argparse

import fontforge
import psMat

# The 64 characters ordered by cell mask: the character at index mask has
# exactly the dots of mask (bits 1, 2, 4 left column top to bottom; 8, 16, 32
# right column).
BRAILLE_ASCII = " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)="
assert len(BRAILLE_ASCII) == 64 and len(set(BRAILLE_ASCII)) == 64

EM, ASCENT, DESCENT = 1000, 800, 200
ADVANCE = 600
COLUMNS = (170, 430)          # dot centres across
ROWS = (640, 390, 140)        # dot centres down, top row first
RADIUS = 85


def dots_layer(centres, radius):
    """A glyph layer of filled circles at the given (x, y) centres."""
    layer = fontforge.layer()
    for x, y in centres:
        circle = fontforge.unitShape(0)
        circle.transform(psMat.compose(psMat.scale(radius), psMat.translate(x, y)))
        layer += circle
    return layer


def cell_layer(mask):
    centres = []
    for bit in range(6):
        if mask & (1 << bit):
            column, row = divmod(bit, 3)
            centres.append((COLUMNS[column], ROWS[row]))
    return dots_layer(centres, RADIUS)


def new_font(family):
    """An empty font of the family, drawn on the same em as the braille faces."""
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.familyname = family
    font.fontname = family.replace(" ", "")
    font.fullname = family
    font.weight = "Regular"
    font.copyright = "Drawn for Dotwright"
    font.em = EM
    font.ascent, font.descent = ASCENT, DESCENT
    return font


def build(family, out):
    font = new_font(family)
    codes = {}
    for mask, ch in enumerate(BRAILLE_ASCII):
        codes[ord(ch)] = mask
        if 64 <= ord(ch) <= 94:
            codes[ord(ch) + 32] = mask
    for code, mask in sorted(codes.items()):
        glyph = font.createChar(code)
        glyph.foreground = cell_layer(mask)
        glyph.width = ADVANCE
        glyph.correctDirection()
    font.generate(out)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--family", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    build(args.family, args.out)
