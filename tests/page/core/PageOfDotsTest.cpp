/*
 * Checks the parsing of a page-size text, the making of a new page and its undo copies, and the
 * bounds-checked access of DotGrid. A size is a whole number from 1 to 1000, and surrounding
 * blanks and a plus sign are allowed. A new page stores maxima of one less than its size, zeroes
 * the dots and makes the six undo copies equal to them, but keeps the undo count.
 */
#include "page/core/PageOfDots.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(PageSizeFromText, AcceptsWholeNumbersFrom1To1000) {
    EXPECT_EQ(PageSizeFromText("1"), 1);
    EXPECT_EQ(PageSizeFromText("40"), 40);
    // Blanks around the number are skipped.
    EXPECT_EQ(PageSizeFromText(" 120 "), 120);
    EXPECT_EQ(PageSizeFromText("1000"), 1000);
    EXPECT_EQ(PageSizeFromText("+5"), 5);
}

TEST(PageSizeFromText, RefusesEverythingElse) {
    // An oversized number is refused outright, just like 0, 1001 or text with trailing letters.
    for (const char* text : {"", " ", "0", "-5", "1001", "99999999999999", "12.5", "1e2", "abc", "40x"}) {
        EXPECT_FALSE(PageSizeFromText(text).has_value()) << text;
    }
}

TEST(MakeNewPage, GivesAnEmptyPageAndSixEmptyCopies) {
    PageOfDots page;
    // The count is set beforehand so the test can show that MakeNewPage does not reset it.
    page.undo.UndoCount = 3;
    MakeNewPage(page, 40, 25);
    EXPECT_EQ(page.PageMaxX, 39);
    EXPECT_EQ(page.PageMaxY, 24);
    EXPECT_EQ(page.PageDots.Width(), 40);
    EXPECT_EQ(page.PageDots.Height(), 25);
    for (Cell c : page.PageDots.Cells()) EXPECT_EQ(c, 0);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(page.undo.UndoPage(n), page.PageDots) << n;
    EXPECT_EQ(page.undo.UndoCount, 3);  // the count is left for the undo button
}

TEST(MakeNewPage, DropsTheOldDrawing) {
    PageOfDots page;
    MakeNewPage(page, 10, 10);
    page.PageDots.At(3, 3) = 1;
    // An undo copy is dirtied first so the test can show that every copy is replaced, not only the
    // page.
    page.undo.UndoPage(2).At(1, 1) = 1;
    MakeNewPage(page, 5, 7);
    EXPECT_EQ(page.PageDots, DotGrid(5, 7));
    EXPECT_EQ(page.undo.UndoPage(2), DotGrid(5, 7));
}

TEST(MakeNewPage, OneDotPageIsValid) {
    PageOfDots page;
    MakeNewPage(page, 1, 1);
    EXPECT_EQ(page.PageMaxX, 0);
    EXPECT_EQ(page.PageMaxY, 0);
    EXPECT_EQ(page.PageDots.Cells().size(), 1u);
}

TEST(DotGrid, CheckedAccessIgnoresCellsOutside) {
    DotGrid grid(3, 2);
    EXPECT_TRUE(grid.Set(2, 1, 1));
    // Set returns false and stores nothing for a column past the width or below zero.
    EXPECT_FALSE(grid.Set(3, 0, 1));
    EXPECT_FALSE(grid.Set(-1, 0, 1));
    EXPECT_EQ(grid.Get(2, 1), 1);
    // Get outside the grid gives 0.
    EXPECT_EQ(grid.Get(5, 5), 0);
    EXPECT_TRUE(DotGrid(0, 4).Empty());
    // A zero or negative width makes an empty grid.
    EXPECT_TRUE(DotGrid(-2, 4).Empty());
}

}  // namespace
}  // namespace dw
