/*
 * Checks the rules that turn the text of a spacing box into a grid spacing, and the stamping of
 * that grid onto a page. The toolbar box rewrites its text into a number clamped to the range 2 to
 * 100. The grid window box keeps whatever text was typed: it clamps and rounds numbers, and it
 * leaves the spacing alone when there is no number. StampGrid sets to 1 every cell in a column or
 * row that is a multiple of the spacing.
 */
#include "page/core/GridRules.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// Runs a box's rule as the box does: every rewrite changes the text and runs
// the rule again.
std::pair<std::string, int> Type(GridTextOutcome (*rule)(std::string_view), std::string text, int spacing) {
    // Five passes stop the loop even if a rule kept rewriting its own output.
    for (int pass = 0; pass < 5; ++pass) {
        const GridTextOutcome out = rule(text);
        // A rewrite gives no spacing on its own; the spacing is taken from the next pass. For
        // example, "250" is rewritten to "100", and that text then yields 100.
        if (out.rewrite) {
            text = *out.rewrite;
            continue;
        }
        if (out.spacing) spacing = *out.spacing;
        break;
    }
    return {text, spacing};
}

TEST(GridRules, ToolbarBoxClampsItsText) {
    EXPECT_EQ(Type(ToolbarGridTextChanged, "250", 10), std::make_pair(std::string("100"), 100));
    EXPECT_EQ(Type(ToolbarGridTextChanged, "1", 10), std::make_pair(std::string("2"), 2));
    // An empty toolbar box is filled with the minimum, 2.
    EXPECT_EQ(Type(ToolbarGridTextChanged, "", 10), std::make_pair(std::string("2"), 2));
    EXPECT_EQ(Type(ToolbarGridTextChanged, "25", 10), std::make_pair(std::string("25"), 25));
}

TEST(GridRules, ToolbarBoxTreatsATextWithoutNumberAsEmpty) {
    for (const char* text : {"x", "-", ".", "abc"}) {
        EXPECT_EQ(Type(ToolbarGridTextChanged, text, 10), std::make_pair(std::string("2"), 2)) << text;
    }
}

TEST(GridRules, GridWindowBoxClampsNumbersAndIgnoresText) {
    EXPECT_EQ(Type(GridWindowTextChanged, "250", 10), std::make_pair(std::string("100"), 100));
    EXPECT_EQ(Type(GridWindowTextChanged, "0", 10), std::make_pair(std::string("2"), 2));
    // Numbers are rounded, so 7.5 gives 8, but the typed text is kept as it stands.
    EXPECT_EQ(Type(GridWindowTextChanged, "7.5", 10), std::make_pair(std::string("7.5"), 8));
    // Empty or non-numeric text keeps the spacing passed in, 10 or 33.
    EXPECT_EQ(Type(GridWindowTextChanged, "", 10), std::make_pair(std::string(""), 10));
    EXPECT_EQ(Type(GridWindowTextChanged, "abc", 33), std::make_pair(std::string("abc"), 33));
}

TEST(GridRules, StampingMarksEverySpacingColumnAndRow) {
    DotGrid page(25, 25);
    page.At(5, 5) = 1;
    page.At(6, 7) = 3;
    StampGrid(page, 10);
    int dots = 0;
    for (Cell c : page.Cells()) dots += c == 1;
    // Columns 0, 10 and 20 and rows 0, 10 and 20 of a 25 by 25 page give 3 × 25 + 3 × 25 − 9
    // crossings = 141 cells; the dot at (5, 5) adds one more.
    EXPECT_EQ(dots, 141 + 1);
    // The cell at (6, 7) lies on no grid line, so it keeps its value of 3.
    EXPECT_EQ(page.At(6, 7), 3);
    EXPECT_EQ(page.At(20, 13), 1);
    EXPECT_EQ(page.At(13, 20), 1);
    EXPECT_EQ(page.At(13, 13), 0);
}

}  // namespace
}  // namespace dw
