/*
 * Tests the selection commands on a 12 by 9 page: cut, copy and paste, the Delete key, Ctrl
 * marking, flips, turns and resize mode. Select builds a selection directly by writing a block
 * onto the page and setting the origin and dots as a band would. Each command is then driven
 * through its button, menu action or key on Picture2. The tests check the page dots, the
 * clipboard, the undo count and which buttons are enabled.
 */
#include "tools/ui/SelectionCommands.h"

#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/MainWindowFixture.h"

namespace dw::test {
namespace {

class SelectionCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open();
        NewPage(12, 9);
    }
    // A selection of the block at (x, y) as a band would lift it.
    void Select(int x, int y, const std::vector<std::string>& art) {
        if (!S().selection.SelectToolOn) window->Button("Command8")->click();
        const DotGrid block = GridFromArt(art);
        for (int i = 0; i < block.Width(); ++i) {
            for (int j = 0; j < block.Height(); ++j) S().page.PageDots.At(x + i, y + j) = block.At(i, j);
        }
        S().selection.SelOriginX = x;
        S().selection.SelOriginY = y;
        S().selection.SelectionDots = block;
    }
    // Counts every cell above zero, so marks with higher values count as dots too.
    int Dots() {
        int n = 0;
        for (Cell c : S().page.PageDots.Cells()) n += c > 0;
        return n;
    }
};

TEST_F(SelectionCommandsTest, CutThenPasteLandsAtTheFirstCellInView) {
    Select(4, 3, {"##", "#."});
    // Paste stays disabled until something has been cut or copied.
    EXPECT_FALSE(window->Button("PasteButton")->isEnabled());
    window->Button("CutButton")->click();
    EXPECT_EQ(Dots(), 0);
    EXPECT_TRUE(window->Button("PasteButton")->isEnabled());
    window->Button("PasteButton")->click();
    // The pasted block keeps its shape and sits with its origin at (0,0), the first cell of the
    // unscrolled view.
    EXPECT_EQ(S().page.PageDots.At(0, 0), 1);
    EXPECT_EQ(S().page.PageDots.At(1, 0), 1);
    EXPECT_EQ(S().page.PageDots.At(0, 1), 1);
    EXPECT_EQ(Dots(), 3);
    EXPECT_EQ(S().selection.SelOriginX, 0);
    EXPECT_TRUE(window->Picture2->SelectBox.visible);
}

TEST_F(SelectionCommandsTest, PastingTwiceCancelsOut) {
    Select(4, 3, {"##", "#."});
    window->Button("CopyButton")->click();
    // The snapshot is taken after the copy, so the block at (4,3) must survive both pastes, and
    // nothing pasted may remain.
    const DotGrid before = S().page.PageDots;
    window->Button("PasteButton")->click();
    window->Button("PasteButton")->click();
    EXPECT_EQ(S().page.PageDots, before);
}

TEST_F(SelectionCommandsTest, TheMenuPasteIsOneUndoStep) {
    Select(4, 3, {"##"});
    window->Action("MenuCopy")->trigger();
    const int count = S().page.undo.UndoCount;
    const DotGrid before = S().page.PageDots;
    window->Action("MenuPaste")->trigger();
    // The menu paste must add exactly one undo step, so the single Undo that follows restores the
    // whole page.
    EXPECT_EQ(S().page.undo.UndoCount, count + 1);
    window->Action("Undo")->trigger();
    EXPECT_EQ(S().page.PageDots, before);
}

TEST_F(SelectionCommandsTest, HoldingDeleteClearsOnceAndShiftDeleteCuts) {
    Select(2, 2, {"##", "##"});
    QTest::keyPress(window->Picture2, Qt::Key_Delete);
    EXPECT_EQ(Dots(), 0);
    // The key is still down: drawing again and another key-down (auto-repeat) does nothing.
    S().page.PageDots.At(2, 2) = 1;
    // A second key-down without a release counts as auto-repeat and leaves the redrawn dot in
    // place.
    QTest::keyPress(window->Picture2, Qt::Key_Delete);
    EXPECT_EQ(S().page.PageDots.At(2, 2), 1);
    QTest::keyRelease(window->Picture2, Qt::Key_Delete);
    Select(2, 2, {"#.", ".#"});
    // Shift+Delete cuts rather than clears, so the clipboard holds the selection's two diagonal
    // dots and Paste becomes enabled.
    QTest::keyPress(window->Picture2, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyRelease(window->Picture2, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Dots(), 0);
    EXPECT_EQ(S().clipboard.ClipboardDots, GridFromArt({"#.", ".#"}));
    EXPECT_TRUE(window->Button("PasteButton")->isEnabled());
}

TEST_F(SelectionCommandsTest, KeysOutsideTheKeyTableLeaveTheSelectionAlone) {
    // "." once shared Delete's low byte, and ">" (Shift+".") cut the selection.
    Select(2, 2, {"##", "##"});
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Period, Qt::NoModifier}, {Qt::Key_Greater, Qt::ShiftModifier}, {Qt::Key_F5, Qt::NoModifier}}) {
        QTest::keyPress(window->Picture2, key, modifiers);
        QTest::keyRelease(window->Picture2, key, modifiers);
    }
    // All four dots remain and Paste is still disabled, so none of these keys cut or cleared
    // anything.
    EXPECT_EQ(Dots(), 4);
    EXPECT_FALSE(window->Button("PasteButton")->isEnabled());
}

TEST_F(SelectionCommandsTest, CtrlMarksTheSelectedDots) {
    Select(2, 2, {"#.", ".#"});
    S().page.PageDots.At(8, 8) = 1;
    // The set cells of the selection, (2,2) and (3,3), change to 5. The empty cell (3,2) inside
    // the box keeps 0, and the dot at (8,8) outside the box keeps 1.
    QTest::keyPress(window->Picture2, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(S().page.PageDots.At(2, 2), 5);
    EXPECT_EQ(S().page.PageDots.At(3, 3), 5);
    EXPECT_EQ(S().page.PageDots.At(3, 2), 0);
    EXPECT_EQ(S().page.PageDots.At(8, 8), 1);
}

TEST_F(SelectionCommandsTest, TransformsTakeOneSnapshotEach) {
    Select(2, 2, {"##.", "..."});
    // The box is 3 by 2, so the vertical flip moves the row-2 dots to row 3.
    window->Button("Command15")->click();  // flip vertical
    EXPECT_EQ(S().page.PageDots.At(2, 3), 1);
    EXPECT_EQ(S().page.PageDots.At(2, 2), 0);
    // The horizontal mirror maps x to 2 + (2 + 3 - 1 - x): (2,3) goes to (4,3) and (3,3) stays in
    // place.
    window->Action("hMirrorMenu")->trigger();
    EXPECT_EQ(S().page.PageDots.At(4, 3), 1);
    EXPECT_EQ(S().page.PageDots.At(2, 3), 0);
    // Inverting toggles every cell in the box, so (4,3) becomes 0 and the empty (2,2) becomes 1.
    window->Button("Command14")->click();  // invert
    EXPECT_EQ(S().page.PageDots.At(4, 3), 0);
    EXPECT_EQ(S().page.PageDots.At(2, 2), 1);
    // Three transforms give three undo steps, and one Undo reverts only the invert.
    EXPECT_EQ(S().page.undo.UndoCount, 3);
    window->Action("Undo")->trigger();
    EXPECT_EQ(S().page.PageDots.At(4, 3), 1);
}

TEST_F(SelectionCommandsTest, WithoutASelectionTheTurnsWorkOnTheWholePage) {
    // No selection exists here, because Select is never called and SetUp leaves the select tool
    // off.
    NewPage(4, 4);
    S().page.PageDots.At(0, 0) = 1;
    // On a 4 by 4 page, the dot in the corner (0,0) goes to (3,0).
    window->Action("RotR")->trigger();
    EXPECT_EQ(S().page.PageDots.At(3, 0), 1);
    // Command12 brings the dot back to (0,0).
    window->Button("Command12")->click();
    EXPECT_EQ(S().page.PageDots.At(0, 0), 1);
}

TEST_F(SelectionCommandsTest, ResizeModeShowsTheHandleOnlyWithASelection) {
    window->Button("ResizeButton")->click();  // disabled while the select tool is off
    // Without the select tool on and a selection, the menu item leaves resize mode off.
    window->Action("MenuResize")->trigger();
    EXPECT_FALSE(S().selection.ResizeSelectionMode);
    Select(2, 2, {"##", "##"});
    window->Action("MenuResize")->trigger();
    EXPECT_TRUE(S().selection.ResizeSelectionMode);
    EXPECT_TRUE(window->Picture2->Handle.visible);
    // The button toggles resize mode back off and hides the handle.
    window->Button("ResizeButton")->click();
    EXPECT_FALSE(S().selection.ResizeSelectionMode);
    EXPECT_FALSE(window->Picture2->Handle.visible);
}

}  // namespace
}  // namespace dw::test
