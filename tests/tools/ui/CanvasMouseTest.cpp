#include <gtest/gtest.h>

#include <QTest>

#include "app/ui/MainWindowFixture.h"
#include "tools/core/DotPrimitives.h"
#include "tools/ui/CanvasMouse.h"
#include "tools/ui/Fill.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolPalettes.h"

namespace dw::test {
namespace {

class CanvasMouseTest : public MainWindowTest {
  protected:
    void SetUp() override {
        Open();
        NewPage(12, 8);
    }
    CanvasMouse& M() { return window->Mouse(); }
    // The canvas pixel of a cell's centre.
    double Px(int cell) { return (6 * cell + 3) * S().view.Zoom; }
    void Move(int cx, int cy, int buttons = 0, int shift = 0) {
        M().Picture2_MouseMove(buttons, shift, Px(cx), Px(cy));
    }
    void Down(int cx, int cy, int button = 1, int shift = 0) {
        M().Picture2_MouseDown(button, shift, Px(cx), Px(cy));
    }
    void Up(int cx, int cy, int button = 1, int shift = 0) {
        M().Picture2_MouseUp(button, shift, Px(cx), Px(cy));
    }
    // A whole stroke: move onto the first cell, press, move through the
    // others with the button held, release on the last.
    void Drag(std::vector<std::pair<int, int>> cells, int button = 1, int shift = 0) {
        Move(cells[0].first, cells[0].second);
        Down(cells[0].first, cells[0].second, button, shift);
        for (size_t k = 1; k < cells.size(); ++k) Move(cells[k].first, cells[k].second, button, shift);
        Up(cells.back().first, cells.back().second, button, shift);
    }
    void Press(Tool tool) { window->Button(ToolButtonName(tool))->click(); }
    std::vector<std::string> Art() { return ArtFromGrid(S().page.PageDots); }
    int Undos() { return S().page.undo.UndoCount; }
};

TEST_F(CanvasMouseTest, ALineDragWithThePointerWritesTheLineAndTakesOneSnapshot) {
    ShowWindow();
    // The window's layout settles (the status bar on its rows, the tool
    // panel's bar) before the pointer is placed on the canvas.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    Press(Tool::Line);
    Canvas* canvas = window->Picture2;
    auto at = [&](int cx, int cy) { return QPoint(static_cast<int>(Px(cx)), static_cast<int>(Px(cy))); };
    QTest::mouseMove(canvas, at(1, 1));
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(1, 1));
    EXPECT_TRUE(canvas->IndicatorLine.visible);
    QTest::mouseMove(canvas, at(3, 2));
    QTest::mouseMove(canvas, at(6, 4));
    EXPECT_EQ(canvas->IndicatorLine.line, QLineF(9, 9, 39, 27));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(6, 4));
    EXPECT_EQ(Art(),
              (std::vector<std::string>{"............", ".##.........", "...##.......", ".....#......",
                                        "......#.....", "............", "............", "............"}));
    EXPECT_EQ(Undos(), 1);
    EXPECT_FALSE(canvas->IndicatorLine.visible);
    // The line's start stays the anchor after a left release.
    EXPECT_EQ(S().points.ToolStartX, 1);
    EXPECT_EQ(S().points.ToolStartY, 1);
    EXPECT_EQ(canvas->PageImage().pixel(static_cast<int>(Px(6)), static_cast<int>(Px(4))) & 0xffffff, 0u);
}

TEST_F(CanvasMouseTest, ShiftTurnsTheLineToFortyFiveDegreesOrStraight) {
    Press(Tool::Line);
    // 5 right and 3 down: a diagonal 5 down.
    Drag({{1, 1}, {6, 4}}, 1, 1);
    EXPECT_EQ(Art(),
              (std::vector<std::string>{"............", ".#..........", "..#.........", "...#........",
                                        "....#.......", ".....#......", "......#.....", "............"}));
    NewPage(12, 8);
    Drag({{1, 3}, {6, 5}}, 1, 1);   // 5 right and 2 down: horizontal
    Drag({{9, 6}, {11, 1}}, 1, 1);  // 2 right and 5 up: vertical
    EXPECT_EQ(Art(),
              (std::vector<std::string>{"............", ".........#..", ".........#..", ".######..#..",
                                        ".........#..", ".........#..", ".........#..", "............"}));
    // A press and release on one cell writes nothing; a right release drops the anchor.
    NewPage(12, 8);
    Drag({{4, 4}});
    Drag({{2, 2}, {5, 2}}, 2);
    EXPECT_EQ(Art(), ArtFromGrid(DotGrid(12, 8)));
    EXPECT_EQ(S().points.ToolStartX, -1);
}

TEST_F(CanvasMouseTest, TheReadoutShowsTheCellOfThePreviousMove) {
    Move(3, 4);
    EXPECT_EQ(window->Panels[0]->text(), "  X: 0  Y: 0");
    Move(7, 2);
    EXPECT_EQ(window->Panels[0]->text(), "  X: 3  Y: 4");
    // Beyond the right and bottom edges the cell stays on the last column and row;
    // left of the canvas it keeps the last cell reached.
    M().Picture2_MouseMove(1, 0, 500, 500);
    EXPECT_EQ(S().points.MouseCellX, 11);
    EXPECT_EQ(S().points.MouseCellY, 7);
    M().Picture2_MouseMove(1, 0, -20, 10);
    EXPECT_EQ(S().points.MouseCellX, 11);
    EXPECT_EQ(S().points.MouseCellY, 7);
}

TEST_F(CanvasMouseTest, APressUsesTheCellOfTheLastMoveAndTakesItsSnapshotFirst) {
    Press(Tool::Draw);
    // Before any move the cell is (0, 0), wherever the press is.
    M().Picture2_MouseDown(1, 0, Px(5), Px(5));
    M().Picture2_MouseUp(1, 0, Px(5), Px(5));
    EXPECT_EQ(S().page.PageDots.At(0, 0), 1);
    EXPECT_EQ(S().page.PageDots.At(5, 5), 0);
    EXPECT_EQ(Undos(), 1);
    // A second button within the stroke takes no snapshot.
    Move(3, 3);
    Down(3, 3, 1);
    Down(3, 3, 2);
    Up(3, 3, 1);
    EXPECT_EQ(Undos(), 2);
    // A cell beyond a page made smaller since: the snapshot, nothing more.
    Move(10, 6);
    NewPage(8, 5);
    const int before = Undos();
    Down(10, 6);
    Up(10, 6);
    EXPECT_EQ(Undos(), before + 1);
    EXPECT_EQ(Art(), ArtFromGrid(DotGrid(8, 5)));
}

TEST_F(CanvasMouseTest, TheRightButtonErasesExceptWithTheSelectTool) {
    for (int x = 0; x < 12; ++x) S().page.PageDots.At(x, 2) = 1;
    S().page.PageDots.At(4, 2) = 5;  // a provisional mark goes as well
    window->RedrawPage();
    // No tool on.
    Move(1, 2);
    Down(1, 2, 2);
    for (int x = 2; x <= 4; ++x) Move(x, 2, 2);
    EXPECT_EQ(Art()[2], "#....#######");
    // Each cell once per visit: staying on the last erased cell does nothing.
    S().page.PageDots.At(4, 2) = 1;
    Move(4, 2, 2);
    Up(4, 2, 2);
    EXPECT_EQ(Art()[2], "#...########");
    EXPECT_EQ(Undos(), 1);
    Press(Tool::Line);
    Drag({{5, 2}, {6, 2}}, 2);
    EXPECT_EQ(Art()[2], "#...#..#####");
    Press(Tool::Select);
    Drag({{7, 2}, {8, 2}}, 2);
    EXPECT_EQ(Art()[2], "#...#..#####");
}

TEST_F(CanvasMouseTest, FreehandSetsCellsAndJoinsFastMovesWithALine) {
    S().page.PageDots.At(6, 3) = 1;
    Press(Tool::Draw);
    Drag({{1, 1}, {2, 1}, {6, 1}, {6, 3}, {6, 5}});
    EXPECT_EQ(Art(),
              (std::vector<std::string>{"............", ".######.....", "......#.....", "......#.....",
                                        "......#.....", "......#.....", "............", "............"}));
    EXPECT_EQ(Undos(), 1);
    // The join shows at once.
    EXPECT_EQ(
        window->Picture2->PageImage().pixel(static_cast<int>(Px(4)), static_cast<int>(Px(1))) & 0xffffff, 0u);
    // Its right button erases.
    Drag({{6, 1}, {6, 2}}, 2);
    EXPECT_EQ(Art()[1], ".#####......");
    EXPECT_EQ(Art()[2], "............");
}

TEST_F(CanvasMouseTest, BoxesFollowTheDragAndShiftKeepsTheCornerOnThePage) {
    Press(Tool::Polygon);
    Move(1, 1);
    Down(1, 1);
    EXPECT_TRUE(window->Picture2->IndicatorBox.visible);
    Move(4, 3, 1);
    EXPECT_EQ(window->Picture2->IndicatorBox.rect, QRect(9, 9, 18, 12));
    Up(4, 3);
    EXPECT_FALSE(window->Picture2->IndicatorBox.visible);
    EXPECT_EQ(S().points.ToolStartX, -1);
    // Shift: 4 right and 2 up gives the corner 2 left and 2 up.
    Drag({{7, 6}, {11, 4}}, 1, 1);
    EXPECT_EQ(Art(),
              (std::vector<std::string>{"............", ".####.......", ".#..#.......", ".####.......",
                                        ".....###....", ".....#.#....", ".....###....", "............"}));
    // Shift far up and right from near the left edge: the corner is held in
    // column 0, so the box is drawn whole.
    NewPage(12, 8);
    Drag({{1, 7}, {9, 1}}, 1, 1);
    EXPECT_EQ(Art(),
              (std::vector<std::string>{"............", "##..........", "##..........", "##..........",
                                        "##..........", "##..........", "##..........", "##.........."}));
    // A right press clears the anchor: no box.
    NewPage(12, 8);
    Move(2, 2);
    Down(2, 2);
    Down(2, 2, 2);
    Move(5, 5, 1);
    Up(5, 5, 1);
    EXPECT_EQ(Art(), ArtFromGrid(DotGrid(12, 8)));
}

// A line leaves its anchor set and freehand joins set one too; a click of a
// button that sets no anchor with the box tool then must not draw a box from
// that old anchor.
TEST_F(CanvasMouseTest, ABoxIsDrawnOnlyFromTheBoxToolsOwnPress) {
    const struct {
        Tool before;
        std::vector<std::pair<int, int>> stroke;
        int button;
    } cases[] = {
        {Tool::Line, {{1, 1}, {5, 1}}, 4},
        {Tool::Line, {{1, 1}, {5, 1}}, 6},
        {Tool::Draw, {{1, 1}, {2, 1}, {5, 1}}, 4},
    };
    for (const auto& c : cases) {
        NewPage(12, 8);
        Press(c.before);
        Drag(c.stroke);
        ASSERT_GE(S().points.ToolStartX, 0);
        const auto before = Art();
        Press(Tool::Polygon);
        Move(8, 6);
        Down(8, 6, c.button);
        Up(8, 6, c.button);
        EXPECT_EQ(Art(), before) << "button " << c.button;
        EXPECT_EQ(S().points.ToolStartX, -1);
        Press(Tool::Polygon);
    }
}

TEST_F(CanvasMouseTest, ACircleShowsItsBandWhileMovingAndWritesOnALeftRelease) {
    NewPage(20, 20);
    Press(Tool::Circle);
    Move(10, 10);
    Down(10, 10);
    Move(13, 10, 1, 2);  // Ctrl held: a true circle
    EXPECT_TRUE(window->Picture2->CircleBand.visible);
    EXPECT_EQ(window->Picture2->CircleBand.points.size(), CanvasMouse::kBandSegments);
    EXPECT_TRUE(window->Picture2->PolyLine.empty());
    EXPECT_EQ(S().stroke.CircleAspect, 1.0f);
    Up(13, 10);
    EXPECT_FALSE(window->Picture2->CircleBand.visible);
    EXPECT_EQ(S().points.ToolStartX, -1);
    EXPECT_EQ(M().Drag().CircleCentreX, 0);
    DotGrid expected(20, 20);
    DrawDotEllipse(expected, ToolPoints{10, 10, 13, 10}, 1, 1);
    EXPECT_EQ(Art(), ArtFromGrid(expected));
    // Straight down from the centre: radius 0, nothing.
    NewPage(20, 20);
    Drag({{5, 5}, {5, 9}});
    EXPECT_EQ(Art(), ArtFromGrid(DotGrid(20, 20)));
    // A right press drops the centre, so the left release of the same stroke
    // writes nothing either.
    Move(5, 5);
    Down(5, 5, 2);
    Down(5, 5, 1);
    Up(5, 5, 2);
    Move(9, 5, 1);
    Up(9, 5, 1);
    EXPECT_EQ(Art(), ArtFromGrid(DotGrid(20, 20)));
}

TEST_F(CanvasMouseTest, TheTextToolPlacesItsCursorAtTheClickedCell) {
    S().text.LabelFont = "Letter";
    window->Command19->click();  // zoom 2
    Press(Tool::Text);
    Drag({{4, 3}});
    EXPECT_EQ(S().text.TextCursorX, 4);
    EXPECT_EQ(S().text.TextMarginX, 4);
    EXPECT_EQ(S().text.TextCursorY, 3);
    EXPECT_EQ(window->Picture2->TCurs.line, QLineF(48, 36, 48, 36 + 80));
    EXPECT_TRUE(window->Picture2->TCurs.visible);
}

TEST_F(CanvasMouseTest, TheFillToolFillsWithEitherButtonAndErasesNothing) {
    S().page.PageDots = GridFromArt({"............", ".#####......", ".#...#......", ".#...#......",
                                     ".#####......", "............", "............", "............"});
    Press(Tool::Fill);
    window->Palettes().LoadFill().Command1->click();  // "Solid"
    Drag({{3, 2}});
    Drag({{8, 6}}, 2);
    EXPECT_EQ(Undos(), 2);
    EXPECT_EQ(Art(),
              (std::vector<std::string>{"444444444444", "4#####444444", "4#444#444444", "4#444#444444",
                                        "4#####444444", "444444444444", "444444444444", "444444444444"}));
    // A right drag with the fill tool erases no dot.
    Drag({{1, 1}, {2, 1}}, 2);
    EXPECT_EQ(Art()[1], "4#####444444");
}

TEST_F(CanvasMouseTest, NearTheEdgesTheCanvasScrolls) {
    ShowWindow();
    window->resize(800, 600);
    QCoreApplication::processEvents();
    NewPage(100, 60);
    window->Command19->click();
    ASSERT_FALSE(window->VScroll1->isHidden());
    ASSERT_FALSE(window->HScroll1->isHidden());
    const int bottom = window->VScroll1->height() - 10;  // within 350 twips of the bar's end
    M().Picture2_MouseMove(0, 0, 200, bottom);
    EXPECT_EQ(window->VScroll1->value(), 10);
    M().Picture2_MouseMove(0, 0, 200, 10 + 10 / 15.0);
    EXPECT_EQ(window->VScroll1->value(), 0);
    window->HScroll1->setValue(5);
    M().Picture2_MouseMove(0, 0, 3, 200);
    EXPECT_EQ(window->HScroll1->value(), 0);
    M().Picture2_MouseMove(0, 0, window->HScroll1->width() - 10, 200);
    EXPECT_EQ(window->HScroll1->value(), 10);
}

}  // namespace
}  // namespace dw::test
