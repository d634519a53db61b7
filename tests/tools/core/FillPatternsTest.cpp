/*
 * Tests the 6×6 fill patterns and the fill palette state. The built-in patterns are numbered 1 to
 * 9, and the arrow steps wrap around within that range. FillState keeps two copies of a pattern:
 * FillPatternView, which is what the palette shows, and FillPattern, which is what a fill uses.
 * Choosing a pattern (next, previous or solid) sets both copies and marks the fill as chosen. A
 * cell toggle copies the shown pattern into the fill without choosing it.
 */
#include "tools/core/FillPatterns.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

using Art = std::vector<std::string>;

// A pattern as six rows of text, '4' a pattern dot, '.' none.
Art PatternArt(const PatternCells& cells) {
    Art rows;
    for (int r = 0; r < 6; ++r) {
        std::string row;
        // Cells are indexed column first, so cells[c][r] is column c of row r; any value other
        // than 4 or 0 prints as '?'.
        for (int c = 0; c < 6; ++c) row += cells[c][r] == 4 ? '4' : cells[c][r] == 0 ? '.' : '?';
        rows.push_back(row);
    }
    return rows;
}

PatternCells AllFour() {
    PatternCells cells;
    for (auto& column : cells) column.fill(4);
    return cells;
}

// Pattern 1 is a checkerboard with a dot at the top left, pattern 5 is a top row plus a left
// column, and pattern 8 is a diagonal that starts at column 3 of row 0.
TEST(BuiltInPattern, ReadsRowByRowFromTheTop) {
    EXPECT_EQ(PatternArt(BuiltInPattern(1)),
              (Art{"4.4.4.", ".4.4.4", "4.4.4.", ".4.4.4", "4.4.4.", ".4.4.4"}));
    EXPECT_EQ(PatternArt(BuiltInPattern(5)),
              (Art{"444444", "4.....", "4.....", "4.....", "4.....", "4....."}));
    EXPECT_EQ(PatternArt(BuiltInPattern(8)),
              (Art{"...4..", "....4.", ".....4", "4.....", ".4....", "..4..."}));
}

TEST(BuiltInPattern, NumbersOutsideOneToNineAreEmpty) {
    // Both sides of the valid range are checked, and the numbers 1 to 9 each give 36 characters of
    // text, one per cell.
    for (int n : {-1, 0, 10}) {
        EXPECT_EQ(BuiltInPattern(n), PatternCells{}) << n;
        EXPECT_TRUE(BuiltInPatternText(n).empty());
    }
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(BuiltInPatternText(n).size(), 36u) << n;
}

TEST(PatternNumbers, ArrowsWrapWithinOneToNine) {
    EXPECT_EQ(NextPatternNo(1), 2);
    EXPECT_EQ(NextPatternNo(8), 9);
    EXPECT_EQ(NextPatternNo(9), 1);
    // Stepping from 0 or a negative number goes to 1 forwards and to 9 backwards, not to the
    // neighbouring number.
    EXPECT_EQ(NextPatternNo(0), 1);  // where the pie chart can leave it
    EXPECT_EQ(NextPatternNo(-1), 1);
    EXPECT_EQ(PreviousPatternNo(2), 1);
    EXPECT_EQ(PreviousPatternNo(1), 9);
    EXPECT_EQ(PreviousPatternNo(0), 9);
    EXPECT_EQ(PreviousPatternNo(-1), 9);
}

TEST(FillPalette, StartsEmptyWithNumberOne) {
    FillState fill;
    EXPECT_EQ(fill.FillPattern, PatternCells{});
    EXPECT_EQ(fill.FillPatternNo, 1);
    EXPECT_FALSE(fill.FillPatternChosen);
    // The copy still holds number 1, so the previous-pattern step below starts from 1 as well and
    // wraps to 9.
    FillState next = fill;
    ChooseNextPattern(next);
    EXPECT_EQ(next.FillPatternNo, 2);
    EXPECT_EQ(next.FillPattern, BuiltInPattern(2));
    EXPECT_EQ(next.FillPatternView, BuiltInPattern(2));
    EXPECT_TRUE(next.FillPatternChosen);
    ChoosePreviousPattern(fill);
    EXPECT_EQ(fill.FillPatternNo, 9);
    EXPECT_EQ(fill.FillPattern, BuiltInPattern(9));
    EXPECT_TRUE(fill.FillPatternChosen);
}

TEST(FillPalette, SolidKeepsTheNumberAndClearUnchooses) {
    FillState fill;
    fill.FillPatternNo = 4;
    // Solid leaves the number at 4, so the next step goes from 4 to 5.
    ChooseSolidPattern(fill);
    EXPECT_EQ(fill.FillPattern, AllFour());
    EXPECT_EQ(fill.FillPatternView, AllFour());
    EXPECT_TRUE(fill.FillPatternChosen);
    EXPECT_EQ(fill.FillPatternNo, 4);
    ChooseNextPattern(fill);
    EXPECT_EQ(fill.FillPatternNo, 5);
    // Clearing empties both copies and unchooses the fill, but keeps the number, so the arrows go
    // on from 5.
    ClearPattern(fill);
    EXPECT_EQ(fill.FillPattern, PatternCells{});
    EXPECT_EQ(fill.FillPatternView, PatternCells{});
    EXPECT_FALSE(fill.FillPatternChosen);
    EXPECT_EQ(fill.FillPatternNo, 5);
}

TEST(FillPalette, ToggledCellCopiesTheShownPatternIntoTheFill) {
    FillState fill;
    LoadBuiltInPattern(fill, 1);
    fill.FillPattern = AllFour();  // as the edge filter leaves it
    // In pattern 1, cell [1][0] is the '.' in the second column of the top row, so this toggle
    // turns it on. The fill then becomes the view with that cell set, and the AllFour written just
    // above is dropped.
    ASSERT_TRUE(TogglePatternCell(fill, 1, 0));
    PatternCells expected = BuiltInPattern(1);
    expected[1][0] = 4;
    EXPECT_EQ(fill.FillPatternView, expected);
    EXPECT_EQ(fill.FillPattern, expected);
    EXPECT_FALSE(fill.FillPatternChosen);  // a click never chooses
    ASSERT_TRUE(TogglePatternCell(fill, 1, 0));
    EXPECT_EQ(fill.FillPattern, BuiltInPattern(1));
    // Column 6 and row -1 lie outside the 6×6 grid, so both calls return false and leave the fill
    // as it was.
    EXPECT_FALSE(TogglePatternCell(fill, 6, 0));
    EXPECT_FALSE(TogglePatternCell(fill, 0, -1));
    EXPECT_EQ(fill.FillPattern, BuiltInPattern(1));
}

}  // namespace
}  // namespace dw
