/*
 * Tests the quarter turns, flips and inversion of a selection. Each command takes the page and a
 * SelectionState. With a block selected through test::SelectionOf, it transforms the block at its
 * origin, writes it into both SelectionDots and the page, and keeps the origin. With a default
 * state, it works on the whole page and leaves the select tool off. Place and Region write art
 * onto a larger page and read a window of it back, so cells around the block can be checked as
 * well.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tools/core/SelectionTransforms.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using Art = std::vector<std::string>;

// Every cell is copied, empty ones too, so the art overwrites the area under it.
void Place(DotGrid& page, const Art& art, int ox, int oy) {
    const DotGrid g = GridFromArt(art);
    for (int x = 0; x < g.Width(); ++x)
        for (int y = 0; y < g.Height(); ++y) page.Set(ox + x, oy + y, g.At(x, y));
}

// Reads through Get into a fresh w by h grid, so the window compares as art.
Art Region(const DotGrid& page, int ox, int oy, int w, int h) {
    DotGrid g(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) g.At(x, y) = page.Get(ox + x, oy + y);
    return ArtFromGrid(g);
}

// Columns 10 to 14, rows 20 to 23: a block 2 wide and 4 high at (10, 20), a
// page dot at (12, 20) that the turned block covers and one at (14, 20) that
// it does not.
const Art kAroundBlock = {
    "#.#.#",
    ".#...",
    "##...",
    "#....",
};

TEST(QuarterTurns, RightTurnOfATallBlockOverwritesWhatItCovers) {
    DotGrid page(30, 30);
    Place(page, kAroundBlock, 10, 20);
    // The block is 2 wide and 4 high at (10, 20); the last argument of RotateRight is the zoom,
    // which sizes the box.
    SelectionState sel = test::SelectionOf(page, 10, 20, 2, 4);
    RotateRight(page, sel, 2);
    // Rows 22 and 23 lie outside the turned 4 by 2 block and are cleared; column 14 keeps its dot.
    EXPECT_EQ(Region(page, 10, 20, 5, 4), (Art{
                                              "##.##",  // the dot at (12, 20) is lost
                                              ".##..",
                                              ".....",
                                              ".....",
                                          }));
    // Clockwise: each new row is an old column read bottom to top, so column 0 gives '#', '#',
    // '.', '#'.
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{"##.#", ".##."}));
    EXPECT_EQ(sel.SelOriginX, 10);
    EXPECT_EQ(sel.SelOriginY, 20);
    // The box is zoom times six pixels per cell: 2 * 6 * 4 = 48 wide for the four new columns.
    EXPECT_EQ(sel.SelectBox.Width, 2 * 6 * 4);
    EXPECT_EQ(sel.SelectBox.Height, 2 * 6 * 2);
}

TEST(QuarterTurns, LeftTurnOfATallBlock) {
    DotGrid page(30, 30);
    Place(page, kAroundBlock, 10, 20);
    SelectionState sel = test::SelectionOf(page, 10, 20, 2, 4);
    // Counter-clockwise: new row 0 is old column 1 read top to bottom, and new row 1 is old column
    // 0.
    RotateLeft(page, sel, 1);
    EXPECT_EQ(Region(page, 10, 20, 5, 4), (Art{
                                              ".##.#",
                                              "#.##.",
                                              ".....",
                                              ".....",
                                          }));
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{".##.", "#.##"}));
}

TEST(QuarterTurns, RightThenLeftGivesBackASquareBlock) {
    const Art art = {
        "#..#..", ".##.#.", "#...##", "..#...", ".#.#.#",
    };
    DotGrid page = GridFromArt(art);
    // A 4 by 4 block keeps its footprint under a turn, so turning back must restore the page and
    // box exactly.
    SelectionState sel = test::SelectionOf(page, 1, 1, 4, 4);
    const SelectionRect box = sel.SelectBox = SelectionBoxRect(sel, 1);
    RotateRight(page, sel, 1);
    // This check ensures the turn changed the page, so the restore checked below is not empty.
    EXPECT_NE(ArtFromGrid(page), art);
    RotateLeft(page, sel, 1);
    EXPECT_EQ(ArtFromGrid(page), art);
    EXPECT_EQ(sel.SelectBox, box);
}

TEST(QuarterTurns, WholePageOfANonSquarePageLosesWhatFallsBeyond) {
    DotGrid page = GridFromArt({"#..#", "...."});
    SelectionState sel;
    // The 4 by 2 page turns into a 2 by 4 block; the dot from (3, 0) lands in row 3, beyond the
    // page, and is lost.
    RotateRight(page, sel, 1);
    EXPECT_EQ(ArtFromGrid(page), (Art{".#..", "...."}));
    // A whole-page command does not switch the select tool on.
    EXPECT_FALSE(sel.SelectToolOn);
}

TEST(Flips, MirrorTheBlockAndTurnMarksIntoDots) {
    DotGrid page = GridFromArt({
        "......",
        ".#2...",
        ".#....",
        ".#...#",
    });
    SelectionState sel = test::SelectionOf(page, 1, 1, 3, 3);
    // The mark '2' at (2, 1) stays in place under the horizontal flip but is written back as a
    // dot.
    FlipHorizontal(page, sel);
    // The dot at (5, 3) lies outside the block and stays through both flips.
    EXPECT_EQ(ArtFromGrid(page), (Art{"......", "..##..", "...#..", "...#.#"}));
    FlipVertical(page, sel);
    EXPECT_EQ(ArtFromGrid(page), (Art{"......", "...#..", "...#..", "..##.#"}));
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{"..#", "..#", ".##"}));
}

TEST(Flips, WithoutASelectionMirrorTheWholePage) {
    DotGrid page = GridFromArt({"##.", "..#"});
    SelectionState sel;
    sel.SelOriginX = 5;
    // A nonzero origin shows that a whole-page command resets it to 0.
    FlipVertical(page, sel);
    EXPECT_EQ(ArtFromGrid(page), (Art{"..#", "##."}));
    EXPECT_EQ(sel.SelectionDots, page);
    EXPECT_EQ(sel.SelOriginX, 0);
    EXPECT_FALSE(sel.SelectToolOn);
}

TEST(Invert, ProvisionalMarksBecomeEmptyThenDots) {
    DotGrid page = GridFromArt({
        "#....",
        ".#24.",
        ".5.#.",
    });
    // The 3 by 2 block at (1, 1) holds marks 2, 4 and 5 beside plain dots.
    SelectionState sel = test::SelectionOf(page, 1, 1, 3, 2);
    InvertDots(page, sel);
    // A dot and each mark become empty, and an empty cell becomes a dot.
    EXPECT_EQ(ArtFromGrid(page), (Art{"#....", ".....", "..#.."}));  // outside the block untouched
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{"...", ".#."}));
    // The former marks come back as dots, so two inversions do not restore marks.
    InvertDots(page, sel);
    EXPECT_EQ(ArtFromGrid(page), (Art{"#....", ".###.", ".#.#."}));
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{"###", "#.#"}));
}

TEST(Invert, WholePageWithoutASelection) {
    DotGrid page(3, 2);
    SelectionState sel;
    // Without a selection, every page cell is inverted.
    InvertDots(page, sel);
    EXPECT_EQ(ArtFromGrid(page), (Art{"###", "###"}));
    EXPECT_EQ(sel.SelectionDots, DotGrid(2, 2));
    InvertDots(page, sel);
    // A second inversion gives back the empty page.
    EXPECT_EQ(page, DotGrid(3, 2));
}

TEST(SelectionTransforms, ASelectionPastThePageChangesNoCellBeyondIt) {
    // A block of 3 by 3 at (2, 1) on a page of 4 by 3: its last column and
    // its last row lie beyond the page, holding dots a move carried there.
    const Art page = {
        "#...",
        "...#",
        "..#.",
    };
    // The block's in-page cells (rows 0 and 1 of columns 0 and 1) match the page there; its other
    // cells hold the dots a move carried out.
    const Art block = {
        ".##",
        "#..",
        "#.#",
    };
    // The turns also need a zoom, so capture-free lambdas pass 1 and convert to this plain
    // function pointer.
    struct Case {
        const char* name;
        void (*command)(DotGrid&, SelectionState&);
        Art page, block;
    } cases[] = {
        // The cells beyond the page keep what they held.
        {"invert", InvertDots, {"#...", "..#.", "...#"}, {"#.#", ".#.", "#.#"}},
        {"flip horizontal", FlipHorizontal, {"#...", "..##", "...."}, {"###", "...", "#.#"}},
        {"flip vertical", FlipVertical, {"#...", "..#.", "..#."}, {"#.#", "#..", "#.#"}},
        // A turn makes the block anew: beyond the page it is empty.
        {"rotate right",
         [](DotGrid& p, SelectionState& s) { RotateRight(p, s, 1); },
         {"#...", "..##", "...."},
         {"##.", "...", "..."}},
        {"rotate left",
         [](DotGrid& p, SelectionState& s) { RotateLeft(p, s, 1); },
         {"#...", "..#.", "..#."},
         {"#..", "#..", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same page and block, so one case cannot affect the next.
        DotGrid grid = GridFromArt(page);
        SelectionState sel = test::SelectionOf(grid, 2, 1, 3, 3);
        sel.SelectionDots = GridFromArt(block);
        c.command(grid, sel);
        EXPECT_EQ(ArtFromGrid(grid), c.page);
        EXPECT_EQ(ArtFromGrid(sel.SelectionDots), c.block);
        // No command moves the origin, even with part of the block beyond the page.
        EXPECT_EQ(sel.SelOriginX, 2);
        EXPECT_EQ(sel.SelOriginY, 1);
    }
}

}  // namespace
}  // namespace dw
