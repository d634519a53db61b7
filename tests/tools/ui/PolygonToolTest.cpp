#include <gtest/gtest.h>

#include <QTest>

#include "app/ui/MainWindowFixture.h"
#include "tools/core/RegularPolygon.h"
#include "tools/ui/CanvasMouse.h"
#include "tools/ui/LineStyle.h"
#include "tools/ui/PolyStyle.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolPalettes.h"

namespace dw::test {
namespace {

enum Preset { kTriangle = 0, kRectangle = 1, kPentagon = 2, kHexagon = 3, kOctagon = 4, kTrapezoid = 5 };

class PolygonToolTest : public MainWindowTest {
  protected:
    void SetUp() override {
        Open();
        NewPage(40, 30);
    }
    CanvasMouse& M() { return window->Mouse(); }
    ToolButtons& Tools() { return window->Tools(); }
    PolyStyle& Palette() { return window->Palettes().PolyStyleWindow(); }
    Canvas& C() { return *window->Picture2; }
    void Press(Tool tool) { window->Button(ToolButtonName(tool))->click(); }
    // The polygon button, then a preset picture clicked in its palette.
    void Choose(int preset) {
        Press(Tool::Polygon);
        Palette().Image1[preset]->click();
    }
    // Canvas pixels at zoom 1.
    void Move(double x, double y, int buttons = 0) { M().Picture2_MouseMove(buttons, 0, x, y); }
    void Down(double x, double y, int button = 1) { M().Picture2_MouseDown(button, 0, x, y); }
    void Up(double x, double y, int button = 1) { M().Picture2_MouseUp(button, 0, x, y); }
    // Press at (x0, y0), drag to (x1, y1) and release there.
    void Stroke(double x0, double y0, double x1, double y1, int button = 1) {
        Move(x0, y0);
        Down(x0, y0, button);
        Move(x1, y1, button);
        Up(x1, y1, button);
    }
    // The page the model's commit of the same drag writes.
    DotGrid Expected(int n, double x0, double y0, double x1, double y1) {
        DotGrid page(40, 30);
        PolygonState p;
        StartPolygon(p, n, x0, y0);
        DragPolygon(p, n, x1, y1);
        CommitPolygon(page, p, S().lineStyle.LineStyleIndex);
        return page;
    }
    int Undos() { return S().page.undo.UndoCount; }
    int VisibleSides() {
        int n = 0;
        for (const LineOverlay& l : C().PolyLine) n += l.visible;
        return n;
    }
};

TEST_F(PolygonToolTest, APentagonIsDrawnWithThePointerAndCommittedOnRelease) {
    window->show();
    Choose(kPentagon);
    EXPECT_TRUE(S().tools.PolygonToolOn);
    EXPECT_EQ(S().tools.PolygonSides, 5);
    EXPECT_TRUE(Palette().Marked(kPentagon));
    EXPECT_FALSE(Tools().WaitingForPolygonChoice());
    const int undos = Undos();
    QTest::mouseMove(&C(), QPoint(63, 33));
    QTest::mousePress(&C(), Qt::LeftButton, {}, QPoint(63, 33));
    QTest::mouseMove(&C(), QPoint(90, 40));
    QTest::mouseMove(&C(), QPoint(123, 45));
    // The band: exactly five sides, the first one horizontal from the press.
    ASSERT_EQ(C().PolyLine.size(), 5u);
    EXPECT_EQ(VisibleSides(), 5);
    EXPECT_EQ(C().PolyLine[0].line, QLineF(63, 33, 123, 33));
    EXPECT_EQ(S().page.PageDots, DotGrid(40, 30));
    QTest::mouseRelease(&C(), Qt::LeftButton, {}, QPoint(123, 45));
    EXPECT_EQ(S().page.PageDots, Expected(5, 63, 33, 123, 45));
    EXPECT_EQ(S().page.PageDots.At(10, 5), 1);  // corner 0
    EXPECT_EQ(S().page.PageDots.At(20, 5), 1);  // corner 1
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_TRUE(C().PolyLine.empty());

    // Afterwards neither a right click nor a right drag brings a side back.
    const DotGrid committed = S().page.PageDots;
    Stroke(200, 150, 200, 150, 2);
    EXPECT_EQ(S().page.PageDots, committed);
    Move(75, 33);
    Down(75, 33, 2);
    Move(81, 33, 2);
    Up(81, 33, 2);
    EXPECT_EQ(S().page.PageDots.At(12, 5), 0);
    EXPECT_EQ(S().page.PageDots.At(13, 5), 0);
    // A click without a drag draws nothing.
    const DotGrid erased = S().page.PageDots;
    Stroke(200, 150, 200, 150);
    EXPECT_EQ(S().page.PageDots, erased);
}

TEST_F(PolygonToolTest, TheCountTypedInThePaletteFollowsTheLeadingNumberRule) {
    struct Case {
        const char* text;
        int sides;
        bool ngon;
        bool waiting;
    };
    const Case cases[] = {
        {"6", 6, true, false},    {"4", 4, false, false},   {"2.5", 2, true, false},  {"3.5", 4, false, false},
        {" 7 sides", 7, true, false}, {"abc", 0, false, true}, {"0", 0, false, true}, {"-3", 0, false, true},
        {"40000", 0, false, true}, {"", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Press(Tool::Polygon);
        ASSERT_TRUE(Tools().WaitingForPolygonChoice());
        Palette().Text1->setText("x");  // any change; the empty text last
        Palette().Text1->setText(c.text);
        EXPECT_EQ(S().tools.PolygonSides, c.sides);
        EXPECT_EQ(S().tools.PolygonToolOn, c.ngon);
        EXPECT_EQ(S().tools.RectangleToolOn, !c.ngon);
        EXPECT_EQ(Tools().WaitingForPolygonChoice(), c.waiting);
        Press(Tool::Polygon);
    }
    // In n-gon mode a count that is no count leaves the press and the drag
    // doing nothing.
    Choose(kHexagon);
    Palette().Text1->setText("-3");
    EXPECT_TRUE(S().tools.PolygonToolOn);
    EXPECT_EQ(S().tools.PolygonSides, 0);
    Stroke(33, 33, 93, 33);
    EXPECT_EQ(S().page.PageDots, DotGrid(40, 30));
    EXPECT_TRUE(C().PolyLine.empty());
}

TEST_F(PolygonToolTest, TypingTwelveEndsTheWaitAtTheFirstKeyAndShowingThePaletteEmptiesTheBox) {
    Press(Tool::Polygon);
    QTest::keyClicks(Palette().Text1, "12");
    EXPECT_EQ(S().tools.PolygonSides, 12);
    EXPECT_TRUE(S().tools.PolygonToolOn);
    EXPECT_FALSE(Tools().WaitingForPolygonChoice());
    // The line-style palette shows beside it; both go with the tool.
    EXPECT_TRUE(Palette().isVisible());
    EXPECT_TRUE(window->Palettes().LineStyleWindow()->isVisible());
    Press(Tool::Polygon);
    EXPECT_FALSE(Palette().isVisible());
    Press(Tool::Polygon);
    EXPECT_EQ(Palette().Text1->text(), "");
    EXPECT_EQ(Palette().size(), QSize(PolyStyle::kWidthPixels, PolyStyle::kHeightPixels));
    EXPECT_EQ(S().tools.PolygonSides, 0);
    // A later preset click changes mode and count at once and moves the mark.
    Palette().Image1[kHexagon]->click();
    Palette().Image1[kRectangle]->click();
    EXPECT_TRUE(S().tools.RectangleToolOn);
    EXPECT_FALSE(S().tools.PolygonToolOn);
    EXPECT_FALSE(Palette().Marked(kHexagon));
    EXPECT_TRUE(Palette().Marked(kRectangle));
    Press(Tool::Circle);
    EXPECT_FALSE(Palette().Marked(kRectangle));
}

TEST_F(PolygonToolTest, AtZoomTwoThePresetsAreRefusedWithTheMessage) {
    window->Command19->click();
    ASSERT_EQ(S().view.Zoom, 2);
    Press(Tool::Polygon);
    ASSERT_TRUE(Tools().WaitingForPolygonChoice());
    Palette().Image1[kTriangle]->click();
    EXPECT_EQ(prompts.Count("Polygon Functions not Available in Zoom mode"), 1);
    EXPECT_EQ(prompts.asked.back().icon, PromptIcon::Exclamation);
    EXPECT_FALSE(Tools().IsOn(Tool::Polygon));
    EXPECT_FALSE(ShowsPressedFace(*window->Button("Command5")));
    EXPECT_FALSE(Palette().isVisible());
    EXPECT_FALSE(window->Palettes().LineStyleWindow()->isVisible());
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Palette().Marked(i));
}

TEST_F(PolygonToolTest, ATrapezoidIsEditedByOneCornerDragAndCommittedByTheNextTool) {
    Choose(kTrapezoid);
    EXPECT_TRUE(S().tools.PolygonToolOn);
    EXPECT_EQ(S().tools.PolygonSides, 4);
    // The square of a 60-pixel drag stays editable, with its labels.
    Stroke(33, 33, 93, 33);
    EXPECT_EQ(S().tools.QuadEditing, 1);
    EXPECT_EQ(S().page.PageDots, DotGrid(40, 30));
    EXPECT_EQ(VisibleSides(), 4);
    EXPECT_TRUE(C().HasScratch());
    const int undos = Undos();
    // Hover the bottom-right corner: the handle and the four arrows show.
    Move(93, 93);
    EXPECT_TRUE(C().Handle.visible);
    EXPECT_EQ(C().Handle.rect, QRect(89, 89, 9, 9));
    EXPECT_EQ(C().cursor().shape(), Qt::SizeAllCursor);
    EXPECT_TRUE(C().HasScratch());
    // Drag it 18 pixels right: a trapezoid; the release keeps it editable.
    Down(93, 93);
    Move(105, 93, 1);
    Move(111, 93, 1);
    EXPECT_EQ(C().Handle.rect, QRect(107, 89, 9, 9));  // on the corner where it is now
    Up(111, 93);
    EXPECT_EQ(S().tools.QuadEditing, 1);
    EXPECT_EQ(C().PolyLine[1].line.p2(), QPointF(111, 93));
    EXPECT_EQ(C().PolyLine[2].line.p1(), QPointF(111, 93));
    EXPECT_TRUE(C().HasScratch());
    // The next tool commits it: the page gets the trapezoid.
    Press(Tool::Line);
    EXPECT_EQ(S().tools.QuadEditing, 0);
    EXPECT_TRUE(C().PolyLine.empty());
    EXPECT_FALSE(C().Handle.visible);
    EXPECT_FALSE(C().HasScratch());
    EXPECT_TRUE(Tools().IsOn(Tool::Line));
    const DotGrid& page = S().page.PageDots;
    for (int x = 5; x <= 15; ++x) EXPECT_EQ(page.At(x, 5), 1) << x;   // the top side
    for (int x = 5; x <= 18; ++x) EXPECT_EQ(page.At(x, 15), 1) << x;  // the longer bottom side
    EXPECT_EQ(page.At(16, 10), 1);                                    // the slanted side
    EXPECT_EQ(page.At(15, 10), 0);
    EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(PolygonToolTest, TheEditingHandleSurvivesTheSelectionStepsAndTheNextShapeStartsFresh) {
    Choose(kTriangle);
    Stroke(33, 33, 93, 33);
    ASSERT_EQ(S().tools.TriangleEditing, 1);
    Move(93, 33);
    ASSERT_TRUE(C().Handle.visible);
    // A flip of the whole page, and a click on the handle (the selection's
    // release step runs first), leave the handle and the shape as they are.
    window->Button("Command15")->click();
    EXPECT_TRUE(C().Handle.visible);
    Down(93, 33);
    Up(93, 33);
    EXPECT_EQ(S().tools.TriangleEditing, 1);
    EXPECT_TRUE(C().Handle.visible);
    // Away from every corner a click commits the triangle.
    Move(200, 150);
    EXPECT_FALSE(C().Handle.visible);
    Down(200, 150);
    Up(200, 150);
    EXPECT_EQ(S().tools.TriangleEditing, 0);
    EXPECT_EQ(S().page.PageDots.At(5, 5), 1);
    EXPECT_EQ(S().page.PageDots.At(15, 5), 1);
    // The corner hovered last is not captured by the next triangle's first drag.
    Move(93, 33);
    Stroke(153, 93, 213, 93);
    ASSERT_EQ(S().tools.TriangleEditing, 1);
    const std::vector<LineOverlay> placed = C().PolyLine;
    Move(100, 40, 1);
    Move(60, 60, 1);
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(C().PolyLine[i].line, placed[i].line);
    // A right release of a new triangle commits it at once, with no editing.
    Press(Tool::Polygon);
    Choose(kTriangle);
    NewPage(40, 30);
    Move(33, 33);
    Down(33, 33);
    Move(93, 33, 1);
    Up(93, 33, 2);
    EXPECT_EQ(S().tools.TriangleEditing, 0);
    EXPECT_EQ(S().page.PageDots.At(5, 5), 1);
}

TEST_F(PolygonToolTest, TwoBezierClicksAndAClickAwayWriteTheCurve) {
    window->show();
    Press(Tool::Bezier);
    auto click = [&](int x, int y) {
        QTest::mouseMove(&C(), QPoint(x, y));
        QTest::mouseClick(&C(), Qt::LeftButton, {}, QPoint(x, y));
    };
    const int undos = Undos();
    click(15, 21);
    EXPECT_TRUE(C().HasScratch());  // the start point
    click(171, 21);
    EXPECT_EQ(S().bezier.BezierPointCount, 4);
    EXPECT_EQ(S().page.PageDots, DotGrid(40, 30));
    // Drag the end's control point down: the preview follows, the page waits.
    QTest::mousePress(&C(), Qt::LeftButton, {}, QPoint(171, 21));
    QTest::mouseMove(&C(), QPoint(171, 81));
    EXPECT_EQ(S().bezier.BezierY[2], 81);
    EXPECT_TRUE(C().HasScratch());
    QTest::mouseRelease(&C(), Qt::LeftButton, {}, QPoint(171, 81));
    EXPECT_EQ(S().page.PageDots, DotGrid(40, 30));
    click(100, 150);
    EXPECT_EQ(S().bezier.BezierPointCount, 0);
    EXPECT_EQ(S().page.PageDots.At(2, 3), 1);
    EXPECT_EQ(S().page.PageDots.At(28, 3), 1);
    EXPECT_EQ(S().page.PageDots.At(15, 3), 0);
    EXPECT_EQ(Undos(), undos + 4);
    // The button drops an unfinished curve either way.
    click(15, 21);
    Press(Tool::Bezier);
    EXPECT_EQ(S().bezier.BezierPointCount, 0);
    EXPECT_FALSE(C().HasScratch());
}

}  // namespace
}  // namespace dw::test
