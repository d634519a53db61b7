/*
 * Tests for resizing a lifted selection and for measuring it. Selected puts a SelectionState into
 * resize mode and copies its dots onto the page. ResizeSelection then rescales SelectionDots to
 * the rectangle from origin to corner, writes the result back to the page and leaves resize mode;
 * the tests pin down which source cell each target cell samples. MeasureSelection turns the size
 * of SelectionDots and a resolution code into a SelectionMeasure, which MeasurePanelTexts formats
 * as panel text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "tools/core/SelectionResize.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using Art = std::vector<std::string>;

// A selection of the given cells at (ox, oy), laid on the page as well, to
// be resized to the corner (ox + nw, oy + nh).
SelectionState Selected(DotGrid& page, const Art& art, int ox, int oy, int nw, int nh) {
    SelectionState sel;
    sel.SelectToolOn = true;
    sel.ResizeSelectionMode = true;
    sel.SelOriginX = ox;
    sel.SelOriginY = oy;
    // The corner is inclusive: nw and nh are the new width and height minus one, so nw = 9 asks
    // for 10 columns.
    sel.SelCornerX = ox + nw;
    sel.SelCornerY = oy + nh;
    sel.SelectionDots = GridFromArt(art);
    // The page gets the same cells, so before the resize it holds what the selection shows.
    for (int i = 0; i < sel.SelectionDots.Width(); ++i)
        for (int j = 0; j < sel.SelectionDots.Height(); ++j)
            page.Set(ox + i, oy + j, sel.SelectionDots.At(i, j));
    return sel;
}

// Where each source column goes when a row of `from` columns is scaled to `to`
// columns, found by resizing one dot at a time; -1 where no dot arrives.
std::vector<int> ColumnTargets(int from, int to) {
    std::vector<int> targets;
    for (int c = 0; c < from; ++c) {
        DotGrid page(40, 5);
        // Two rows with a target of two rows (nh = 1) keep rows out of play, so only the column
        // mapping shows.
        Art art(2, std::string(from, '.'));
        art[0][c] = '#';
        SelectionState sel = Selected(page, art, 0, 0, to - 1, 1);
        EXPECT_TRUE(ResizeSelection(page, sel));
        int found = -1;
        // When one source column spreads over several targets, found keeps the rightmost of them.
        for (int x = 0; x < to; ++x)
            if (sel.SelectionDots.At(x, 0) == 1) found = x;
        targets.push_back(found);
    }
    return targets;
}

TEST(ResizeSelection, ShrinkingColumnsMapsSourceOntoTarget) {
    EXPECT_EQ(ColumnTargets(10, 5), (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 3, 3, 4}));
    // 9 / (9 / 7) lands just below 7: the last column goes to 6, and 7 stays empty.
    EXPECT_EQ(ColumnTargets(10, 8), (std::vector<int>{0, 0, 1, 2, 3, 3, 4, 5, 6, 6}));
}

TEST(ResizeSelection, GrowingColumnsRepeatsSourceCells) {
    DotGrid page(20, 5);
    // Five columns to ten (nw = 9): columns 1 to 3 each cover two targets, column 0 three and
    // column 4 one.
    SelectionState sel = Selected(page, {"#.#.#"}, 0, 0, 9, 0);
    ASSERT_TRUE(ResizeSelection(page, sel));
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{"###..##..#"}));  // samples 0 0 0 1 1 2 2 3 3 4
}

TEST(ResizeSelection, TwoByTwoToThreeByThree) {
    DotGrid page(10, 10);
    // Origin (3, 4) with nw = nh = 2 gives a 3 by 3 target; the first diagonal dot fills a 2 by 2
    // corner, the second only the last cell.
    SelectionState sel = Selected(page, {"#.", ".#"}, 3, 4, 2, 2);
    ASSERT_TRUE(ResizeSelection(page, sel));
    const Art expected = {"##.", "##.", "..#"};
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), expected);
    // The page copy of the target rectangle must match the selection.
    DotGrid region(3, 3);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) region.At(x, y) = page.At(3 + x, 4 + y);
    EXPECT_EQ(ArtFromGrid(region), expected);
    // A successful resize ends resize mode.
    EXPECT_FALSE(sel.ResizeSelectionMode);
}

TEST(ResizeSelection, ColumnOfSevenToThreeByFourRoundsRowsHalfToEven) {
    const std::vector<int> expectedRow = {0, 0, 1, 2, 2, 2, 3};
    // Each source row is tried alone; the single source column widens to all three target columns,
    // so a whole target row is set.
    for (int j = 0; j < 7; ++j) {
        DotGrid page(10, 10);
        Art art(7, ".");
        art[j] = "#";
        SelectionState sel = Selected(page, art, 0, 0, 2, 3);
        ASSERT_TRUE(ResizeSelection(page, sel));
        Art expected(4, "...");
        expected[expectedRow[j]] = "###";
        EXPECT_EQ(ArtFromGrid(sel.SelectionDots), expected) << "source row " << j;
    }
}

TEST(ResizeSelection, OneColumnTargetSamplesTheFirstColumn) {
    DotGrid page(10, 10);
    // nw = 0 gives one column, which holds source column 0: '.' over '#'.
    SelectionState sel = Selected(page, {".#", "#."}, 0, 0, 0, 1);
    ASSERT_TRUE(ResizeSelection(page, sel));
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{".", "#"}));
}

TEST(ResizeSelection, SameSizeDropsMarksAndPageDotsInTheNewRectangleJoin) {
    DotGrid page = GridFromArt({
        "......",
        "......",
        "....#.",
    });
    // '3' is a mark, not a dot; the same-size resize keeps the dots and drops it.
    SelectionState sel = Selected(page, {"#3", ".#"}, 0, 0, 1, 1);
    ASSERT_TRUE(ResizeSelection(page, sel));
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{"#.", ".#"}));

    // The corner at (4, 2) makes a 5 by 3 target that reaches the page dot at (4, 2).
    sel.SelCornerX = 4;
    sel.SelCornerY = 2;
    // An all-empty selection isolates the join: any dot in the result must come from the page.
    SelectionState empty = sel;
    empty.SelectionDots = DotGrid(2, 2);
    ASSERT_TRUE(ResizeSelection(page, empty));
    // The 2 by 2 block the selection covered is cleared; the page dot stays.
    EXPECT_EQ(ArtFromGrid(page), (Art{"......", "......", "....#."}));
    EXPECT_EQ(ArtFromGrid(empty.SelectionDots), (Art{".....", ".....", "....#"}));
}

TEST(ResizeSelection, SkipsCellsBeyondThePageButKeepsThemSelected) {
    DotGrid page(3, 3);
    // On a 3 by 3 page, target columns 2 to 5 reach only column 2.
    SelectionState sel = Selected(page, {"##"}, 2, 0, 3, 0);
    ASSERT_TRUE(ResizeSelection(page, sel));
    EXPECT_EQ(ArtFromGrid(page), (Art{"..#", "...", "..."}));
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{"####"}));
}

TEST(ResizeSelection, RefusesACornerBeforeTheOrigin) {
    DotGrid page(5, 5);
    SelectionState sel = Selected(page, {"##"}, 2, 2, 1, 0);
    // The corner is moved left of the origin after Selected, so the target width would be
    // negative.
    sel.SelCornerX = 1;
    const DotGrid before = page;
    EXPECT_FALSE(ResizeSelection(page, sel));
    // A refused resize leaves the page and resize mode as they were.
    EXPECT_EQ(page, before);
    EXPECT_TRUE(sel.ResizeSelectionMode);
}

SelectionMeasure Measure(int w, int h, const char* code) {
    SelectionState sel;
    // The grid is one larger than w and h, so Measure takes spans, not sizes.
    sel.SelectionDots = DotGrid(w + 1, h + 1);
    EXPECT_TRUE(MeasureSelection(sel, code));
    return sel.SelMeasure;
}

TEST(MeasureSelection, FiguresForEachResolution) {
    EXPECT_EQ(Measure(6, 10, "1"), (SelectionMeasure{3, 3, 15, 25}));
    EXPECT_EQ(Measure(18, 10, "1").Cells, 9);
    EXPECT_EQ(Measure(9, 12, "2"), (SelectionMeasure{4, 3, 18, 24}));
    EXPECT_EQ(Measure(15, 25, "3"), (SelectionMeasure{5, 5, 24, 40}));
    // A zero span measures one cell and one line with no millimetres at every code.
    for (const char* code : {"1", "2", "3"}) EXPECT_EQ(Measure(0, 0, code), (SelectionMeasure{1, 1, 0, 0}));
}

TEST(MeasureSelection, UnknownCodeKeepsTheLastFigures) {
    SelectionState sel;
    sel.SelectionDots = DotGrid(10, 1);
    ASSERT_TRUE(MeasureSelection(sel, "1"));
    // The grid grows after the good measure, so any change to the figures would show that a failed
    // code overwrote them.
    sel.SelectionDots = DotGrid(30, 30);
    // Codes must match exactly: an empty, out-of-range or padded code fails.
    for (const char* code : {"", "4", " 1", "1 "}) EXPECT_FALSE(MeasureSelection(sel, code)) << code;
    EXPECT_EQ(sel.SelMeasure, (SelectionMeasure{5, 1, 22, 0}));
}

TEST(MeasureSelection, PanelTexts) {
    const MeasureTexts texts = MeasurePanelTexts(SelectionMeasure{5, 1, 22, 0});
    EXPECT_EQ(texts.Cells, " 5 Cells ( 22mm)");
    EXPECT_EQ(texts.Lines, " 1 Lines ( 0mm)");
    // Negative figures are printed as their magnitude.
    EXPECT_EQ(MeasurePanelTexts(SelectionMeasure{-3, 2, -15, 7}).Cells, " 3 Cells ( 15mm)");
}

}  // namespace
}  // namespace dw
