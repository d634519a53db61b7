/*
 * Checks how label text is wrapped into lines and stamped, and how typed keys stamp cells or
 * glyphs. WrapStepByStep and StampStepByStep restate the text editor's OK step by step. Thousands
 * of random texts go through both them and WrapEditorText with StampEditorText, and the lines,
 * pages and cursors must match. Other tests feed single keys through CursorKeyDown and then
 * TypeKey, chords through CursorKeyUp in six-key mode, and single lines through StampEditorLine.
 */
#include "text/core/LabelTyping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "TestSupport.h"
#include "ground/core/KeyCodes.h"
#include "page/core/BrailleCells.h"
#include "text/core/BrailleLabel.h"
#include "text/core/DotFonts.h"

namespace dw::test {
namespace {

// WrapEditorText hands each line to the callback as a view; copying each into a vector lets the
// cases compare whole lists of lines.
std::vector<LabelText> Lines(const LabelText& text, double length) {
    std::vector<LabelText> lines;
    WrapEditorText(text, length, [&](std::u32string_view line) { lines.emplace_back(line); });
    return lines;
}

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
        {"a space just past the length goes with the line", U"abcde fg", 5, {U"abcde", U"fg "}},
        {"a rest as long as the line is one line, its space kept", U"abcd", 5, {U"abcd "}},
        {"a lone carriage return takes the character after it too", U"ab\rcd", 5, {U"ab", U"d "}},
        {"a no-break space is no place to break", U"abcd\u00a0ef gh", 6, {U"abcd\u00a0e", U"f gh "}},
        {"at length 1 each character is a line, a space after it goes with it, a second one is a line",
         U"ab  c", 1, {U"a", U"b", U"", U"c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.text, c.length), c.lines);
    }
}

// ---- the text editor's OK step by step -----------------------------------------

// Positions count from 1, 0 for none, as the editor's steps count them.
size_t PositionOf(char32_t c, const LabelText& t, size_t from) {
    // The search runs from the 1-based position from to the end; a result of i means t[i - 1]
    // matches.
    for (size_t i = from; i <= t.size(); ++i) {
        if (t[i - 1] == c) return i;
    }
    return 0;
}
// A start past the end gives empty text, as when the skip after a CR runs beyond the last
// character.
LabelText FromPosition(const LabelText& t, size_t from) { return from > t.size() ? U"" : t.substr(from - 1); }

// The wrap word for word: the remaining text loses each line from its front.
std::vector<LabelText> WrapStepByStep(const LabelText& text, size_t L) {
    std::vector<LabelText> lines;
    // The added space is why the last line ends in a space, and why an empty text gives the one
    // line " ".
    LabelText T = text + U" ";
    while (!T.empty()) {
        LabelText line;
        const size_t P = PositionOf(U'\r', T, 1);
        // A CR within the length ends the line before it, and the rest starts two past the CR,
        // skipping the LF. After a lone CR this skips the next character, so "ab\rcd" gives "ab"
        // and "d ".
        if (P > 0 && P <= L) {
            line = T.substr(0, P - 1);
            T = FromPosition(T, P + 2);
        } else if (T.size() < L) {
            line = T;
            T.clear();
        } else {
            size_t S = 0, LS = 0;
            bool all = false;
            // S walks the spaces in order and LS keeps the last one within L. The loop stops at
            // the first space past L, or, with all set, when no space is left beyond the ones
            // within L.
            for (;;) {
                S = PositionOf(U' ', T, S + 1);
                if (S == 0) {
                    all = true;
                    break;
                }
                if (S > L) break;
                LS = S;
            }
            if (all) {
                line = T;
                T.clear();
            } else {
                // A space right after L still counts, and with no space within L the cut is hard
                // at L. For "ab cd ef" at 5, T is "ab cd ef " with spaces at 3 and 6. Since 6 is L
                // + 1, the line is "ab cd " trimmed to "ab cd", and T becomes "ef ".
                if (S == L + 1) LS = L + 1;
                if (LS == 0) LS = L;
                line = T.substr(0, LS);
                while (!line.empty() && line.back() == U' ') line.pop_back();
                T = FromPosition(T, LS + 1);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Each line stamped in the label font, the cursor back at the margin below.
void StampStepByStep(DotGrid& page, TextCursor& c, bool sixKeyMode, const std::vector<LabelText>& lines) {
    for (const LabelText& line : lines) {
        if (c.LabelFont == "Braille") {
            // TextLine ends as the last braille line placed, possibly rewritten with capital
            // signs. The Letter and Moon paths never touch it.
            c.TextLine = line;
            PlaceBrailleText(page, c, sixKeyMode);
            c.TextCursorY += 4;
        } else {
            for (char32_t ch : line) {
                c.GlyphCode = static_cast<int>(ch);
                if (c.LabelFont == "Letter") {
                    DrawLetterChar(page, c);
                } else {
                    DrawMoonChar(page, c);
                }
                c.TextCursorX += 6;
            }
            c.TextCursorY += c.LabelFont == "Letter" ? 10 : 8;
        }
        c.TextCursorX = c.TextMarginX;
    }
}

// Texts as users type and paste them: words, capitals, single and double
// spaces, no-break spaces, CR LF, empty lines, lone CRs, long words.
LabelText RandomEditorText(std::mt19937& rng, int pieces) {
    LabelText t;
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int i = 0; i < pieces; ++i) {
        // Cases 7 to 11 all add one lower-case letter, so most pieces are letters.
        switch (pick(12)) {
            case 0: t += U' '; break;
            case 1: t += U"  "; break;
            case 2: t += U"\r\n"; break;
            case 3: t += pick(4) ? U"\r\n\r\n" : U"\r"; break;
            case 4: t += U'\u00a0'; break;
            case 5: t += static_cast<char32_t>(U'A' + pick(26)); break;
            case 6:
                // Words of 5 to 24 letters are long enough to be cut at the smaller lengths.
                for (int n = 5 + pick(20); n > 0; --n) t += static_cast<char32_t>(U'a' + pick(26));
                break;
            default: t += static_cast<char32_t>(U'a' + pick(26)); break;
        }
    }
    return t;
}

TEST(StampEditorText, GivesTheLinesAndCellsOfTheStepsOnRandomTexts) {
    std::mt19937 rng(3105);
    const char* const fonts[] = {"Braille", "Letter", "Moon"};
    for (int round = 0; round < 3000; ++round) {
        // Long texts now and then; most are a few lines.
        const LabelText text = RandomEditorText(rng, round % 100 == 0 ? 2000 : static_cast<int>(rng() % 60));
        // A length below 1 counts as 1; a huge one never cuts.
        const int drawn = static_cast<int>(rng() % 18) - 2;
        // drawn runs from -2 to 15. The value 15 is taken as a huge length, 2^60 in the steps;
        // every other value is whole, so rounding plays no part.
        const double length = drawn == 15 ? 1e300 : drawn;
        const size_t L = drawn == 15 ? size_t{1} << 60 : static_cast<size_t>(std::max(drawn, 1));
        SCOPED_TRACE(testing::Message() << "round " << round << ", length " << length);
        const std::vector<LabelText> lines = WrapStepByStep(text, L);
        ASSERT_EQ(Lines(text, length), lines);

        // Stamped on a page with dots, from a cursor on it, beside it or off it.
        const int w = 10 + static_cast<int>(rng() % 40), h = 10 + static_cast<int>(rng() % 30);
        DotGrid page(w, h);
        // About a third of the cells start as dots, so clearing shows.
        for (Cell& c : page.Cells()) c = rng() % 3 == 0;
        TextCursor cursor;
        cursor.LabelFont = fonts[round % 3];
        // Cursor and margin columns run from -20 to w + 9 and rows from -30 to h + 9, so stamps
        // start left of, above, on and past the page.
        cursor.TextCursorX = static_cast<int>(rng() % (w + 30)) - 20;
        cursor.TextMarginX = static_cast<int>(rng() % (w + 30)) - 20;
        cursor.TextCursorY = static_cast<int>(rng() % (h + 40)) - 30;
        // For Letter and Moon the steps leave this text as it is, so StampEditorText must not
        // change it either.
        cursor.TextLine = U"before";
        const bool sixKey = rng() % 4 == 0;
        DotGrid expected = page;
        TextCursor expectedCursor = cursor;
        StampStepByStep(expected, expectedCursor, sixKey, lines);
        StampEditorText(page, cursor, sixKey, text, length);
        ASSERT_EQ(ArtFromGrid(page), ArtFromGrid(expected)) << cursor.LabelFont;
        EXPECT_EQ(cursor.TextCursorX, expectedCursor.TextCursorX);
        EXPECT_EQ(cursor.TextCursorY, expectedCursor.TextCursorY);
        EXPECT_EQ(cursor.TextMarginX, expectedCursor.TextMarginX);
        EXPECT_EQ(cursor.TextLine, expectedCursor.TextLine);
        EXPECT_EQ(cursor.GlyphCode, expectedCursor.GlyphCode);
    }
}

TEST(LabelTyping, EachTypedKeyStampsAndMovesByItsFont) {
    // From column 7, a braille capital goes 3 columns for its sign and 3 for its letter, reaching
    // 13. A braille space or blank cell goes 3, to 10, and braille Backspace goes back 3, to 4.
    // Letter and Moon glyphs go 6, to 13, and letter Backspace goes back 6, to 1.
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
        // Each key is pressed before its character is typed, as on the canvas. Codes of 128 and
        // above pass 0 as the pressed key.
        CursorKeyDown(cursor, sixKey, c.key < 128 ? c.key : 0);
        const TypingOutcome out = TypeKey(page, cursor, sixKey, c.key);
        EXPECT_EQ(cursor.TextCursorX, c.xAfter);
        EXPECT_EQ(cursor.TextCursorY, 2);
        // In six-key mode a typed key only waits for its chord, so only Backspace changes the
        // page.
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
    // Passed to CursorKeyUp as the held modifiers; the Ctrl case uses 2.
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
        // Each mask m maps to MaskToBrailleChar(m), so a chord stamps the cell of its own mask.
        for (int m = 0; m < 64; ++m) sixKey.BrailleKeyTable[m] = static_cast<uint8_t>(MaskToBrailleChar(m));
        int stamps = 0;
        for (const ChordKey& k : c.keys) {
            TypingOutcome out;
            if (k.down) {
                CursorKeyDown(cursor, sixKey, k.key);
                // A key-down runs CursorKeyDown and, when the key types a character, TypeKey. A
                // held key that repeats still gives one stamp in all.
                if (k.typed) out = TypeKey(page, cursor, sixKey, k.typed);
            } else {
                out = CursorKeyUp(page, cursor, sixKey, k.key, k.shift);
            }
            stamps += out.pageChanged;
        }
        DotGrid expected(12, 6);
        expected.Fill(1);
        // A stamped cell clears columns 1 to 4 and rows 0 to 4 around the cursor at (2, 1). It
        // then sets its dots at (2 + dx, 1 + dy) from the mask bits.
        if (c.mask >= 0) {
            for (int x = 1; x <= 4; ++x)
                for (int y = 0; y <= 4; ++y) expected.At(x, y) = 0;
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 3; ++dy) expected.At(2 + dx, 1 + dy) = (c.mask & CellBit(dx, dy)) ? 1 : 0;
        }
        EXPECT_EQ(ArtFromGrid(page), ArtFromGrid(expected));
        EXPECT_EQ(stamps, c.mask >= 0 ? 1 : 0);
        // A stamp moves the cursor one cell, 3 columns, to 5; with no stamp it stays at 2.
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
