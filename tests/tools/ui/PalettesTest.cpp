#include <gtest/gtest.h>

#include <QTest>

#include "app/ui/MainWindowFixture.h"
#include "app/ui/TextRoom.h"
#include "tools/core/FillPatterns.h"
#include "tools/ui/Fill.h"
#include "tools/ui/LineStyle.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolPalettes.h"

namespace dw::test {
namespace {

class PaletteTest : public MainWindowTest {
  protected:
    void SetUp() override { Open(); }
    ToolPalettes& P() { return window->Palettes(); }
    // The palette stands at its place, or, across or down, as far towards it
    // as lets it lie wholly on the screen, frame and all (the test's screen is
    // smaller than the main window).
    static void ExpectPlacedOnScreen(const QWidget& palette, QPoint place) {
        const QRect screen = palette.screen()->availableGeometry();
        const QRect at = palette.frameGeometry();
        EXPECT_TRUE(screen.contains(at)) << palette.objectName().toStdString();
        EXPECT_TRUE(at.x() == place.x() || (at.x() < place.x() && at.right() == screen.right()));
        EXPECT_TRUE(at.y() == place.y() || (at.y() < place.y() && at.bottom() == screen.bottom()));
    }
    // The menu items lsN that are checked.
    std::vector<int> CheckedItems() {
        std::vector<int> checked;
        for (int n = 1; n <= 10; ++n) {
            if (window->Action(QString("ls%1").arg(n))->isChecked()) checked.push_back(n);
        }
        return checked;
    }
};

TEST_F(PaletteTest, TheLineStyleMenuAndPaletteAlwaysAgree) {
    EXPECT_EQ(CheckedItems(), std::vector<int>{1});
    // A menu choice before the palette was ever shown makes it, hidden.
    ASSERT_EQ(P().LineStyleWindow(), nullptr);
    window->Action("ls7")->trigger();
    EXPECT_EQ(S().lineStyle.LineStyleIndex, 7);
    EXPECT_EQ(CheckedItems(), std::vector<int>{7});
    ASSERT_NE(P().LineStyleWindow(), nullptr);
    LineStyle& palette = *P().LineStyleWindow();
    EXPECT_TRUE(palette.isHidden());
    EXPECT_EQ(palette.SelectedStyle(), 7);
    // The same choice again changes nothing.
    window->Action("ls7")->trigger();
    EXPECT_EQ(CheckedItems(), std::vector<int>{7});
    // A click on an option.
    window->Button("Command4")->click();
    ASSERT_TRUE(palette.isVisible());
    EXPECT_EQ(palette.SelectedStyle(), 7);
    QTest::mouseClick(palette.lso[2], Qt::LeftButton, {}, QPoint(8, palette.lso[2]->height() / 2));
    EXPECT_EQ(S().lineStyle.LineStyleIndex, 3);
    EXPECT_EQ(CheckedItems(), std::vector<int>{3});
    EXPECT_EQ(palette.SelectedStyle(), 3);
    // Closing it by the window system keeps the choice.
    palette.close();
    EXPECT_EQ(S().lineStyle.LineStyleIndex, 3);
    EXPECT_EQ(palette.SelectedStyle(), 3);
    // The style lasts across tool changes and no tool.
    window->Button("Command4")->click();
    EXPECT_EQ(S().lineStyle.LineStyleIndex, 3);
}

TEST_F(PaletteTest, TheLineStylePaletteIsASmallTopmostWindowThatTakesNoActivation) {
    LineStyle& palette = P().LoadLineStyle();
    EXPECT_EQ(palette.windowTitle(), "Line Styles");
    EXPECT_TRUE(palette.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(palette.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(palette.lso[0]->text(), ".............");
    EXPECT_EQ(palette.lso[1]->text(), ". . . . . . . ");
    EXPECT_EQ(palette.lso[9]->text(), ".....     .....");
    EXPECT_EQ(palette.lso[3]->geometry(), QRect(16, 80, 217, 25));
    // Its size is 150 by 300 where the desktop's fonts let its captions and
    // its title fit in that; more where they need more.
    const QSize least = palette.minimumSize();
    EXPECT_GE(least.width(), TitleBarWidth(&palette));
    for (QRadioButton* option : palette.lso) EXPECT_LE(option->x() + WidthForText(option), least.width());
    palette.resize(400, 400);
    window->Button("Command6")->click();
    EXPECT_EQ(palette.size(), QSize(150, 300).expandedTo(least));
}

TEST_F(PaletteTest, TheLayoutPlacesThePalettesWithoutShowingThem) {
    ShowWindow();
    QCoreApplication::processEvents();
    ASSERT_NE(P().LineStyleWindow(), nullptr);
    ASSERT_NE(P().FillWindow(), nullptr);
    EXPECT_TRUE(P().FillWindow()->isHidden());
    EXPECT_TRUE(P().LineStyleWindow()->isHidden());
    // Shown by its tool where the layout put it.
    const QPoint placed = P().FillWindow()->pos();
    window->Button("Command2")->click();
    EXPECT_TRUE(P().FillWindow()->isVisible());
    EXPECT_EQ(P().FillWindow()->pos(), placed);
    const LayoutResult& r = window->lastLayout;
    ExpectPlacedOnScreen(*P().FillWindow(), {window->PixelsX(r.fillLeft), window->PixelsY(800)});
    window->Button("Command4")->click();
    ExpectPlacedOnScreen(*P().LineStyleWindow(), {window->PixelsX(r.lineStyleLeft), window->PixelsY(6000)});
}

TEST_F(PaletteTest, AFillButtonPressedBeforeThePaletteWasShownShowsItAt100By100) {
    ASSERT_EQ(P().FillWindow(), nullptr);
    // As the bar chart presses "Solid".
    P().LoadFill().Command1->click();
    Fill& fill = *P().FillWindow();
    EXPECT_TRUE(fill.isVisible());
    EXPECT_EQ(fill.pos(), QPoint(100, 100));
    EXPECT_EQ(fill.size(), QSize(210, 200));
    EXPECT_TRUE(fill.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(S().fill.FillPatternChosen);
    EXPECT_EQ(S().fill.FillPattern, S().fill.FillPatternView);
    for (const auto& column : S().fill.FillPattern) {
        for (Cell c : column) EXPECT_EQ(c, 4);
    }
}

// The window's layout makes the palette, hidden, to place it; a chart's press
// of one of its buttons still shows it, at that place, the first time.
TEST_F(PaletteTest, AFillButtonPressedAfterTheLayoutPlacedThePaletteShowsIt) {
    ShowWindow();
    ASSERT_NE(P().FillWindow(), nullptr);
    ASSERT_FALSE(P().FillWindow()->isVisible());
    const QPoint placed = P().FillWindow()->pos();
    P().LoadFill().Command1->click();
    EXPECT_TRUE(P().FillWindow()->isVisible());
    EXPECT_EQ(P().FillWindow()->pos(), placed);
    // Hidden by the user, it stays hidden at the next press.
    P().FillWindow()->Command2->click();
    P().LoadFill().Command5->click();
    EXPECT_FALSE(P().FillWindow()->isVisible());
}

TEST_F(PaletteTest, TheArrowsStepThroughTheNinePatternsAndWrapBothWays) {
    Fill& fill = P().LoadFill();
    // Right after start-up the number is 1 and the pattern empty.
    fill.Command4->click();
    EXPECT_EQ(S().fill.FillPatternNo, 9);
    EXPECT_EQ(S().fill.FillPattern, BuiltInPattern(9));
    EXPECT_EQ(S().fill.FillPatternView, BuiltInPattern(9));
    EXPECT_TRUE(S().fill.FillPatternChosen);
    fill.Command5->click();
    EXPECT_EQ(S().fill.FillPatternNo, 1);
    EXPECT_EQ(S().fill.FillPattern, BuiltInPattern(1));
    fill.Command5->click();
    EXPECT_EQ(S().fill.FillPatternNo, 2);
    // "Solid" keeps the number: next carries on from it.
    fill.Command1->click();
    fill.Command5->click();
    EXPECT_EQ(S().fill.FillPatternNo, 3);
    EXPECT_EQ(S().fill.FillPattern, BuiltInPattern(3));
    // A number the pie chart left at 0: previous wraps to 9 as well.
    S().fill.FillPatternNo = 0;
    fill.Command4->click();
    EXPECT_EQ(S().fill.FillPatternNo, 9);
    fill.Command3->click();
    EXPECT_FALSE(S().fill.FillPatternChosen);
    EXPECT_EQ(S().fill.FillPattern, PatternCells{});
    // "Close" hides the palette; the fill tool stays on.
    window->Button("Command2")->click();
    fill.Command2->click();
    EXPECT_TRUE(fill.isHidden());
    EXPECT_TRUE(S().tools.FillToolOn);
}

TEST_F(PaletteTest, AClickOnThePreviewTogglesThatCellAndDrawsIt) {
    Fill& fill = P().LoadFill();
    // Cell (2, 3) spans 600 to 900 twips across and 900 to 1200 down: 40 to 60
    // and 60 to 80 pixels; its disc is centred at 50, 70.
    const QPoint cell(50, 70);
    QTest::mouseMove(fill.Picture1, cell);
    QTest::mouseClick(fill.Picture1, Qt::LeftButton, {}, cell);
    EXPECT_EQ(S().fill.FillPatternView[2][3], 4);
    EXPECT_EQ(S().fill.FillPattern[2][3], 4);
    EXPECT_FALSE(S().fill.FillPatternChosen);
    QImage shown = fill.Picture1->grab().toImage();
    EXPECT_EQ(shown.pixel(cell) & 0xffffff, 0u);
    EXPECT_EQ(shown.pixel(30, 30) & 0xffffff, 0xffffffu);
    // Clicking it again restores it; a click beyond the six cells does nothing.
    QTest::mouseClick(fill.Picture1, Qt::LeftButton, {}, cell);
    EXPECT_EQ(S().fill.FillPattern, PatternCells{});
    QTest::mouseClick(fill.Picture1, Qt::LeftButton, {}, QPoint(121, 121));
    EXPECT_EQ(S().fill.FillPattern, PatternCells{});
    shown = fill.Picture1->grab().toImage();
    EXPECT_EQ(shown.pixel(cell) & 0xffffff, 0xffffffu);
}

}  // namespace
}  // namespace dw::test
