#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <memory>

#include "app/ui/MainWindowFixture.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/Graph.h"
#include "ground/ui/TextRoom.h"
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
    // 150 by 300 is its outer size, frame and title bar included.
    palette.resize(400, 400);
    window->Button("Command6")->click();
    const QSize frame = palette.frameGeometry().size() - palette.size();
    EXPECT_EQ(palette.frameGeometry().size(), QSize(150, 300).expandedTo(least + frame));
}

TEST_F(PaletteTest, TheLayoutPlacesThePalettesWithoutShowingThem) {
    ShowWindow();
    QCoreApplication::processEvents();
    ASSERT_NE(P().LineStyleWindow(), nullptr);
    ASSERT_NE(P().FillWindow(), nullptr);
    EXPECT_TRUE(P().FillWindow()->isHidden());
    EXPECT_TRUE(P().LineStyleWindow()->isHidden());
    // Shown by its tool where the layout put it.
    window->Button("Command2")->click();
    EXPECT_TRUE(P().FillWindow()->isVisible());
    QCoreApplication::processEvents();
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fill));
    QCoreApplication::processEvents();
    EXPECT_EQ(fill.pos(), QPoint(100, 100));
    EXPECT_EQ(fill.frameGeometry(), QRect(100, 100, 210, 200));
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
    P().LoadFill().Command1->click();
    EXPECT_TRUE(P().FillWindow()->isVisible());
    QCoreApplication::processEvents();
    const LayoutResult& r = window->lastLayout;
    ExpectPlacedOnScreen(*P().FillWindow(), {window->PixelsX(r.fillLeft), window->PixelsY(r.fillTop)});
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

// Every tool that has palettes, and each road from one to another: each
// palette that shows has its outer size (frame and title bar included), lies
// wholly on the screen, and clear of every other palette that shows; and it
// stands at the place the layout gives it unless that place would cut it or
// lay it over another. The fill palette shown by a chart's press of its
// button stays shown when the polygon tool comes on, over which it would lie.
class PalettePlaceTest : public PaletteTest {
  protected:
    void SetUp() override {
        PaletteTest::SetUp();
        ShowWindow();
        window->resize(1100, 700);
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    struct Shown {
        QWidget* palette;
        QSize outer;
        QPoint home;
    };
    std::vector<Shown> ShownPalettes() {
        const LayoutResult& r = window->lastLayout;
        const auto home = [&](double left, double top) { return QPoint(window->PixelsX(left), window->PixelsY(top)); };
        const Shown all[] = {
            {P().PolyStyle(), {75, 340}, home(r.polyStyleLeft, r.polyStyleTop)},
            {P().LineStyleWindow(), {150, 300}, home(r.lineStyleLeft, r.lineStyleTop)},
            {P().FillWindow(), {210, 200}, home(r.fillLeft, r.fillTop)},
        };
        std::vector<Shown> shown;
        for (const Shown& s : all) {
            if (s.palette && s.palette->isVisible()) shown.push_back(s);
        }
        return shown;
    }
    void ExpectPalettesWholeAndApart(const std::string& when) {
        Settle();
        const std::vector<Shown> shown = ShownPalettes();
        const QRect screen = window->screen()->availableGeometry();
        for (const Shown& s : shown) {
            const std::string name = when + ": " + s.palette->objectName().toStdString();
            const QRect frame = s.palette->frameGeometry();
            const QSize around = frame.size() - s.palette->size();
            EXPECT_EQ(frame.size(), s.outer.expandedTo(s.palette->minimumSize() + around)) << name;
            EXPECT_TRUE(screen.contains(frame)) << name;
            bool homeFree = screen.contains(QRect(s.home, frame.size()));
            for (const Shown& other : shown) {
                if (other.palette == s.palette) continue;
                EXPECT_FALSE(frame.intersects(other.palette->frameGeometry()))
                    << name << " lies over " << other.palette->objectName().toStdString();
                homeFree = homeFree && !QRect(s.home, frame.size()).intersects(other.palette->frameGeometry());
            }
            if (homeFree) {
                EXPECT_EQ(frame.topLeft(), s.home) << name << " left its place";
            }
        }
    }
    void Press(Tool tool) { window->Button(ToolButtonName(tool))->click(); }
};

TEST_F(PalettePlaceTest, PalettesShowWholeApartAndAtTheirPlacesAfterEveryToolChoice) {
    // A chart's press shows the fill palette, the first time, with no tool
    // of its own; the polygon tool then shows its two palettes with it.
    P().LoadFill().Command5->click();
    Press(Tool::Polygon);
    ASSERT_TRUE(P().FillWindow()->isVisible());
    ExpectPalettesWholeAndApart("a chart's fill press, then Polygon");
    EXPECT_EQ(ShownPalettes().size(), 3u);
    // A narrower window puts the places further left.
    window->resize(800, 600);
    ExpectPalettesWholeAndApart("the window narrowed with the three palettes shown");
    Press(Tool::Polygon);
    P().FillWindow()->Command2->click();
    window->resize(1100, 700);

    const Tool withPalettes[] = {Tool::Line, Tool::Polygon, Tool::Circle, Tool::Fill, Tool::Draw};
    for (const Tool first : withPalettes) {
        for (const Tool second : withPalettes) {
            Press(first);
            ExpectPalettesWholeAndApart(std::string(ToolButtonName(first)));
            Press(second);
            ExpectPalettesWholeAndApart(std::string(ToolButtonName(first)) + " then " + ToolButtonName(second));
            // No tool on again.
            for (const Tool t : withPalettes) {
                if (window->Tools().IsOn(t)) Press(t);
            }
        }
    }
}

// A press of a tool button that hides a palette its own tool then shows
// again (Line, then Circle: the line style palette) leaves it on the screen:
// a window manager can drop "stay above" from a window hidden and shown at
// once, and the palette would fall behind the main window.
TEST_F(PalettePlaceTest, APaletteThatStaysWithTheNextToolIsNeverHidden) {
    struct Counter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Hide) ++hides;
            return false;
        }
    };
    const Tool tools[] = {Tool::Fill, Tool::Draw, Tool::Line, Tool::Polygon, Tool::Circle,
                          Tool::Text, Tool::Select, Tool::Bezier, Tool::Graph};
    int stayed = 0;
    for (const Tool first : tools) {
        for (const Tool second : tools) {
            Press(first);
            Settle();
            std::vector<std::pair<QWidget*, bool>> before;
            std::vector<std::unique_ptr<Counter>> counters;
            for (QWidget* palette : {P().PolyStyle(), static_cast<QWidget*>(P().LineStyleWindow()),
                                     static_cast<QWidget*>(P().FillWindow())}) {
                if (!palette) continue;
                before.emplace_back(palette, palette->isVisible());
                counters.push_back(std::make_unique<Counter>());
                palette->installEventFilter(counters.back().get());
            }
            Press(second);
            for (size_t i = 0; i < before.size(); ++i) {
                QWidget* palette = before[i].first;
                if (before[i].second && palette->isVisible()) {
                    ++stayed;
                    EXPECT_EQ(counters[i]->hides, 0) << ToolButtonName(first) << " then " << ToolButtonName(second)
                                                     << ": " << palette->objectName().toStdString()
                                                     << " was hidden and shown again";
                }
                palette->removeEventFilter(counters[i].get());
            }
            for (const Tool t : tools) {
                if (window->Tools().IsOn(t)) Press(t);
            }
            if (window->Charts) window->Charts->GraphWindow().hide();
        }
    }
    // Line, Circle and Polygon pass the line style palette on to each other.
    EXPECT_GE(stayed, 6);
}

}  // namespace
}  // namespace dw::test
