#include "text/core/BrailleLabel.h"

#include "page/core/BrailleCells.h"

namespace dw {

int LabelCellMask(char32_t code) {
    if (code > 96) code -= 32;
    // The braille-ASCII table holds exactly the codes 32 to 95.
    if (code < 32 || code > 95) return -1;
    return BrailleCharToMask(static_cast<char>(code));
}

void PlaceBrailleText(DotGrid& page, TextCursor& cursor, bool sixKeyMode) {
    int x = cursor.TextCursorX;
    const int y = cursor.TextCursorY;
    if (!sixKeyMode) {
        LabelText signed_;
        signed_.reserve(cursor.TextLine.size() * 2);
        for (char32_t c : cursor.TextLine) {
            if (c >= U'A' && c <= U'Z') signed_ += kCapitalSign;
            signed_ += c;
        }
        cursor.TextLine = std::move(signed_);
    }
    // Every cell of a line lies within the rows of its clear box and not left
    // of it: a line wholly above, below or right of the page writes nothing
    // (the text editor stamps long texts mostly below the page).
    if (y + kCellHeight < 0 || y - 1 > page.MaxY() || x - 1 > page.MaxX()) return;
    for (int cx = x - 1; cx <= x + 2; ++cx) {
        for (int cy = y - 1; cy <= y + 3; ++cy) page.Set(cx, cy, 0);
    }
    for (char32_t c : cursor.TextLine) {
        const int mask = LabelCellMask(c);
        // The dot-4 place is cleared whatever the cell: a cell after the first
        // is drawn over the page, its other empty places left as they were.
        page.Set(x + 1, y, 0);
        if (mask > 0) {
            for (int dx = 0; dx < kCellWidth; ++dx) {
                for (int dy = 0; dy < kCellHeight; ++dy) {
                    if (mask & CellBit(dx, dy)) page.Set(x + dx, y + dy, 1);
                }
            }
        }
        const char32_t folded = c > 96 ? c - 32 : c;
        x += folded == U' ' ? 2 : 3;
    }
}

}  // namespace dw
