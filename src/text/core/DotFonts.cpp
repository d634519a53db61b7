#include "text/core/DotFonts.h"

namespace dw {

namespace {

#include "text/core/GlyphTables.inc"

constexpr int kFirstCode = 32, kLastCode = 126;
constexpr int kGlyphWidth = 5;

}  // namespace

int GlyphHeight(DotFont font) { return font == DotFont::Letter ? 7 : 5; }

std::string_view GlyphOf(DotFont font, int code) {
    const char* const* table = font == DotFont::Letter ? kLetterGlyphs : kMoonGlyphs;
    // The entry after the last code is the box.
    const int index = code >= kFirstCode && code <= kLastCode ? code - kFirstCode : kLastCode - kFirstCode + 1;
    return table[index];
}

void DrawGlyphChar(DotGrid& page, const TextCursor& cursor, DotFont font) {
    const std::string_view glyph = GlyphOf(font, cursor.GlyphCode);
    const int x = cursor.TextCursorX, y = cursor.TextCursorY;
    const int height = GlyphHeight(font);
    // A glyph whose box lies wholly off the page writes nothing: the text
    // editor stamps long texts mostly below the page.
    if (x + kGlyphWidth + 1 < 0 || x - 1 > page.MaxX() || y + height < 0 || y - 1 > page.MaxY()) return;
    for (int a = -1; a <= kGlyphWidth + 1; ++a) {
        for (int b = -1; b <= height; ++b) page.Set(x + a, y + b, 0);
    }
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < kGlyphWidth; ++c) {
            if (glyph[r * kGlyphWidth + c] == '1') page.Set(x + c, y + r, 1);
        }
    }
}

}  // namespace dw
