// Labels typed at the text cursor on the canvas and stamped from the text
// editor, in the label font: braille cells, dot letters or Moon glyphs.
#pragma once

#include <functional>
#include <string_view>

#include "page/core/DotGrid.h"
#include "text/core/SixKeyChords.h"
#include "text/core/TextCursor.h"

namespace dw {

// What a key did to the page and the cursor: the window redraws the page
// when it changed and puts the marker at the cursor when that moved.
struct TypingOutcome {
    bool pageChanged = false;
    bool cursorMoved = false;
};

// The canvas key-down with the text tool on: records the key for six-key
// entry, and an arrow moves the cursor by the label font's column or line
// step (the margin stays, nothing is written).
TypingOutcome CursorKeyDown(TextCursor& cursor, SixKeyEntry& sixKey, int keyCode);

// The canvas key press with the text tool on. Backspace moves back one step
// and erases the cell or glyph there; Enter returns to the margin one line
// down; any other character is stamped and the cursor moves past it (a
// capital in braille moves it past its capital sign too). In braille with
// six-key entry on, other characters go to the chord instead.
TypingOutcome TypeKey(DotGrid& page, TextCursor& cursor, SixKeyEntry& sixKey, int keyAscii);

// The canvas key-up with the text tool on: in braille with six-key entry on,
// the chord whose last key goes up is stamped as one cell.
TypingOutcome CursorKeyUp(DotGrid& page, TextCursor& cursor, SixKeyEntry& sixKey, int keyCode, int shift);

// The text editor's wrap: the text (CR LF line ends) and one added space cut
// into lines of at most `lineLength` characters, at the last space that fits
// (the spaces there dropped) or, with none, at the line length; a line break
// within the line length ends a line there. The length is rounded to a whole
// number, halves to even, and one below 1 counts as 1. `line` is called with
// each line in turn. The cost is in proportion to the text.
void WrapEditorText(const LabelText& text, double lineLength,
                    const std::function<void(std::u32string_view)>& line);

// Stamps one of the editor's lines at the cursor in the label font and
// returns the cursor to the margin on the next line: 4 rows down in braille,
// 10 for letters, 8 for Moon.
void StampEditorLine(DotGrid& page, TextCursor& cursor, bool sixKeyMode, std::u32string_view line);

// The text editor's OK: the text wrapped at the line length, every line
// stamped in turn.
void StampEditorText(DotGrid& page, TextCursor& cursor, bool sixKeyMode, const LabelText& text,
                     double lineLength);

}  // namespace dw
