#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestSupport.h"
#include "tools/core/Selection.h"
#include "tools/core/ToolGeometry.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;

double Px(int cell) { return 6.0 * cell + 3; }  // the snapped pointer of a cell

// A band from one cell to another with the left button, as the canvas runs it.
void Band(DotGrid& page, SelectionState& sel, int fromX, int fromY, int toX, int toY, int zoom = 1) {
    ASSERT_EQ(SelectionPress(sel, zoom, Px(fromX), Px(fromY), fromX, fromY),
              SelectionPressResult::BandStarted);
    RubberBandStep(sel, toX, toY, zoom);
    ASSERT_EQ(SelectionRelease(page, sel, toX, toY, zoom), SelectionReleaseResult::Lifted);
}

// A drag of the selection through the given pointer cells: press on the first,
// one move step per cell after it, release on the last.
void Drag(DotGrid& page, SelectionState& sel, const std::vector<std::pair<int, int>>& cells) {
    auto [px, py] = cells.front();
    ASSERT_EQ(SelectionPress(sel, 1, Px(px), Px(py), px, py), SelectionPressResult::MoveStarted);
    int prevX = px, prevY = py;
    for (size_t k = 1; k < cells.size(); ++k) {
        auto [x, y] = cells[k];
        ASSERT_TRUE(MoveSelectionStep(page, sel, prevX, prevY, x, y, 1));
        prevX = x;
        prevY = y;
    }
    ASSERT_EQ(SelectionRelease(page, sel, prevX, prevY, 1), SelectionReleaseResult::Dropped);
}

const std::vector<std::string> kPage = {
    "........", ".##.....", ".#.#....", "..##....", "........", "........",
};

SelectionState ToolOn() {
    SelectionState sel;
    SelectToolSwitched(sel, true);
    return sel;
}

TEST(SelectionBand, AnyDirectionSelectsTheSameCells) {
    DotGrid page = GridFromArt(kPage);
    SelectionState downRight = ToolOn();
    Band(page, downRight, 1, 1, 3, 3);
    SelectionState upLeft = ToolOn();
    Band(page, upLeft, 3, 3, 1, 1);
    SelectionState upRight = ToolOn();
    Band(page, upRight, 1, 3, 3, 1);

    const std::vector<std::string> lifted = {"##.", "#.#", ".##"};
    for (const SelectionState* sel : {&downRight, &upLeft, &upRight}) {
        EXPECT_EQ(ArtFromGrid(sel->SelectionDots), lifted);
        EXPECT_EQ(sel->SelOriginX, 1);
        EXPECT_EQ(sel->SelOriginY, 1);
        EXPECT_EQ(sel->SelCornerX, 3);
        EXPECT_EQ(sel->SelCornerY, 3);
        EXPECT_EQ(sel->SelectBox, (SelectionRect{6, 6, 18, 18}));  // around the cells
    }
    EXPECT_EQ(ArtFromGrid(page), kPage);  // lifting leaves the page as it was
}

TEST(SelectionBand, ReleaseOnThePressCellSelectsOneCell) {
    DotGrid page = GridFromArt(kPage);
    SelectionState sel = ToolOn();
    Band(page, sel, 2, 1, 2, 1);
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), std::vector<std::string>{"#"});
    EXPECT_EQ(sel.SelectBox, (SelectionRect{12, 6, 6, 6}));
    EXPECT_EQ(SelectionPress(sel, 1, Px(2), Px(1), 2, 1), SelectionPressResult::MoveStarted);
}

TEST(SelectionBand, BoxSpansAnchorAndPointerAfterDraggingBackPastTheAnchor) {
    SelectionState sel = ToolOn();
    SelectionPress(sel, 2, Px(5), Px(5), 5, 5);
    EXPECT_EQ(sel.SelectBox, (SelectionRect{60, 60, 12, 12}));
    RubberBandStep(sel, 2, 5, 2);
    EXPECT_EQ(sel.SelectBox, (SelectionRect{24, 60, 48, 12}));
    RubberBandStep(sel, 7, 6, 2);
    EXPECT_EQ(sel.SelectBox, (SelectionRect{60, 60, 36, 24}));
}

TEST(SelectionBand, ShiftSquaresTheBandTakingTheSignOfTheOtherAxis) {
    SelectionState sel = ToolOn();
    SelectionPress(sel, 1, 63, 63, 10, 10);
    double x = 63 + 30, y = 63 - 12;
    EXPECT_TRUE(ShiftSquareBand(sel, 1, 1, x, y));
    EXPECT_EQ(x, 63 - 12);
    EXPECT_EQ(y, 63 - 12);
    x = 63 + 30;
    EXPECT_FALSE(ShiftSquareBand(sel, 1, 3, x, y));  // Shift with Ctrl is not a square
    EXPECT_FALSE(ShiftSquareBand(sel, 0, 1, x, y));  // no button
}

TEST(SelectionMove, AwayAndBackRestoresThePage) {
    DotGrid page = GridFromArt(kPage);
    SelectionState sel = ToolOn();
    Band(page, sel, 1, 1, 2, 2);
    // Over the dots of the right half and back onto its own place.
    Drag(page, sel, {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {3, 2}, {2, 2}});
    EXPECT_EQ(ArtFromGrid(page), kPage);
    EXPECT_EQ(sel.SelOriginX, 1);
    EXPECT_TRUE(sel.SelectToolOn);
    EXPECT_FALSE(sel.MovingSelection);
}

TEST(SelectionMove, DropIsAnOrWithTheDotsUnderIt) {
    DotGrid page = GridFromArt({
        "##....",
        "#.....",
        "...#..",
        "..##..",
    });
    SelectionState sel = ToolOn();
    Band(page, sel, 0, 0, 1, 1);
    Drag(page, sel, {{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(ArtFromGrid(page), (std::vector<std::string>{
                                     "......",
                                     "......",
                                     "..##..",
                                     "..##..",
                                 }));
    EXPECT_EQ(sel.SelOriginX, 2);
    EXPECT_EQ(sel.SelOriginY, 2);
    EXPECT_TRUE(sel.SelectBoxRed);
}

TEST(SelectionMove, BeyondTheEdgeKeepsTheCellsInTheSelection) {
    DotGrid page = GridFromArt({"##..", "...."});
    SelectionState sel = ToolOn();
    Band(page, sel, 0, 0, 1, 0);
    Drag(page, sel, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(ArtFromGrid(page), (std::vector<std::string>{"...#", "...."}));
    EXPECT_EQ(sel.SelOriginX, 3);
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), std::vector<std::string>{"##"});
    Drag(page, sel, {{3, 0}, {2, 0}, {1, 0}});
    EXPECT_EQ(ArtFromGrid(page), (std::vector<std::string>{".##.", "...."}));
}

// At zoom 2 the snapped pointer moves by half cells (either half of a cell
// snaps to its own pixel), the selection by whole cells: after any number of
// drags, pressed and released on either half of a cell, the outline stays
// round the cells it shows and a press on any of them finds it.
TEST(SelectionMove, AtZoomTwoTheBoxStaysRoundTheCellsItMoves) {
    DotGrid page(30, 30);
    SelectionState sel = ToolOn();
    Band(page, sel, 2, 2, 4, 4, 2);
    // Press cell and release cell of each drag, each pressed on the other
    // half of its cell from the drag before.
    const int drags[][4] = {{3, 3, 6, 4}, {7, 5, 8, 9}, {8, 9, 3, 2}, {2, 1, 2, 1}, {3, 2, 12, 11}};
    int half = 0;
    for (const auto& d : drags) {
        SCOPED_TRACE(testing::Message() << "drag from cell " << d[0] << "," << d[1]);
        const double pressX = SnapPointer(12.0 * d[0] + half, 2), pressY = SnapPointer(12.0 * d[1] + 6, 2);
        ASSERT_EQ(SelectionPress(sel, 2, pressX, pressY, d[0], d[1]), SelectionPressResult::MoveStarted);
        ASSERT_TRUE(MoveSelectionStep(page, sel, d[0], d[1], d[2], d[3], 2));
        EXPECT_EQ(sel.SelectBox, SelectionBoxRect(d[2] - sel.GrabOffsetCellX, d[3] - sel.GrabOffsetCellY, 2, 2, 2));
        ASSERT_EQ(SelectionRelease(page, sel, d[2], d[3], 2), SelectionReleaseResult::Dropped);
        EXPECT_EQ(sel.SelectBox, SelectionBoxRect(sel, 2));
        half = 6 - half;
    }
}

// A change of zoom scales the outline, which is kept in canvas pixels: it
// stays round the same cells, and a press on either half of each of them at
// the new zoom finds the selection, a press on the cells around it does not.
TEST(SelectionZoom, TheBoxStaysRoundItsCellsAndAPressFindsItThere) {
    for (const auto& [from, to] : {std::pair{1, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << from << " to " << to);
        DotGrid page(20, 20);
        SelectionState sel = ToolOn();
        Band(page, sel, 3, 2, 6, 4, from);
        SelectBoxZoomed(sel, from, to);
        EXPECT_EQ(sel.SelectBox, SelectionBoxRect(sel, to));
        const double cell = 6.0 * to;
        for (int x = 2; x <= 7; ++x) {
            for (int y = 1; y <= 5; ++y) {
                const bool inside = x >= 3 && x <= 6 && y >= 2 && y <= 4;
                for (double part : {0.0, cell - 1}) {
                    EXPECT_EQ(PointInSelectBox(sel.SelectBox, to, SnapPointer(cell * x + part, to),
                                               SnapPointer(cell * y + part, to)),
                              inside)
                        << "cell " << x << "," << y;
                }
            }
        }
    }
}

TEST(SelectionResizeMode, ReleaseLeftOfTheOriginKeepsDotsOutsideTheBlock) {
    DotGrid page = GridFromArt({
        "#.....",
        "..##..",
        "..##..",
        "......",
    });
    SelectionState sel = ToolOn();
    Band(page, sel, 2, 1, 3, 2);
    ASSERT_TRUE(ToggleResizeMode(sel));
    EXPECT_EQ(SelectionPress(sel, 1, Px(0), Px(0), 0, 0), SelectionPressResult::PassedOn);
    EXPECT_TRUE(HandleDragStep(sel, 1, 0, 0, 1));
    EXPECT_EQ(sel.SelectBox, SelectionBoxRect(2, 1, 0, 0, 1));
    ASSERT_TRUE(ReleaseWillResize(sel));
    EXPECT_EQ(SelectionRelease(page, sel, 0, 0, 1), SelectionReleaseResult::Resized);
    EXPECT_EQ(sel.SelOriginX, 2);
    EXPECT_EQ(sel.SelOriginY, 1);
    EXPECT_EQ(ArtFromGrid(page), (std::vector<std::string>{
                                     "#.....",
                                     "..#...",
                                     "......",
                                     "......",
                                 }));
    EXPECT_FALSE(sel.ResizeSelectionMode);
}

TEST(SelectionResizeMode, PressInsideTheBoxDoesNotStartAMove) {
    DotGrid page = GridFromArt(kPage);
    SelectionState sel = ToolOn();
    Band(page, sel, 1, 1, 3, 3);
    ToggleResizeMode(sel);
    EXPECT_EQ(SelectionPress(sel, 1, Px(2), Px(2), 2, 2), SelectionPressResult::PassedOn);
    EXPECT_TRUE(sel.SelectToolOn);
    EXPECT_FALSE(sel.MovingSelection);
}

TEST(SelectionResizeMode, NeedsTheToolAndEndsWhenTheToolGoesOff) {
    SelectionState sel;
    EXPECT_FALSE(ToggleResizeMode(sel));
    EXPECT_FALSE(sel.ResizeSelectionMode);
    SelectToolSwitched(sel, true);
    ASSERT_TRUE(ToggleResizeMode(sel));
    SelectToolSwitched(sel, false);
    EXPECT_FALSE(sel.ResizeSelectionMode);
    EXPECT_FALSE(sel.SelectBoxVisible);
}

TEST(SelectionTool, SwitchingOffAndOnKeepsTheLastSelectionButNoBoxToGrab) {
    DotGrid page = GridFromArt(kPage);
    SelectionState sel = ToolOn();
    Band(page, sel, 1, 1, 3, 3);
    SelectToolSwitched(sel, false);
    SelectToolSwitched(sel, true);
    EXPECT_EQ(sel.SelectionDots.Width(), 3);
    EXPECT_EQ(SelectionPress(sel, 1, Px(2), Px(2), 2, 2), SelectionPressResult::BandStarted);
}

TEST(SelectBox, PressTestIsStrictAndScaledByTheZoom) {
    const SelectionRect box = SelectionBoxRect(1, 1, 2, 2, 2);  // unzoomed 6..24
    EXPECT_EQ(box, (SelectionRect{12, 12, 36, 36}));
    EXPECT_TRUE(PointInSelectBox(box, 2, 10, 10));
    EXPECT_TRUE(PointInSelectBox(box, 2, 23, 23));
    EXPECT_FALSE(PointInSelectBox(box, 2, 6, 10));
    EXPECT_FALSE(PointInSelectBox(box, 2, 24, 10));
    EXPECT_FALSE(PointInSelectBox(SelectionRect{12, 12, 0, 36}, 2, 6, 10));
    EXPECT_TRUE(PointOnResizeHandle(box, 2, 22, 22));  // canvas 43..52 around the corner at 48
    EXPECT_FALSE(PointOnResizeHandle(box, 2, 10, 10));
}

}  // namespace
}  // namespace dw
