/*
 * Checks the mapping between six-dot braille cells and their ASCII characters, and the text made
 * from a page of dots. A dot grid is read in cells two dots wide and three high, from left to
 * right and top to bottom, and each row of cells ends in CR LF. The traced bits are 1, 2 and 4
 * down the left column and 8, 16 and 32 down the right. Any cell value from 1 to 7 counts as a
 * dot. The graphic file text puts a header before these rows, and the header depends on a flag.
 */
#include "page/core/BrailleCells.h"

#include <gtest/gtest.h>

#include <set>

#include "TestSupport.h"

namespace dw {
namespace {

using test::GridFromArt;

TEST(BrailleAsciiTable, HoldsEveryCodeFrom32To95Once) {
    // The 64 distinct characters, with 32 as the smallest and 95 as the largest, mean that every
    // code in that range appears in the table.
    std::set<char> seen(BrailleAsciiTable.begin(), BrailleAsciiTable.end());
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_EQ(*seen.begin(), 32);
    EXPECT_EQ(*seen.rbegin(), 95);
    EXPECT_EQ(BrailleAsciiTable[0], ' ');
    // The table is indexed by mask, so mask 16, the middle dot of the right column, reads as '"'.
    EXPECT_EQ(BrailleAsciiTable[16], '"');
    EXPECT_EQ(BrailleAsciiTable[51], '\\');
}

TEST(BrailleAsciiTable, MapsMasksToTheirCharactersAndBack) {
    EXPECT_EQ(MaskToBrailleChar(1), 'A');
    EXPECT_EQ(MaskToBrailleChar(2), '1');
    EXPECT_EQ(MaskToBrailleChar(3), 'B');
    EXPECT_EQ(MaskToBrailleChar(9), 'C');
    EXPECT_EQ(MaskToBrailleChar(32), ',');
    EXPECT_EQ(MaskToBrailleChar(63), '=');
    // Every one of the 64 masks must survive the round trip through its character.
    for (int mask = 0; mask < 64; ++mask) EXPECT_EQ(BrailleCharToMask(MaskToBrailleChar(mask)), mask);
    // Lower-case letters and the braces fold onto their upper-case partners 32 codes below.
    EXPECT_EQ(BrailleCharToMask('a'), BrailleCharToMask('A'));
    EXPECT_EQ(BrailleCharToMask('z'), BrailleCharToMask('Z'));
    EXPECT_EQ(BrailleCharToMask('{'), BrailleCharToMask('['));
    // A character outside the folded 32 to 95 range, such as a control code or a byte above 127,
    // gives -1.
    EXPECT_EQ(BrailleCharToMask('\t'), -1);
    EXPECT_EQ(BrailleCharToMask('\x80'), -1);
}

TEST(PageToBrailleText, EmptyPageIsRowsOfSpaces) {
    const std::string text = PageToBrailleText(DotGrid(40, 25));
    // 40 dots across make 20 cells, and 25 dots down make ceil(25 / 3) = 9 lines; 9 lines of 20
    // characters plus CR LF give 198 bytes.
    EXPECT_EQ(text.size(), 198u);
    std::string line = std::string(20, ' ') + "\r\n";
    std::string expected;
    for (int i = 0; i < 9; ++i) expected += line;
    EXPECT_EQ(text, expected);
}

TEST(PageToBrailleText, DotPositionsGiveTheirBits) {
    DotGrid page(2, 3);
    page.At(0, 0) = 1;
    EXPECT_EQ(PageToBrailleText(page), "A\r\n");
    page.Fill(0);
    page.At(1, 2) = 1;
    // Dot (1, 2) is the bottom of the right column, bit 32, which is ','.
    EXPECT_EQ(PageToBrailleText(page), ",\r\n");
    page.Fill(1);
    EXPECT_EQ(PageToBrailleText(page), "=\r\n");
}

TEST(PageToBrailleText, PartCellsAtTheEdgesReadOnlyThePage) {
    // 3 dots across: the second cell reads only column 2.
    DotGrid wide = GridFromArt({"..#", "...", "..."});
    // The dot at (2, 0) is the top-left of the second cell, bit 1, so it reads 'A'.
    EXPECT_EQ(PageToBrailleText(wide), " A\r\n");
    // 4 dots down: the second line reads only row 3.
    DotGrid tall = GridFromArt({"..", "..", "..", "#."});
    // The dot at (0, 3) opens the second line of cells.
    EXPECT_EQ(PageToBrailleText(tall), " \r\nA\r\n");
}

TEST(PageToBrailleText, ProvisionalMarksCountAsDots) {
    for (Cell v = 2; v <= 7; ++v) {
        DotGrid page(2, 3);
        page.At(0, 0) = v;
        page.At(1, 1) = v;
        // Dots at (0, 0) and (1, 1) give bits 1 and 16, whatever mark value from 2 to 7 they hold.
        EXPECT_EQ(PageToBrailleText(page), std::string(1, MaskToBrailleChar(1 | 16)) + "\r\n") << v;
    }
    DotGrid negative(2, 3);
    negative.At(0, 0) = -1;
    // A negative value is not a dot, so the cell stays blank.
    EXPECT_EQ(PageToBrailleText(negative), " \r\n");
}

TEST(PageToBrailleText, CellsGoLeftToRightAndTopToBottom) {
    DotGrid page = GridFromArt({
        "#..#",
        "....",
        "..#.",
        "#...",
        "....",
        "...#",
    });
    // In the first line, the second cell has (2, 2) as bit 4 and (3, 0) as bit 8. In the second
    // line, (0, 3) gives 'A' and (3, 5) gives bit 32.
    EXPECT_EQ(PageToBrailleText(page), std::string("A") + MaskToBrailleChar(4 | 8) + "\r\nA" +
                                           MaskToBrailleChar(32) + "\r\n");
}

// A single dot still makes one whole cell, so the output is one space and CR LF.
TEST(PageToBrailleText, OneCellPage) { EXPECT_EQ(PageToBrailleText(DotGrid(1, 1)), " \r\n"); }

TEST(BrailleGraphicFileText, HeaderDependsOnTheExportVersion) {
    DotGrid page(4, 3);
    // The 4 by 3 page gives one line of two blank cells. With the flag false, ESC "1" CR LF comes
    // before it; with it true, only CR LF does.
    EXPECT_EQ(BrailleGraphicFileText(page, false), "\x1b" "1\r\n  \r\n");
    EXPECT_EQ(BrailleGraphicFileText(page, true), "\r\n  \r\n");
}

}  // namespace
}  // namespace dw
