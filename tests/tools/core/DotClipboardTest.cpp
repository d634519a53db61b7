/*
 * Tests the dot clipboard's cut, paste and delete on small pages drawn as text art, where '#' is a
 * dot and '.' an empty cell. The tests check that a paste toggles page cells rather than
 * overwriting them, that it lands at the first cell in view and skips cells beyond the page, and
 * that a clipboard wider than the page replaces the page and its bounds. They also check the
 * selection box a paste leaves at the given zoom, the rule that delete and cut need the select
 * tool on, and how FirstDotInView turns a scroll offset in twips into a dot index.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tools/core/DotClipboard.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using Art = std::vector<std::string>;

// Takes the page's width from the first row of the art and its height from the row count. For
// example, {"#..", "..."} gives a 3 by 2 page.
PageOfDots PageFrom(const Art& art) {
    PageOfDots page;
    MakeNewPage(page, static_cast<int>(art[0].size()), static_cast<int>(art.size()));
    page.PageDots = GridFromArt(art);
    return page;
}

TEST(DotClipboard, CutThenPasteReturnsTheBlockAtTheFirstCellInView) {
    PageOfDots page = PageFrom({
        "......",
        "...##.",
        "....#.",
    });
    SelectionState sel = test::SelectionOf(page.PageDots, 3, 1, 2, 2);
    DotClipboard clip;
    // The cut clears the block on the page, leaves an empty 2 by 2 selection, sets KeyLatch and
    // enables paste.
    ASSERT_TRUE(CutSelection(page.PageDots, sel, clip));
    EXPECT_EQ(page.PageDots, DotGrid(6, 3));
    EXPECT_EQ(sel.SelectionDots, DotGrid(2, 2));
    EXPECT_TRUE(sel.KeyLatch);
    EXPECT_TRUE(clip.PasteEnabled);

    // With the view at (0, 0) and zoom 1, the block lands at the top-left cell and becomes the new
    // selection.
    EXPECT_EQ(PasteClipboard(page, sel, clip, 0, 0, 1), PasteResult::Placed);
    EXPECT_EQ(ArtFromGrid(page.PageDots), (Art{"##....", ".#....", "......"}));
    EXPECT_EQ(sel.SelOriginX, 0);
    EXPECT_EQ(sel.SelOriginY, 0);
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (Art{"##", ".#"}));
    EXPECT_TRUE(sel.SelectToolOn);
}

TEST(DotClipboard, PastingTwiceCancelsOut) {
    const Art art = {"#..#", ".##.", "...."};
    PageOfDots page = PageFrom(art);
    DotClipboard clip;
    clip.ClipboardDots = GridFromArt({"##", "#."});
    SelectionState sel;
    PasteClipboard(page, sel, clip, 1, 0, 1);
    // At column 1, row 0: "#..#" gets columns 1 and 2 toggled on to give "####", and ".##." gets
    // column 1 toggled off to give "..#.".
    EXPECT_EQ(ArtFromGrid(page.PageDots), (Art{"####", "..#.", "...."}));  // the overlap shows as a gap
    PasteClipboard(page, sel, clip, 1, 0, 1);
    EXPECT_EQ(ArtFromGrid(page.PageDots), art);
}

TEST(DotClipboard, PasteBoxCoversThePastedCellsLikeABand) {
    PageOfDots page = PageFrom(Art(10, std::string(10, '.')));
    DotClipboard clip;
    clip.ClipboardDots = DotGrid(3, 2);
    SelectionState sel;
    PasteClipboard(page, sel, clip, 2, 4, 2);
    EXPECT_TRUE(sel.SelectBoxVisible);
    // At zoom 2 a cell is 12 pixels. The box starts at (2 * 12, 4 * 12) = (24, 48) and spans 3 *
    // 12 = 36 by 2 * 12 = 24 pixels.
    EXPECT_EQ(sel.SelectBox, (SelectionRect{24, 48, 36, 24}));
    // A press on the block's last cell grabs it.
    EXPECT_EQ(SelectionPress(sel, 2, 6 * 4 + 3, 6 * 5 + 3, 4, 5), SelectionPressResult::MoveStarted);
}

TEST(DotClipboard, WiderClipboardReplacesThePageAndItsBounds) {
    PageOfDots page = PageFrom({"#..", "..."});
    DotClipboard clip;
    clip.ClipboardDots = GridFromArt({"....", ".#.."});
    SelectionState sel;
    sel.SelOriginX = 2;
    sel.SelOriginY = 1;
    EXPECT_EQ(PasteClipboard(page, sel, clip, 0, 0, 1), PasteResult::ReplacedPage);
    EXPECT_EQ(page.PageDots, clip.ClipboardDots);
    // The bounds are the last indices of the new 4 by 2 grid: 3 and 1.
    EXPECT_EQ(page.PageMaxX, 3);
    EXPECT_EQ(page.PageMaxY, 1);
    EXPECT_EQ(sel.SelOriginX, 0);
    EXPECT_EQ(sel.SelOriginY, 0);
    // Delete now clears the page cells the selection holds.
    ASSERT_TRUE(DeleteSelection(page.PageDots, sel));
    // The selection now covers the whole page, so the entire page is cleared.
    EXPECT_EQ(page.PageDots, DotGrid(4, 2));
}

TEST(DotClipboard, PasteSkipsCellsBeyondThePage) {
    PageOfDots page = PageFrom({"...", "..."});
    DotClipboard clip;
    clip.ClipboardDots = GridFromArt({"##", "##"});
    SelectionState sel;
    PasteClipboard(page, sel, clip, 2, 1, 1);
    // Only the clipboard's top-left cell falls on the page, at (2, 1). The other three are past
    // the right or bottom edge and are skipped.
    EXPECT_EQ(ArtFromGrid(page.PageDots), (Art{"...", "..#"}));
    EXPECT_EQ(sel.SelOriginX, 2);
}

TEST(DotClipboard, DeleteActsOnlyWithTheToolOnAndKeepsTheClipboard) {
    PageOfDots page = PageFrom({"##", "##"});
    SelectionState sel = test::SelectionOf(page.PageDots, 1, 0, 1, 2);
    DotClipboard clip;
    clip.ClipboardDots = GridFromArt({"#"});
    sel.SelectToolOn = false;
    EXPECT_FALSE(DeleteSelection(page.PageDots, sel));
    EXPECT_FALSE(CutSelection(page.PageDots, sel, clip));
    EXPECT_EQ(ArtFromGrid(page.PageDots), (Art{"##", "##"}));
    sel.SelectToolOn = true;
    EXPECT_TRUE(DeleteSelection(page.PageDots, sel));
    // The selection covers column 1 only, so only that column is cleared.
    EXPECT_EQ(ArtFromGrid(page.PageDots), (Art{"#.", "#."}));
    EXPECT_EQ(ArtFromGrid(clip.ClipboardDots), (Art{"#"}));
    // Unlike a cut, a delete leaves KeyLatch unset.
    EXPECT_FALSE(sel.KeyLatch);
}

TEST(DotClipboard, FirstDotInViewFollowsTheZoom) {
    // 15 twips a pixel: 900 twips are 60 pixels, 10 dots at zoom 1, 5 at zoom 2.
    EXPECT_EQ(FirstDotInView(900, 15, 1), 10);
    EXPECT_EQ(FirstDotInView(900, 15, 2), 5);
    // 899 twips are 59.9 pixels, which round down to 9 whole dots.
    EXPECT_EQ(FirstDotInView(899, 15, 1), 9);
    EXPECT_EQ(FirstDotInView(0, 15, 1), 0);
    // A zero twips-per-pixel value gives dot 0 rather than a division by zero.
    EXPECT_EQ(FirstDotInView(900, 0, 1), 0);
}

}  // namespace
}  // namespace dw
