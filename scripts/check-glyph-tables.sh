#!/bin/bash
# The program's glyph tables (src/text/core/GlyphTables.inc) are generated
# from fonts/letter_glyphs.txt and fonts/moon_glyphs.txt, the tables the Moon
# font is drawn from too: generating them again must give the same file.
# Usage: check-glyph-tables.sh BUILD_DIR
set -uo pipefail
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(cd "${1:-build}" && pwd)/glyph-tables.inc
/usr/bin/python3 "$SOURCE/fonts/make_glyph_tables.py" cpp --out "$OUT" || { echo "check-glyph-tables: the tables do not build"; exit 1; }
if ! cmp -s "$OUT" "$SOURCE/src/text/core/GlyphTables.inc"; then
    diff "$SOURCE/src/text/core/GlyphTables.inc" "$OUT" | head -20
    echo "check-glyph-tables: 0 passed, 1 failed (run fonts/make_glyph_tables.py cpp)"
    exit 1
fi
echo "check-glyph-tables: 1 passed, 0 failed"
