/*
 * Checks the Letter and Moon glyph tables and the stamping of one glyph. GlyphOf gives a glyph as
 * a string of '0' and '1': 35 long for Letter and 25 for Moon. For the codes tried outside 32 to
 * 126 it gives a box glyph. DrawGlyphChar first clears a box a little larger than the glyph and
 * then writes the glyph's dots from the cursor, leaving the cursor where it was. The second test
 * stamps through DrawLetterChar. The last test stamps near and past each edge and compares the
 * result with the same stamp on a wider page.
 */
#include "text/core/DotFonts.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace dw::test {
namespace {

// These are the glyphs GlyphOf returns for codes without a glyph of their own; their lengths match
// each font's glyph size.
constexpr std::string_view kLetterBox = "11111100011000110001100011000111111";
constexpr std::string_view kMoonBox = "1111110001100011000111111";

TEST(GlyphTables, HoldWhatTheFontsPromise) {
    // Every code from 32 to 126 falls in exactly one count: 43 own Moon glyphs, plus 26 lower-case
    // letters sharing their capital's glyph, plus 26 boxes, makes 95.
    int moonOwn = 0, moonLowerCase = 0, moonBoxes = 0;
    for (int code = 32; code <= 126; ++code) {
        SCOPED_TRACE(code);
        const std::string_view letter = GlyphOf(DotFont::Letter, code);
        const std::string_view moon = GlyphOf(DotFont::Moon, code);
        EXPECT_EQ(letter.size(), 35u);
        EXPECT_EQ(moon.size(), 25u);
        EXPECT_EQ(letter.find_first_not_of("01"), std::string_view::npos);
        EXPECT_EQ(moon.find_first_not_of("01"), std::string_view::npos);
        EXPECT_NE(letter, kLetterBox) << "every code has a letter of its own";
        if (moon == kMoonBox) {
            ++moonBoxes;
        } else if (code >= 'a' && code <= 'z') {
            // Moon lower case reuses the capital 32 codes lower, while Letter gives each
            // lower-case letter a glyph distinct from its capital.
            EXPECT_EQ(moon, GlyphOf(DotFont::Moon, code - 32));
            EXPECT_NE(letter, GlyphOf(DotFont::Letter, code - 32));
            ++moonLowerCase;
        } else {
            ++moonOwn;
        }
    }
    EXPECT_EQ(moonOwn, 43);
    EXPECT_EQ(moonLowerCase, 26);
    EXPECT_EQ(moonBoxes, 26);
    // Two printable codes can also share a Moon glyph.
    EXPECT_EQ(GlyphOf(DotFont::Moon, '+'), GlyphOf(DotFont::Moon, 'G'));
    for (int code : {-1, 0, 9, 31, 127, 200, 0x4e2d}) {
        EXPECT_EQ(GlyphOf(DotFont::Letter, code), kLetterBox) << code;
        EXPECT_EQ(GlyphOf(DotFont::Moon, code), kMoonBox) << code;
    }
    // The ten digits are among the 26 Moon boxes.
    for (int code = '0'; code <= '9'; ++code) EXPECT_EQ(GlyphOf(DotFont::Moon, code), kMoonBox) << code;
}

struct StampCase {
    const char* what;
    DotFont font;
    int code, x, y;
    bool fullBefore;  // every cell a dot beforehand, else empty
    std::vector<std::string> after;
};

// At (2, 1), the Moon space clears columns 1 to 8 and rows 0 to 6. The Letter space at (1, 1)
// clears columns 0 to 7 and rows 0 to 8. Parts of the box that fall off the page are skipped.
TEST(DrawGlyphChar, ClearsItsBoxThenStampsTheGlyph) {
    const StampCase cases[] = {
        {"Moon A", DotFont::Moon, 'A', 1, 1, false,
         {"..........", "...#......", "..#.#.....", "..#.#.....", ".#...#....", ".#...#....", ".........."}},
        {"a Moon digit is the box", DotFont::Moon, '7', 1, 1, false,
         {"..........", ".#####....", ".#...#....", ".#...#....", ".#...#....", ".#####....", ".........."}},
        {"the space clears the Moon box: one column left, two right, a row above and below", DotFont::Moon, ' ',
         2, 1, true,
         {"#........#", "#........#", "#........#", "#........#", "#........#", "#........#", "#........#"}},
        {"the space clears the letter box, 8 by 9", DotFont::Letter, ' ', 1, 1, true,
         {"........##", "........##", "........##", "........##", "........##", "........##", "........##",
          "........##", "........##", "##########"}},
        {"at column 0 and row 0 the glyph is whole", DotFont::Letter, 'T', 0, 0, true,
         {"#####..###", "..#....###", "..#....###", "..#....###", "..#....###", "..#....###", "..#....###",
          ".......###", "##########", "##########"}},
        {"at the right edge the glyph keeps its left columns", DotFont::Letter, 'H', 7, 1, false,
         {"..........", ".......#..", ".......#..", ".......#..", ".......###", ".......#..", ".......#..",
          ".......#..", "..........", ".........."}},
        {"a control code draws the letter box", DotFont::Letter, 9, 2, 1, false,
         {"..........", "..#####...", "..#...#...", "..#...#...", "..#...#...", "..#...#...", "..#...#...",
          "..#####...", "..........", ".........."}},
        {"lower-case letters have glyphs of their own", DotFont::Letter, 'a', 2, 1, false,
         {"..........", "..........", "..........", "...##.....", ".....#....", "...###....", "..#..#....",
          "...##.....", "..........", ".........."}},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The page takes the size of the after picture.
        const int w = static_cast<int>(c.after[0].size()), h = static_cast<int>(c.after.size());
        DotGrid page(w, h);
        // A full page shows the cleared box; an empty page shows only the stamped dots.
        if (c.fullBefore) page.Fill(1);
        TextCursor cursor;
        cursor.TextCursorX = c.x;
        cursor.TextCursorY = c.y;
        cursor.GlyphCode = c.code;
        DrawGlyphChar(page, cursor, c.font);
        EXPECT_EQ(ArtFromGrid(page), c.after);
        EXPECT_EQ(cursor.TextCursorX, c.x) << "the cursor is the callers' to move";
    }
}

TEST(DrawGlyphChar, ClearsTheFirstColumnOfAGlyphSixColumnsOnAndMarksOfOtherTools) {
    DotGrid page(16, 9);
    // The value 5 marks what other tools left on the page, and ArtFromGrid draws it as '5'.
    page.Fill(5);
    TextCursor cursor;
    cursor.TextCursorX = 7;
    cursor.TextCursorY = 1;
    cursor.GlyphCode = 'H';
    DrawLetterChar(page, cursor);
    cursor.TextCursorX = 1;
    cursor.GlyphCode = 'I';
    DrawLetterChar(page, cursor);
    // The second glyph's box reaches column 7, the first column of the H;
    // the marks of other tools inside the boxes are gone, those outside stay.
    EXPECT_EQ(ArtFromGrid(page), (std::vector<std::string>{
                                     "..............55", "..###......#..55", "...#.......#..55",
                                     "...#.......#..55", "...#....####..55", "...#.......#..55",
                                     "...#.......#..55", "..###......#..55", "..............55"}));
}

TEST(DrawGlyphChar, ByThePageEdgesWritesWhatFallsOnThePage) {
    // Stamped on a page of dots, and at the same place on a page with a
    // margin of 12 all round: the page gets the wide page's middle, wherever
    // the glyph's box lies, on the page, across an edge or wholly off it.
    constexpr int kW = 12, kH = 10, kMargin = 12;
    for (DotFont font : {DotFont::Letter, DotFont::Moon}) {
        // Positions run from 11 past the top-left edge to one past the bottom-right edge, for both
        // fonts.
        for (int x = -kMargin + 1; x < kW + 2; ++x) {
            for (int y = -kMargin + 1; y < kH + 2; ++y) {
                const char* name = font == DotFont::Letter ? "letter" : "Moon";
                SCOPED_TRACE(testing::Message() << name << " at " << x << "," << y);
                DotGrid page(kW, kH), wide(kW + 2 * kMargin, kH + 2 * kMargin);
                page.Fill(1);
                wide.Fill(1);
                TextCursor cursor;
                cursor.GlyphCode = 9;  // the box: dots on every edge of the glyph
                cursor.TextCursorX = x;
                cursor.TextCursorY = y;
                DrawGlyphChar(page, cursor, font);
                cursor.TextCursorX += kMargin;
                cursor.TextCursorY += kMargin;
                DrawGlyphChar(wide, cursor, font);
                ASSERT_EQ(ArtFromGrid(page), ArtFromGrid(BlockOf(wide, kMargin, kMargin, kW, kH)));
            }
        }
    }
}

}  // namespace
}  // namespace dw::test
