// Braille labels: the text of the cursor's TextLine written into the page as
// braille cells, the first cell at the text cursor.
#pragma once

#include "page/core/DotGrid.h"
#include "text/core/TextCursor.h"

namespace dw {

// The capital sign, put before each capital letter unless six-key entry is on.
inline constexpr char32_t kCapitalSign = U',';

// The braille cell of a character code: lower-case letters (and 123 to 127)
// fold onto 65 to 95 by losing 32, as every code above 96 does; -1 for a code
// that has no cell (control codes, 96, codes above 127).
int LabelCellMask(char32_t code);

// Writes cursor.TextLine at (TextCursorX, TextCursorY): with six-key entry
// off, TextLine is first rewritten with a capital sign before each capital
// A to Z and left so (callers count its characters to advance the cursor).
// The 4 by 5 box around the first cell (one dot of margin on every side) is
// cleared; every cell then clears its dot-4 place and sets its dots over
// what the page holds. A character without a cell is a blank cell. Cells are
// 3 columns apart, after a space 2. Cells off the page are skipped one by
// one. The cursor is not moved and nothing is redrawn.
void PlaceBrailleText(DotGrid& page, TextCursor& cursor, bool sixKeyMode);

}  // namespace dw
