#include "tools/core/ToolGeometry.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tools/core/DotPrimitives.h"

namespace dw {
namespace {

// The snapped centre pixel of column or row c.
double Centre(int c) { return 6 * c + 3; }

TEST(SnapPointer, ZoomOneGivesTheCellCentre) {
    EXPECT_EQ(SnapPointer(0, 1), 3);
    EXPECT_EQ(SnapPointer(5.9, 1), 3);
    EXPECT_EQ(SnapPointer(6, 1), 9);
    EXPECT_EQ(SnapPointer(-0.5, 1), -3);
}

TEST(SnapPointer, ZoomTwoStaysInsideTheSameCell) {
    EXPECT_EQ(SnapPointer(0, 2), 1);
    EXPECT_EQ(SnapPointer(6, 2), 4);
    EXPECT_EQ(SnapPointer(11.9, 2), 4);
    EXPECT_EQ(SnapPointer(12, 2), 7);
    EXPECT_EQ(SnapPointer(-1, 2), -2);
    // Canvas pixel 25 at zoom 2 is in cell 2 (12 canvas pixels a cell).
    DotGrid page(10, 10);
    auto cell = PointerCell(SnapPointer(25, 2), SnapPointer(23.9, 2), page);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->x, 2);
    EXPECT_EQ(cell->y, 1);
}

TEST(PointerCell, ClampsToTheLastColumnAndRow) {
    DotGrid page(10, 8);
    auto cell = PointerCell(Centre(1), Centre(2), page);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->x, 1);
    EXPECT_EQ(cell->y, 2);
    cell = PointerCell(Centre(40), Centre(30), page);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->x, 9);
    EXPECT_EQ(cell->y, 7);
}

TEST(PointerCell, LeftOfOrAboveTheCanvasKeepsTheOldCell) {
    DotGrid page(10, 8);
    EXPECT_FALSE(PointerCell(-2, Centre(3), page).has_value());
    EXPECT_FALSE(PointerCell(Centre(3), -3, page).has_value());
}

// Line and box tests press at cell (10, 10), snapped (63, 63).
ConstrainedEnd Line(int dxCells, int dyCells) {
    const int cx = 10 + dxCells, cy = 10 + dyCells;
    return ConstrainLine(Centre(10), Centre(10), Centre(cx), Centre(cy), {cx, cy});
}

TEST(ConstrainLine, NearDiagonalDragsGiveFortyFiveDegrees) {
    // 5 right, 3 down: the horizontal offset sets the length.
    ConstrainedEnd e = Line(5, 3);
    EXPECT_EQ(e.cellX, 15);
    EXPECT_EQ(e.cellY, 15);
    EXPECT_EQ(e.snappedX, Centre(15));
    EXPECT_EQ(e.snappedY, Centre(15));
    // 3 left, 5 down and 5 left, 4 up: the vertical offset sets the length.
    e = Line(-3, 5);
    EXPECT_EQ(e.cellX, 5);
    EXPECT_EQ(e.cellY, 15);
    e = Line(-5, -4);
    EXPECT_EQ(e.cellX, 6);
    EXPECT_EQ(e.cellY, 6);
    // 4 right, 5 up: the horizontal offset again.
    e = Line(4, -5);
    EXPECT_EQ(e.cellX, 14);
    EXPECT_EQ(e.cellY, 6);
}

TEST(ConstrainLine, OtherDragsGoStraightAcrossOrDown) {
    ConstrainedEnd e = Line(5, 2);  // horizontal
    EXPECT_EQ(e.cellX, 15);
    EXPECT_EQ(e.cellY, 10);
    EXPECT_EQ(e.snappedY, Centre(10));
    e = Line(2, -5);  // vertical
    EXPECT_EQ(e.cellX, 10);
    EXPECT_EQ(e.cellY, 5);
    EXPECT_EQ(e.snappedX, Centre(10));
    e = Line(0, 0);  // no offset counts as horizontal
    EXPECT_EQ(e.cellX, 10);
    EXPECT_EQ(e.cellY, 10);
    e = Line(0, 1);  // a zero offset is never diagonal
    EXPECT_EQ(e.cellX, 10);
    EXPECT_EQ(e.cellY, 11);
}

TEST(ConstrainBox, CornerLiesOnTheDownRightDiagonalAtTheShorterOffset) {
    DotGrid page(40, 40);
    // 4 right, 2 up: the corner goes 2 left and 2 up.
    ConstrainedEnd e = ConstrainBox(Centre(10), Centre(10), Centre(14), Centre(8), {14, 8}, page);
    EXPECT_EQ(e.cellX, 8);
    EXPECT_EQ(e.cellY, 8);
    EXPECT_EQ(e.snappedX, Centre(8));
    // 1 right, 3 down: the corner goes 1 right and 1 down.
    e = ConstrainBox(Centre(10), Centre(10), Centre(11), Centre(13), {11, 13}, page);
    EXPECT_EQ(e.cellX, 11);
    EXPECT_EQ(e.cellY, 11);
    // Equal offsets stay.
    e = ConstrainBox(Centre(10), Centre(10), Centre(7), Centre(13), {7, 13}, page);
    EXPECT_EQ(e.cellX, 7);
    EXPECT_EQ(e.cellY, 13);
}

TEST(ConstrainBox, CornerIsKeptOnThePageSoTheBoxIsDrawnWhole) {
    DotGrid page(20, 20);
    // Press (1, 5), drag 5 right and 3 up: the corner would be 3 left of the press.
    ConstrainedEnd e = ConstrainBox(Centre(1), Centre(5), Centre(6), Centre(2), {6, 2}, page);
    EXPECT_EQ(e.cellX, 0);
    EXPECT_EQ(e.cellY, 2);
    EXPECT_EQ(e.snappedX, Centre(0));
    // Press (18, 10), drag 10 left and 5 down: the corner would be 5 right of the press.
    e = ConstrainBox(Centre(18), Centre(10), Centre(8), Centre(15), {8, 15}, page);
    EXPECT_EQ(e.cellX, 19);
    EXPECT_EQ(e.cellY, 15);
    ToolPoints box{18, 10, e.cellX, e.cellY};
    EXPECT_EQ(DrawDotBox(page, box, 1), DrawStatus::Done);
    EXPECT_EQ(page.At(19, 15), 1);
}

TEST(Circle, RadiusFromColumnsAndAspectFromThePointer) {
    EXPECT_EQ(CircleRadiusCells(5, 2), 3);
    EXPECT_EQ(CircleRadiusCells(5, 5), 0);  // straight below the centre
    EXPECT_EQ(CircleBandRadius(33, 15), 18);
    EXPECT_FLOAT_EQ(CircleAspectFrom(30, 60, 0), 0.5f);
    EXPECT_FLOAT_EQ(CircleAspectFrom(90, 45, 0), 2.0f);
    for (int modifiers : {1, 2, 4, 7}) EXPECT_EQ(CircleAspectFrom(30, 60, modifiers), 1.0f) << modifiers;
}

TEST(Circle, EllipseRadiiKeepTheLargerOneOnTheUnshrunkAxis) {
    EllipseAxes a = EllipseRadii(4, 0.5);
    EXPECT_EQ(a.rx, 4);
    EXPECT_EQ(a.ry, 2);
    a = EllipseRadii(4, 2);
    EXPECT_EQ(a.rx, 2);
    EXPECT_EQ(a.ry, 4);
}

TEST(FreehandDecide, SetsWithTheLeftButtonAndErasesWithTheRight) {
    EXPECT_EQ(FreehandDecide(0, 1, true), FreehandAction::Set);
    EXPECT_EQ(FreehandDecide(4, 1, true), FreehandAction::Set);   // a mark becomes a dot
    EXPECT_EQ(FreehandDecide(1, 1, true), FreehandAction::None);  // passed over, joined across
    EXPECT_EQ(FreehandDecide(1, 2, true), FreehandAction::Erase);
    EXPECT_EQ(FreehandDecide(5, 2, true), FreehandAction::Erase);
    EXPECT_EQ(FreehandDecide(0, 2, true), FreehandAction::None);
    EXPECT_EQ(FreehandDecide(0, 1, false), FreehandAction::None);  // same cell again
    EXPECT_EQ(FreehandDecide(0, 3, true), FreehandAction::None);   // two buttons held
}

// Runs the freehand steps of one left-button stroke over the given cells, the
// first a press, the rest moves.
void FreehandStroke(DotGrid& page, const std::vector<CellPos>& cells) {
    CellPos prev{-1, -1};
    bool press = true;
    for (const CellPos c : cells) {
        const bool isNew = c.x != prev.x || c.y != prev.y;
        if (FreehandDecide(page.At(c.x, c.y), 1, isNew) == FreehandAction::Set) {
            page.At(c.x, c.y) = 1;
            if (!press) {
                const ToolPoints join{double(prev.x), double(prev.y), double(c.x), double(c.y)};
                DrawDotLine(page, join, 1);
            }
            prev = c;
        }
        press = false;
    }
}

TEST(FreehandDecide, AStrokeAcrossADotJoinsTheCellsOnEitherSide) {
    DotGrid page = test::GridFromArt({"......", "...#..", "......"});
    FreehandStroke(page, {{1, 1}, {3, 1}, {5, 2}});
    EXPECT_EQ(test::ArtFromGrid(page), (std::vector<std::string>{"......", ".####.", ".....#"}));
}

}  // namespace
}  // namespace dw
