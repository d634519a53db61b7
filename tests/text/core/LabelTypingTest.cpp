#include "text/core/LabelTyping.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "app/core/BrailleCells.h"
#include "app/core/KeyCodes.h"

namespace dw::test {
namespace {

TEST(WrapEditorText, CutsLinesAsTheEditorStampsThem) {
    const struct {
        const char* what;
        LabelText text;
        double length;
        std::vector<LabelText> lines;
    } cases[] = {
        {"an empty box is one line of the added space", U"", 30, {U" "}},
        {"words that fit keep together; the last line keeps its space", U"ab cd ef", 5, {U"ab cd", U"ef "}},
        {"a word longer than the line is cut at the line length", U"abcdefgh", 5, {U"abcde", U"fgh "}},
        {"a cut also follows a line broken at a space", U"ab cdefghij", 5, {U"ab", U"cdefg", U"hij "}},
        {"a line break within the length ends the line there", U"ab\r\ncd", 5, {U"ab", U"cd "}},
        {"a break just after the wrap point gives an empty line", U"abcde\r\nfg", 5, {U"abcde", U"", U"fg "}},
        {"spaces at the end of a wrapped line are dropped", U"ab   cd", 3, {U"ab", U" cd"}},
        {"a length of 0 counts as 1, so the wrap ends", U"x", 0, {U"x"}},
        {"so does a negative length", U"xy", -4, {U"x", U"y"}},
        {"the length is rounded, halves to even: 2.5 is 2", U"abcde", 2.5, {U"ab", U"cd", U"e "}},
        {"and 3.5 is 4", U"abcde", 3.5, {U"abcd", U"e "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapEditorText(c.text, c.length), c.lines);
    }
}

TEST(LabelTyping, EachTypedKeyStampsAndMovesByItsFont) {
    const struct {
        const char* what;
        const char* font;
        bool sixKey;
        int key;
        int xAfter;
        int dotsAfter;  // on an empty page, the cursor at column 7
    } cases[] = {
        {"a braille capital moves past its capital sign", "Braille", false, 'A', 13, 2},
        {"a braille space is a blank cell three columns on", "Braille", false, ' ', 10, 0},
        {"a braille code without a cell is a blank cell", "Braille", false, 200, 10, 0},
        {"braille Backspace steps back and clears", "Braille", false, kKeyBackspace, 4, 0},
        {"in six-key mode a typed key waits for its chord", "Braille", true, 'F', 7, 0},
        {"in six-key mode Backspace still steps back", "Braille", true, kKeyBackspace, 4, 0},
        {"a dot letter moves six columns", "Letter", false, 'i', 13, 5},
        {"a control code is the letter box", "Letter", false, 27, 13, 20},
        {"letter Backspace steps back and erases", "Letter", false, kKeyBackspace, 1, 0},
        {"a Moon glyph moves six columns", "Moon", false, 'l', 13, 9},
        {"a code above 255 is the Moon box", "Moon", false, 0x4e2d, 13, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DotGrid page(30, 20);
        TextCursor cursor;
        cursor.LabelFont = c.font;
        cursor.TextCursorX = 7;
        cursor.TextCursorY = 2;
        SixKeyEntry sixKey;
        sixKey.SixKeyMode = c.sixKey;
        CursorKeyDown(cursor, sixKey, c.key < 128 ? c.key : 0);
        const TypingOutcome out = TypeKey(page, cursor, sixKey, c.key);
        EXPECT_EQ(cursor.TextCursorX, c.xAfter);
        EXPECT_EQ(cursor.TextCursorY, 2);
        EXPECT_EQ(out.pageChanged, !c.sixKey || c.key == kKeyBackspace);
        EXPECT_EQ(static_cast<int>(std::count_if(page.Cells().begin(), page.Cells().end(), [](Cell v) { return v > 0; })),
                  c.dotsAfter);
    }
}

// A chord on the canvas: key-downs (with the character they type, 0 for
// none) and key-ups, in braille with six-key entry on.
struct ChordKey {
    bool down;
    int key;
    int typed;
    int shift = 0;
};

TEST(LabelTyping, ACanvasChordIsOneCellWhenItsLastKeyGoesUp) {
    const struct {
        const char* what;
        std::vector<ChordKey> keys;
        int mask;  // the cell stamped at the cursor, -1 for none
    } cases[] = {
        {"F and D held, D released, K pressed, all released",
         {{true, 'F', 'f'}, {true, 'D', 'd'}, {false, 'D', 0}, {true, 'K', 'k'}, {false, 'F', 0}, {false, 'K', 0}},
         19},
        {"a held key repeats into nothing", {{true, 'F', 'f'}, {true, 'F', 'f'}, {true, 'F', 'f'}, {false, 'F', 0}}, 1},
        {"the space alone is a blank cell", {{true, ' ', ' '}, {false, ' ', 0}}, 0},
        {"a letter that is no dot key types nothing", {{true, 'A', 'a'}, {false, 'A', 0}}, -1},
        {"a key-up with Ctrl held is not counted",
         {{true, 'S', 's'}, {false, 'S', 0, 2}, {true, 'L', 'l'}, {false, 'L', 0}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DotGrid page(12, 6);
        page.Fill(1);
        TextCursor cursor;
        cursor.TextCursorX = 2;
        cursor.TextCursorY = 1;
        SixKeyEntry sixKey;
        sixKey.SixKeyMode = true;
        for (int m = 0; m < 64; ++m) sixKey.BrailleKeyTable[m] = static_cast<uint8_t>(MaskToBrailleChar(m));
        int stamps = 0;
        for (const ChordKey& k : c.keys) {
            TypingOutcome out;
            if (k.down) {
                CursorKeyDown(cursor, sixKey, k.key);
                if (k.typed) out = TypeKey(page, cursor, sixKey, k.typed);
            } else {
                out = CursorKeyUp(page, cursor, sixKey, k.key, k.shift);
            }
            stamps += out.pageChanged;
        }
        DotGrid expected(12, 6);
        expected.Fill(1);
        if (c.mask >= 0) {
            for (int x = 1; x <= 4; ++x)
                for (int y = 0; y <= 4; ++y) expected.At(x, y) = 0;
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 3; ++dy) expected.At(2 + dx, 1 + dy) = (c.mask & CellBit(dx, dy)) ? 1 : 0;
        }
        EXPECT_EQ(ArtFromGrid(page), ArtFromGrid(expected));
        EXPECT_EQ(stamps, c.mask >= 0 ? 1 : 0);
        EXPECT_EQ(cursor.TextCursorX, c.mask >= 0 ? 5 : 2);
    }
}

TEST(LabelTyping, EditorLinesGoUnderEachOtherFromTheMargin) {
    // A character whose first dot is at (0, dy) of its cell or glyph.
    const struct {
        const char* font;
        int lineStep;
        LabelText line;
        int dy;
    } fonts[] = {{"Braille", 4, U"i", 1}, {"Letter", 10, U"E", 0}, {"Moon", 8, U"E", 0}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.font);
        DotGrid page(60, 40);
        TextCursor cursor;
        cursor.LabelFont = f.font;
        cursor.TextMarginX = 2;
        cursor.TextCursorX = 9;
        cursor.TextCursorY = 1;
        StampEditorLine(page, cursor, false, f.line);
        EXPECT_TRUE(page.IsDot(9, 1 + f.dy)) << "the first line starts at the cursor";
        EXPECT_EQ(cursor.TextCursorX, 2);
        EXPECT_EQ(cursor.TextCursorY, 1 + f.lineStep);
    }
}

}  // namespace
}  // namespace dw::test
