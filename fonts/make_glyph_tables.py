#!/usr/bin/python3
"""The glyph tables of the two dot fonts, the 5 by 7 dot letters and the
5 by 5 Moon type.

    make_glyph_tables.py extract DESCRIPTION.md
        reads the two glyph tables (markdown rows "| code | character | rows |")
        and the two fallback boxes ("rows 11111 10001 ...") from a description
        of the fonts and writes fonts/letter_glyphs.txt and fonts/moon_glyphs.txt;
    make_glyph_tables.py cpp [--out FILE]
        writes the C++ tables (src/text/core/GlyphTables.inc) from those two
        files, the form the program is built from.

Both steps check the tables by count: 95 letters of 35 dots' places; Moon 43
glyphs of their own, 26 lower-case letters drawn as their capitals and 26
codes drawn as the box. The Moon font file (make_moon_font.py) reads the same
table through moon_glyphs().
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LETTER_FILE = os.path.join(HERE, "letter_glyphs.txt")
MOON_FILE = os.path.join(HERE, "moon_glyphs.txt")
CPP_FILE = os.path.join(HERE, "..", "src", "text", "core", "GlyphTables.inc")

FIRST, LAST = 32, 126
LETTER_ROWS, MOON_ROWS = 7, 5

LETTER_HEADER = """\
# Dot letters, 5 dots wide and 7 high: one line per character code 32 to 126,
# the code and then the rows from the top, each row left to right ('1' a dot).
# The line "box" is the glyph of every other code.
"""
MOON_HEADER = """\
# Moon type, 5 dots wide and 5 high: the code and then the rows from the top,
# each row left to right ('1' a dot). A capital's glyph serves its lower-case
# letter (code + 32) as well; every other code from 32 to 126 without a line
# of its own, and every code outside 32 to 126, draws the line "box".
"""


def fail(message):
    sys.exit("make_glyph_tables.py: " + message)


def check_rows(rows, height, what):
    if len(rows) != height or any(not re.fullmatch("[01]{5}", r) for r in rows):
        fail("%s: %d rows of 5 dots expected, found %r" % (what, height, rows))


# ---- extract -------------------------------------------------------------------

def extract(source):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    letters, moon = {}, {}
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].isdigit():
            continue
        rows = cells[2].split()
        if not all(re.fullmatch("[01]{5}", r) for r in rows):
            continue
        table = letters if len(rows) == LETTER_ROWS else moon if len(rows) == MOON_ROWS else None
        if table is None:
            fail("code %s: %d rows" % (cells[0], len(rows)))
        code = int(cells[0])
        if code in table:
            fail("code %d twice" % code)
        table[code] = rows
    boxes = {}
    for match in re.finditer(r"rows ((?:[01]{5} )*[01]{5})", text):
        rows = match.group(1).split()
        boxes.setdefault(len(rows), rows)
    if LETTER_ROWS not in boxes or MOON_ROWS not in boxes:
        fail("the two fallback boxes were not found")
    write_table(LETTER_FILE, LETTER_HEADER, boxes[LETTER_ROWS], letters)
    write_table(MOON_FILE, MOON_HEADER, boxes[MOON_ROWS], moon)
    # Read back through the same checks the build makes.
    letter_glyphs()
    moon_glyphs()


def write_table(path, header, box, table):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(header)
        f.write("box " + " ".join(box) + "\n")
        for code in sorted(table):
            f.write("%d %s\n" % (code, " ".join(table[code])))


# ---- the tables as the build reads them -------------------------------------------

def read_table(path, height):
    box, table = None, {}
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, *rows = line.split()
            check_rows(rows, height, "%s line %d" % (os.path.basename(path), number))
            if key == "box":
                box = rows
            elif key.isdigit() and FIRST <= int(key) <= LAST and int(key) not in table:
                table[int(key)] = rows
            else:
                fail("%s line %d: unexpected %r" % (os.path.basename(path), number, key))
    if box is None:
        fail(os.path.basename(path) + ": no box line")
    return box, table


def letter_glyphs():
    """The 95 letter glyphs by code, and the box."""
    box, table = read_table(LETTER_FILE, LETTER_ROWS)
    if sorted(table) != list(range(FIRST, LAST + 1)):
        fail("the letter table needs every code from 32 to 126 once")
    return table, box


def moon_glyphs():
    """Every Moon glyph from 32 to 126 by code (lower-case letters and the
    codes without a glyph of their own filled in), and the box."""
    box, own = read_table(MOON_FILE, MOON_ROWS)
    table, reused, boxed = dict(own), 0, 0
    for code in range(FIRST, LAST + 1):
        if code in table:
            continue
        if ord("a") <= code <= ord("z") and code - 32 in own:
            table[code] = own[code - 32]
            reused += 1
        else:
            table[code] = box
            boxed += 1
    if (len(own), reused, boxed) != (43, 26, 26):
        fail("Moon: %d own glyphs, %d lower-case, %d boxes (43, 26, 26 expected)" % (len(own), reused, boxed))
    return table, box


# ---- cpp ----------------------------------------------------------------------------

def cpp_text():
    letters, letter_box = letter_glyphs()
    moon, moon_box = moon_glyphs()
    out = ["// Generated by fonts/make_glyph_tables.py from fonts/letter_glyphs.txt and",
           "// fonts/moon_glyphs.txt: do not edit; change the tables and run",
           "// \"fonts/make_glyph_tables.py cpp\".",
           ""]

    def table(name, glyphs, box, rows):
        out.append("constexpr const char* %s[%d] = {" % (name, LAST - FIRST + 2))
        for code in range(FIRST, LAST + 1):
            out.append('    "%s",  // %d' % ("".join(glyphs[code]), code))
        out.append('    "%s",  // the box' % "".join(box))
        out.append("};")
        out.append("")

    table("kLetterGlyphs", letters, letter_box, LETTER_ROWS)
    table("kMoonGlyphs", moon, moon_box, MOON_ROWS)
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="step", required=True)
    e = sub.add_parser("extract")
    e.add_argument("source")
    c = sub.add_parser("cpp")
    c.add_argument("--out", default=CPP_FILE)
    args = parser.parse_args()
    if args.step == "extract":
        extract(args.source)
    else:
        with open(args.out, "w", encoding="ascii", newline="\n") as f:
            f.write(cpp_text())


if __name__ == "__main__":
    main()
