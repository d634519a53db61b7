/*
 * Tests what the keyboard does to a selection. Canvas holds one page, a selection of two by two
 * cells at (1, 1) and a clipboard, and sends keys through SelectionKeyDown. Delete clears the
 * selected cells, Shift+Delete cuts them, and Ctrl marks them as 5. A key that acts sets a latch,
 * and no other key acts until SelectionKeyUp releases it.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tools/core/SelectionKeys.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using Art = std::vector<std::string>;

// The Ctrl key itself, sent together with kCtrlModifier just as a real press of Ctrl arrives.
constexpr int kCtrlKeyCode = kKeyControl;
// A key that has no selection action in these tests.
constexpr int kKeyA = 65;

struct Canvas {
    // The selection covers page cells (1, 1) to (2, 2); three of those four cells are dots.
    DotGrid page = GridFromArt({
        "#...",
        ".##.",
        ".#..",
    });
    SelectionState sel;
    DotClipboard clip;

    Canvas() {
        sel.SelectToolOn = true;
        sel.SelOriginX = 1;
        sel.SelOriginY = 1;
        // The selection's own dots are at local (0, 0), (1, 0) and (0, 1), which are page (1, 1),
        // (2, 1) and (1, 2).
        sel.SelectionDots = GridFromArt({"##", "#."});
    }
    bool Down(int key, int modifiers, bool textToolOn = false) {
        return SelectionKeyDown(page, sel, clip, key, modifiers, textToolOn);
    }
};

TEST(SelectionKeys, DeleteClearsOncePerPress) {
    Canvas c;
    EXPECT_TRUE(c.Down(kKeyDelete, 0));
    EXPECT_EQ(ArtFromGrid(c.page), (Art{"#...", "....", "...."}));
    EXPECT_EQ(c.sel.SelectionDots, DotGrid(2, 2));
    EXPECT_FALSE(c.clip.PasteEnabled);

    // While the latch from the first press is still set, the repeated press returns false, so this
    // new dot stays.
    c.page.At(2, 2) = 1;  // drawn while the key is held: the repeat does not clear it
    EXPECT_FALSE(c.Down(kKeyDelete, 0));
    EXPECT_EQ(c.page.At(2, 2), 1);
    SelectionKeyUp(c.sel);
    EXPECT_TRUE(c.Down(kKeyDelete, 0));
    EXPECT_EQ(c.page.At(2, 2), 0);
}

TEST(SelectionKeys, ShiftDeleteCuts) {
    Canvas c;
    EXPECT_TRUE(c.Down(kKeyDelete, kShiftModifier));
    EXPECT_EQ(ArtFromGrid(c.clip.ClipboardDots), (Art{"##", "#."}));
    EXPECT_TRUE(c.clip.PasteEnabled);
    EXPECT_EQ(ArtFromGrid(c.page), (Art{"#...", "....", "...."}));
    EXPECT_EQ(c.sel.SelectionDots, DotGrid(2, 2));
}

TEST(SelectionKeys, CtrlMarksTheSelectedPageDotsOnly) {
    Canvas c;
    // A 3 inside the box is marked as 5 along with the dots, even though the selection has no dot
    // at local (1, 1). The selection's own cells stay as they were.
    c.page.At(2, 2) = 3;
    EXPECT_TRUE(c.Down(kCtrlKeyCode, kCtrlModifier));
    EXPECT_EQ(ArtFromGrid(c.page), (Art{"#...", ".55.", ".55."}));
    EXPECT_EQ(ArtFromGrid(c.sel.SelectionDots), (Art{"##", "#."}));
    // The Ctrl press set the latch, so this press returns false.
    EXPECT_FALSE(c.Down(kKeyA, kCtrlModifier));  // latched until a key goes up
}

TEST(SelectionKeys, MarkedSelectionDraggedAwayLeavesACopy) {
    Canvas c;
    c.Down(kCtrlKeyCode, kCtrlModifier);
    c.sel.SelectBox = SelectionBoxRect(c.sel, 1);
    c.sel.SelectBoxVisible = true;
    // The press lands inside the box that was just made visible, so it starts a move instead of a
    // new selection.
    ASSERT_EQ(SelectionPress(c.sel, 1, 9, 9, 1, 1), SelectionPressResult::MoveStarted);
    MoveSelectionStep(c.page, c.sel, 1, 1, 2, 1, 1);
    // The selection is moved one cell right and released. The marked cells stay where they were
    // and a copy lands at (2, 1), (3, 1) and (2, 2).
    SelectionRelease(c.page, c.sel, 2, 1, 1);
    for (Cell& v : c.page.Cells()) v = v > 0 ? 1 : 0;  // as the next tool button normalises the page
    EXPECT_EQ(ArtFromGrid(c.page), (Art{"#...", ".###", ".##."}));
}

TEST(SelectionKeys, NothingWithoutASelectionOrWithTheTextToolOn) {
    Canvas c;
    const DotGrid before = c.page;
    // With the text tool on, Delete is left to the text and does nothing here.
    EXPECT_FALSE(c.Down(kKeyDelete, 0, true));
    EXPECT_FALSE(c.Down(kKeyA, 0));
    c.sel.SelectToolOn = false;
    EXPECT_FALSE(c.Down(kKeyDelete, 0));
    EXPECT_FALSE(c.Down(kCtrlKeyCode, kCtrlModifier));
    EXPECT_EQ(c.page, before);
    // None of these presses acted, so no latch is left set.
    EXPECT_FALSE(c.sel.KeyLatch);
}

TEST(SelectionKeys, CutCommandLatchesTheKeyThatRanIt) {
    Canvas c;
    // Running the cut as a command sets the same latch that a key sets.
    ASSERT_TRUE(CutSelection(c.page, c.sel, c.clip));
    c.page.At(1, 1) = 1;
    EXPECT_FALSE(c.Down(kCtrlKeyCode, kCtrlModifier));  // Ctrl+X: the Ctrl does not act as well
    EXPECT_EQ(c.page.At(1, 1), 1);
    SelectionKeyUp(c.sel);
    // Once the key has gone up, Ctrl marks again, and the dot drawn at (1, 1) becomes 5.
    EXPECT_TRUE(c.Down(kCtrlKeyCode, kCtrlModifier));
    EXPECT_EQ(c.page.At(1, 1), 5);
}

}  // namespace
}  // namespace dw
