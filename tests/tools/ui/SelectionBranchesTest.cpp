// The select tool on the canvas: bands, moves, drops and the handle drag.
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/MainWindowFixture.h"
#include "documents/core/DrawingFile.h"
#include "ground/core/FileIo.h"
#include "tools/ui/CanvasMouse.h"
#include "tools/ui/SelectionCommands.h"

namespace dw::test {
namespace {

// Every test starts on an empty 12 by 8 page with the select tool on, because Command8 toggles
// that tool. Clicking it twice therefore drops the current selection and leaves the tool on for
// the next drag.
class SelectionBranchesTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open();
        NewPage(12, 8);
        window->Button("Command8")->click();
    }
    CanvasMouse& M() { return window->Mouse(); }
    // Gives the canvas point three units into a six-unit cell, scaled by the zoom. For example,
    // cell 2 at zoom 1 is (12 + 3) * 1 = 15.
    double Px(int cell) { return (6 * cell + 3) * S().view.Zoom; }
    // Hovers over the first cell with no button held, then presses there. It moves through every
    // further cell with the same button held and releases on the last cell. cells must not be
    // empty. Button 1 is the left button; the tests pass 2 for the right button and 4 for the
    // middle one.
    void Drag(std::vector<std::pair<int, int>> cells, int button = 1) {
        M().Picture2_MouseMove(0, 0, Px(cells[0].first), Px(cells[0].second));
        M().Picture2_MouseDown(button, 0, Px(cells[0].first), Px(cells[0].second));
        for (size_t k = 1; k < cells.size(); ++k) M().Picture2_MouseMove(button, 0, Px(cells[k].first), Px(cells[k].second));
        M().Picture2_MouseUp(button, 0, Px(cells.back().first), Px(cells.back().second));
    }
    // Replaces the whole page with the drawn art; Art reads the page back in the same form.
    void Draw(const std::vector<std::string>& art) { S().page.PageDots = GridFromArt(art); }
    std::vector<std::string> Art() { return ArtFromGrid(S().page.PageDots); }
};

// Three dots at (2,1), (3,1) and (2,2), which the tests lift with a band from (2,1) to (3,2).
const std::vector<std::string> kPicture = {
    "............",
    "..##........",
    "..#.........",
    "............",
    "............",
    "............",
    "............",
    "............",
};

TEST_F(SelectionBranchesTest, ABandUpAndLeftSelectsTheSameCellsAsDownAndRight) {
    Draw(kPicture);
    // The press lands on the empty cell (1,1), so it starts a band rather than a move. The band
    // ends at (3,3), giving a 3 by 3 box with its origin at 1.
    Drag({{1, 1}, {2, 2}, {3, 3}});
    const DotGrid downRight = S().selection.SelectionDots;
    EXPECT_EQ(S().selection.SelOriginX, 1);
    EXPECT_EQ(downRight, GridFromArt({".##", ".#.", "..."}));
    // A press inside the box would move it: start afresh.
    window->Button("Command8")->click();
    // The second click turns the tool back on with no box, so the reversed band below starts
    // fresh.
    window->Button("Command8")->click();
    Drag({{3, 3}, {2, 2}, {1, 1}});
    EXPECT_EQ(S().selection.SelectionDots, downRight);
    EXPECT_EQ(S().selection.SelOriginX, 1);
    EXPECT_EQ(S().selection.SelOriginY, 1);
    EXPECT_TRUE(window->Picture2->SelectBox.visible);
    EXPECT_EQ(Art(), kPicture);  // lifting leaves the page as it was
    // Panels[3] holds some text once the band is made.
    EXPECT_EQ(window->Panels[3]->text().isEmpty(), false);
}

// The redrawn page adds dots at (11,3) and (6,5). The drag carries the box over the dot at (6,5)
// and back to its start. The page must then match what was drawn, so crossing cells leaves no
// mark, and the release ends the move.
TEST_F(SelectionBranchesTest, AMoveAwayAndBackRestoresThePage) {
    Draw(kPicture);
    Drag({{2, 1}, {3, 2}});
    Draw({"............", "..##........", "..#.........", "...........#", "............", "......#.....",
          "............", "............"});
    const auto before = Art();
    Drag({{2, 1}, {4, 3}, {6, 5}, {4, 3}, {2, 1}});
    EXPECT_EQ(Art(), before);
    EXPECT_TRUE(S().selection.SelectToolOn);
    EXPECT_FALSE(S().selection.MovingSelection);
}

TEST_F(SelectionBranchesTest, TheDropOrsIntoThePage) {
    Draw(kPicture);
    Drag({{2, 1}, {3, 2}});  // select the three dots
    // This dot is set after the band, so it is on the page but not in the selection.
    S().page.PageDots.At(7, 5) = 1;
    // The box moves by 4 and 4, from (2,1) to (6,5), carrying cells (6,5), (7,5) and (6,6). (7,5)
    // was already set, so after the drop it stays 1, and the old cells are cleared.
    Drag({{2, 1}, {4, 3}, {6, 5}});
    EXPECT_EQ(Art(), (std::vector<std::string>{"............", "............", "............", "............",
                                               "............", "......##....", "......#.....", "............"}));
    EXPECT_EQ(S().selection.SelOriginX, 6);
    EXPECT_EQ(S().selection.SelOriginY, 5);
    EXPECT_EQ(S().page.undo.UndoCount, 2);  // one snapshot per stroke
}

TEST_F(SelectionBranchesTest, TheHandleDragResizesAsItsOwnUndoStep) {
    Draw({"##..........", "##..........", "............", "............", "............", "............",
          "............", "............"});
    // Selects the 2 by 2 block at the corner. The handle drag below starts on the block's last
    // cell, (1,1).
    Drag({{0, 0}, {1, 1}});
    window->Action("MenuResize")->trigger();
    ASSERT_TRUE(S().selection.ResizeSelectionMode);
    const int undos = S().page.undo.UndoCount;
    // Dragging from (1,1) to (3,3) widens the selection from 2 to 4 cells and sets cell (3,3) on
    // the page. The release also leaves resize mode and hides the handle.
    Drag({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_FALSE(S().selection.ResizeSelectionMode);
    EXPECT_FALSE(window->Picture2->Handle.visible);
    EXPECT_EQ(S().selection.SelectionDots.Width(), 4);
    EXPECT_EQ(S().page.PageDots.At(3, 3), 1);
    EXPECT_EQ(S().page.undo.UndoCount, undos + 2);  // the stroke's and the resize's
}

TEST_F(SelectionBranchesTest, TheRightButtonErasesNothingWithTheSelectTool) {
    Draw(kPicture);
    // A right-button drag across the set cells (2,1) and (3,1) leaves both of them set.
    Drag({{2, 1}, {3, 1}, {2, 2}}, 2);
    EXPECT_EQ(S().page.PageDots.At(2, 1), 1);
    EXPECT_EQ(S().page.PageDots.At(3, 1), 1);
}

// Only the left button moves the selection: a right or middle drag that
// starts inside the box neither erases along its path nor drops a copy, and
// its release leaves the selection as it was.
TEST_F(SelectionBranchesTest, OnlyTheLeftButtonMovesTheSelection) {
    // The extra dots at (6,4), (8,4), (6,5) and (8,5) sit on the drag's path. An erase or a
    // dropped copy would show up in them.
    const std::vector<std::string> picture = {"............", "..##........", "..#.........", "............",
                                              "......#.#...", "......#.#...", "............", "............"};
    // 2 is the right button and 4 is the middle one. Each round redraws the page and makes a new
    // band, so the two buttons are checked the same way.
    for (const int button : {2, 4}) {
        Draw(picture);
        Drag({{2, 1}, {3, 2}});  // select the three dots
        const DotGrid selected = S().selection.SelectionDots;
        Drag({{2, 1}, {4, 3}, {6, 4}, {8, 5}}, button);
        EXPECT_EQ(Art(), picture) << "button " << button;
        EXPECT_EQ(S().selection.SelOriginX, 2);
        EXPECT_EQ(S().selection.SelOriginY, 1);
        EXPECT_EQ(S().selection.SelectionDots, selected);
        EXPECT_TRUE(S().selection.SelectToolOn);
        EXPECT_FALSE(S().selection.MovingSelection);
        // The left button still moves it afterwards.
        Drag({{2, 1}, {3, 1}, {4, 1}});
        // The move is 2 cells right, so the lifted dot at (2,2) lands at (4,2) and its old cell is
        // cleared.
        EXPECT_EQ(S().selection.SelOriginX, 4) << "button " << button;
        EXPECT_EQ(S().page.PageDots.At(4, 1), 1);
        EXPECT_EQ(S().page.PageDots.At(2, 2), 0);
        // Drops the box and turns the tool back on, so the next round's band does not start a
        // move.
        window->Button("Command8")->click();
        window->Button("Command8")->click();
    }
}

// After the page is replaced, the box holds the new page's cells: a drag
// moves what the page shows under it, never the old page's dots.
TEST_F(SelectionBranchesTest, ADragAfterThePageWasReplacedMovesTheNewPagesCells) {
    TempFolder folder;
    const std::vector<std::string> opened = {"............", "...#........", "............", "...........#",
                                             "............", "............", "............", "............"};
    // The file holds the opened page, with dots at (3,1) and (11,3).
    ASSERT_TRUE(WriteFileReplacing(folder.File("page.dwr"), *DrawingFileBytes(GridFromArt(opened), "2.5mm")));
    const struct {
        const char* how;
        std::function<void()> replace;
        std::vector<std::string> after;  // the page after the box is dragged 4 right and 4 down
    } cases[] = {
        {"File, New", [this] { window->Action("MenuNew")->trigger(); }, ArtFromGrid(DotGrid(12, 8))},
        {"opening a drawing file",
         [&] {
             prompts.files = {folder.File("page.dwr")};
             window->Action("MenuLoadBraille")->trigger();
         },
         {"............", "............", "............", "...........#", "............", ".......#....",
          "............", "............"}},
        {"an undo step after Delete",
         [this] {
             window->Button("DelButton")->click();
             window->Action("Undo")->trigger();
         },
         {"............", "............", "............", "............", "............", "......##....",
          "......#.....", "............"}},
    };
    for (const auto& c : cases) {
        Draw(kPicture);
        Drag({{2, 1}, {3, 2}});
        // The page is replaced while the band's box still exists. The next drag starts inside that
        // box.
        c.replace();
        ASSERT_TRUE(S().selection.SelectToolOn) << c.how;
        Drag({{2, 1}, {4, 3}, {6, 5}});
        EXPECT_EQ(Art(), c.after) << c.how;
        window->Button("Command8")->click();
        window->Button("Command8")->click();
    }
}

TEST_F(SelectionBranchesTest, SwitchingTheSelectToolOffEndsResizeMode) {
    Draw(kPicture);
    Drag({{2, 1}, {3, 2}});
    window->Action("MenuResize")->trigger();
    ASSERT_TRUE(S().selection.ResizeSelectionMode);
    window->Button("Command8")->click();
    EXPECT_FALSE(S().selection.ResizeSelectionMode);
    EXPECT_FALSE(window->Picture2->Handle.visible);
    EXPECT_FALSE(window->Picture2->SelectBox.visible);
}

}  // namespace
}  // namespace dw::test
