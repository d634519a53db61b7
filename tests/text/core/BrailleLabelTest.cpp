/*
 * Checks PlaceBrailleText, which stamps the cursor's TextLine as braille cells onto a DotGrid from
 * the cursor position and leaves the cursor where it was. Outside six-key mode it also rewrites
 * TextLine, putting a ',' capital sign before a capital, so the cases compare both the page and
 * the text. Pages are written as rows of art, '#' for a dot, and turned into grids and back by the
 * test helpers. A last test stamps near and past every edge and compares the result with the same
 * stamp on a wider page.
 */
#include "text/core/BrailleLabel.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace dw::test {
namespace {

// textLineAfter differs from text only where a capital gains its sign.
struct LabelCase {
    const char* what;
    LabelText text;
    bool sixKey;
    int x, y;
    std::vector<std::string> before;  // the page before, '#' a dot
    std::vector<std::string> after;
    LabelText textLineAfter;
};

TEST(PlaceBrailleText, WritesEachCaseAsItsCells) {
    // Twelve columns by six rows, either all blank or all dots, so a case shows both what is
    // stamped and what is cleared.
    const std::vector<std::string> empty(6, "............");
    const std::vector<std::string> full(6, "############");
    // A cell's dot 1 lands at the cursor and its dot 6 one column right and two rows down. For
    // U"A" at (1, 1), the sign's dot 6 is at (2, 3) and A's dot 1 is at (4, 1), one cell of 3
    // columns on.
    const LabelCase cases[] = {
        {"a capital gets its capital sign: dot 6, then dot 1 three columns on", U"A", false, 1, 1, empty,
         {"............", "....#.......", "............", "..#.........", "............", "............"}, U",A"},
        {"in six-key mode the text is braille already", U"A", true, 1, 1, empty,
         {"............", ".#..........", "............", "............", "............", "............"}, U"A"},
        {"a lower-case letter folds onto its capital's cell", U"a", false, 1, 1, empty,
         {"............", ".#..........", "............", "............", "............", "............"}, U"a"},
        {"a space is a blank cell two columns wide", U"a b", false, 1, 1, empty,
         {"............", ".#....#.....", "......#.....", "............", "............", "............"}, U"a b"},
        {"code 123 is the cell of 91, dots 2, 4 and 6", U"{", false, 1, 1, empty,
         {"............", "..#.........", ".#..........", "..#.........", "............", "............"}, U"{"},
        {"a control code, a code above 127 and one above 255 are blank cells three columns wide",
         U"\t\u00e9\u4e2da", false, 0, 1, empty,
         {"............", ".........#..", "............", "............", "............", "............"},
         U"\t\u00e9\u4e2da"},
        {"an empty line clears the 4 by 5 box around the cell and nothing else", U"", false, 2, 1, full,
         {"#....#######", "#....#######", "#....#######", "#....#######", "#....#######", "############"}, U""},
        {"a later cell clears its dot-4 place and keeps the page's other dots", U"a,", false, 1, 1,
         {"............", "....##......", "....#.......", "............", "............", "............"},
         {"............", ".#..#.......", "....#.......", ".....#......", "............", "............"}, U"a,"},
        {"at column 0 and row 0 the box's outer parts are skipped", U"k", false, 0, 0, full,
         {"#..#########", "...#########", "#..#########", "...#########", "############", "############"}, U"k"},
        {"a cursor off the page writes nothing", U"abc", false, -20, 2, full, full, U"abc"},
        {"cells past the right edge are cut off dot by dot", U"a=", false, 9, 1, empty,
         {"............", ".........#..", "............", "............", "............", "............"}, U"a="},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        DotGrid page = GridFromArt(c.before);
        TextCursor cursor;
        cursor.TextCursorX = c.x;
        cursor.TextCursorY = c.y;
        cursor.TextLine = c.text;
        PlaceBrailleText(page, cursor, c.sixKey);
        EXPECT_EQ(ArtFromGrid(page), c.after);
        EXPECT_EQ(cursor.TextLine, c.textLineAfter);
        EXPECT_EQ(cursor.TextCursorX, c.x) << "the cursor is the callers' to move";
    }
}

TEST(PlaceBrailleText, RunningAgainOverItsOwnResultAddsAnotherCapitalSign) {
    DotGrid page(20, 5);
    TextCursor cursor;
    cursor.TextLine = U"A";
    PlaceBrailleText(page, cursor, false);
    // The first call leaves TextLine at ",A". The second call reads that and puts another sign
    // before the A, so a caller must reset TextLine before each placement.
    PlaceBrailleText(page, cursor, false);
    EXPECT_EQ(cursor.TextLine, U",,A");
}

TEST(PlaceBrailleText, ByThePageEdgesWritesWhatFallsOnThePage) {
    // Stamped on a page of dots, and at the same place on a page with a
    // margin of 12 all round: the page gets the wide page's middle, wherever
    // the line lies, on the page, across an edge or wholly off it.
    constexpr int kW = 12, kH = 8, kMargin = 12;
    // x runs from -11 to 13 and y from -11 to 9, so the line starts off the left or top, on the
    // page, or off the right or bottom.
    for (int x = -kMargin + 1; x < kW + 2; ++x) {
        for (int y = -kMargin + 1; y < kH + 2; ++y) {
            SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
            DotGrid page(kW, kH), wide(kW + 2 * kMargin, kH + 2 * kMargin);
            // Both pages start full, so the cleared boxes show as well as the dots.
            page.Fill(1);
            wide.Fill(1);
            TextCursor cursor;
            // Full cells, a space and a blank cell between them.
            cursor.TextLine = U"= a=\t=";
            cursor.TextCursorX = x;
            cursor.TextCursorY = y;
            PlaceBrailleText(page, cursor, false);
            // Set again so both placements start from the same text.
            cursor.TextLine = U"= a=\t=";
            cursor.TextCursorX += kMargin;
            cursor.TextCursorY += kMargin;
            PlaceBrailleText(wide, cursor, false);
            // BlockOf cuts the page-sized middle out of the wide page. Equal art means that
            // clipping at an edge drops exactly the parts that fall off it and nothing else.
            ASSERT_EQ(ArtFromGrid(page), ArtFromGrid(BlockOf(wide, kMargin, kMargin, kW, kH)));
        }
    }
}

}  // namespace
}  // namespace dw::test
