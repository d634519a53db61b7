// The text cursor of the label tool and the steps of the three label fonts.
#pragma once

#include <string>

namespace dw {

// A label's characters as character codes (code points; a code above 255 has
// no braille cell and no glyph of its own).
using LabelText = std::u32string;

struct TextCursor {
    // Column and row, in dots, of the top-left dot of the next cell or glyph.
    // Nothing keeps them on the page: stamping off the page writes nothing.
    int TextCursorX = 1;
    int TextCursorY = 1;
    // The column that Enter and the text editor's new lines return to.
    int TextMarginX = 1;
    // "Braille", "Letter" or "Moon".
    std::string LabelFont = "Braille";
    // The characters handed to PlaceBrailleText, which may rewrite them.
    LabelText TextLine;
    // The character code handed to DrawLetterChar and DrawMoonChar; 32 erases.
    int GlyphCode = 32;
};

// How far the cursor moves in each label font, and the cursor marker's
// height in pixels at zoom 1.
struct LabelFontSteps {
    int column;
    int line;
    int markerHeight;
};

// "Letter" and "Moon" by name; anything else is braille.
LabelFontSteps StepsOf(const std::string& labelFont);

// The cursor marker TCurs in canvas pixels: a vertical line at the cursor's
// column from the top of its row, the font's height long, all at the page's
// zoom.
struct MarkerLine {
    double x;
    double top;
    double bottom;
};
MarkerLine TextMarker(const TextCursor& cursor, int zoom);

}  // namespace dw
