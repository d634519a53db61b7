// The two dot fonts: 5 by 7 dot letters and 5 by 5 Moon type, one glyph per
// character code stamped into the page at the text cursor.
#pragma once

#include <string_view>

#include "page/core/DotGrid.h"
#include "text/core/TextCursor.h"

namespace dw {

enum class DotFont { Letter, Moon };

// Rows of a glyph: 7 for letters, 5 for Moon; every glyph is 5 dots wide.
int GlyphHeight(DotFont font);

// The glyph of a code as '0' and '1', row by row from the top, each row left
// to right: the code's own glyph for 32 to 126 (in Moon a lower-case letter
// has its capital's, and codes without a glyph the box), the font's hollow
// box for every other code.
std::string_view GlyphOf(DotFont font, int code);

// Stamps the glyph of cursor.GlyphCode with its top-left dot at the cursor:
// first the box from one column left to two columns right of the glyph and
// from one row above to one row below it is cleared, then the glyph's dots
// are set. Cells off the page are skipped one by one. The cursor is not
// moved and nothing is redrawn.
void DrawGlyphChar(DotGrid& page, const TextCursor& cursor, DotFont font);
inline void DrawLetterChar(DotGrid& page, const TextCursor& cursor) { DrawGlyphChar(page, cursor, DotFont::Letter); }
inline void DrawMoonChar(DotGrid& page, const TextCursor& cursor) { DrawGlyphChar(page, cursor, DotFont::Moon); }

}  // namespace dw
