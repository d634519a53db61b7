#include <gtest/gtest.h>

#include <QPainter>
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
    PolyStyle& Palette() { return window->Palettes().PolyStyleWindow(); }
    Canvas& C() { return *window->Picture2; }
    ToolButtons& Tools() { return window->Tools(); }
    const DotGrid& Page() { return S().page.PageDots; }
    void Press(Tool tool) { window->Button(ToolButtonName(tool))->click(); }
    // The polygon button, then a preset picture of its palette.
    void Choose(int preset) {
        Press(Tool::Polygon);
        Palette().Image1[preset]->click();
    }
    // Canvas pixels at zoom 1.
    void Move(double x, double y, int buttons = 0) { window->Mouse().Picture2_MouseMove(buttons, 0, x, y); }
    void Down(double x, double y, int button = 1) { window->Mouse().Picture2_MouseDown(button, 0, x, y); }
    void Up(double x, double y, int button = 1) { window->Mouse().Picture2_MouseUp(button, 0, x, y); }
    // Press at (x0, y0), drag to (x1, y1), release there with `release`.
    void Stroke(double x0, double y0, double x1, double y1, int button = 1, int release = 0) {
        Move(x0, y0);
        Down(x0, y0, button);
        Move(x1, y1, button);
        Up(x1, y1, release ? release : button);
    }
    void Click(double x, double y, int button = 1) {
        Move(x, y);
        Down(x, y, button);
        Up(x, y, button);
    }
    int Undos() { return S().page.undo.UndoCount; }
};

TEST_F(PolygonToolTest, APentagonIsDrawnWithThePointerAndCommittedOnReleaseOnlyOnce) {
    window->show();
    Choose(kPentagon);
    EXPECT_TRUE(S().tools.PolygonToolOn);
    EXPECT_EQ(S().tools.PolygonSides, 5);
    EXPECT_TRUE(Palette().Marked(kPentagon));
    const int undos = Undos();
    QTest::mouseMove(&C(), QPoint(63, 33));
    QTest::mousePress(&C(), Qt::LeftButton, {}, QPoint(63, 33));
    QTest::mouseMove(&C(), QPoint(90, 40));
    QTest::mouseMove(&C(), QPoint(123, 45));
    ASSERT_EQ(C().PolyLine.size(), 5u);
    EXPECT_EQ(C().PolyLine[0].line, QLineF(63, 33, 123, 33));
    EXPECT_EQ(Page(), DotGrid(40, 30));
    QTest::mouseRelease(&C(), Qt::LeftButton, {}, QPoint(123, 45));
    DotGrid expected(40, 30);
    PolygonState p;
    StartPolygon(p, 5, 63, 33);
    DragPolygon(p, 5, 123, 45);
    CommitPolygon(expected, p, 1);
    EXPECT_EQ(Page(), expected);
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_TRUE(C().PolyLine.empty());
    // Afterwards a right drag erases the first side and its release does not
    // bring it back; a click without a drag draws nothing.
    Stroke(75, 33, 81, 33, 2);
    EXPECT_EQ(Page().At(13, 5), 0);
    const DotGrid erased = Page();
    Click(200, 150, 2);
    Click(200, 150);
    EXPECT_EQ(Page(), erased);
}

TEST_F(PolygonToolTest, TheTypedCountFollowsTheLeadingNumberRuleAndAFourKeepsBoxes) {
    struct Case {
        const char* text;
        int sides;
        bool ngon;
    };
    const Case cases[] = {{"6", 6, true},     {"4", 4, false},  {"2.5", 2, true}, {"3.5", 4, false},
                          {" 7 a", 7, true},  {"abc", 0, false}, {"0", 0, false}, {"-3", 0, false},
                          {"40000", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Press(Tool::Polygon);
        EXPECT_EQ(Palette().Text1->text(), "");  // emptied when shown
        Palette().Text1->setText(c.text);
        EXPECT_EQ(S().tools.PolygonSides, c.sides);
        EXPECT_EQ(S().tools.PolygonToolOn, c.ngon);
        // No count leaves the button waiting, in rectangle mode.
        EXPECT_EQ(Tools().WaitingForPolygonChoice(), c.sides == 0);
        Press(Tool::Polygon);
    }
    // "12" ends the wait at its first key; in n-gon mode a count that is no
    // count leaves the press and the drag doing nothing.
    Press(Tool::Polygon);
    QTest::keyClicks(Palette().Text1, "12");
    EXPECT_EQ(S().tools.PolygonSides, 12);
    EXPECT_TRUE(S().tools.PolygonToolOn);
    Palette().Text1->setText("-3");
    Stroke(33, 33, 93, 33);
    EXPECT_EQ(Page(), DotGrid(40, 30));
    EXPECT_TRUE(C().PolyLine.empty());
}

TEST_F(PolygonToolTest, AtZoomTwoAPresetIsRefusedWithTheMessage) {
    window->Command19->click();
    Press(Tool::Polygon);
    Palette().Image1[kTriangle]->click();
    EXPECT_EQ(prompts.Count("Polygon Functions not Available in Zoom mode"), 1);
    EXPECT_FALSE(Tools().IsOn(Tool::Polygon));
    EXPECT_FALSE(Palette().isVisible());
    EXPECT_FALSE(Palette().Marked(kTriangle));
}

TEST_F(PolygonToolTest, ATrapezoidIsEditedByOneCornerDragAndCommittedByTheNextTool) {
    Choose(kTrapezoid);
    Stroke(33, 33, 93, 33);
    EXPECT_EQ(S().tools.QuadEditing, 1);
    EXPECT_EQ(Page(), DotGrid(40, 30));
    EXPECT_TRUE(C().HasScratch());  // the labels
    // Hovering the bottom-right corner shows the handle and the arrows;
    // dragging it 18 pixels right makes the trapezoid, which stays editable.
    Move(93, 93);
    EXPECT_EQ(C().Handle.rect, QRect(89, 89, 9, 9));
    EXPECT_EQ(C().cursor().shape(), Qt::SizeAllCursor);
    Down(93, 93);
    Move(105, 93, 1);
    Move(111, 93, 1);
    EXPECT_EQ(C().Handle.rect, QRect(107, 89, 9, 9));
    Up(111, 93);
    EXPECT_EQ(S().tools.QuadEditing, 1);
    EXPECT_TRUE(C().HasScratch());
    const int undos = Undos();
    Press(Tool::Line);
    EXPECT_EQ(S().tools.QuadEditing, 0);
    EXPECT_TRUE(C().PolyLine.empty());
    EXPECT_FALSE(C().Handle.visible);
    EXPECT_TRUE(Tools().IsOn(Tool::Line));
    for (int x = 5; x <= 18; ++x) EXPECT_EQ(Page().At(x, 15), 1) << x;  // the longer bottom side
    EXPECT_EQ(Page().At(16, 5), 0);
    EXPECT_EQ(Page().At(16, 10), 1);  // the slanted side
    EXPECT_EQ(Undos(), undos);
}

TEST_F(PolygonToolTest, TheEditingHandleSurvivesTheSelectionStepsAndTheNextShapeStartsFresh) {
    Choose(kTriangle);
    Stroke(33, 33, 93, 33);
    Move(93, 33);
    ASSERT_TRUE(C().Handle.visible);
    // A flip of the page, and a click on the handle (the selection's release
    // step runs first), leave the handle and the shape.
    window->Button("Command15")->click();
    Click(93, 33);
    EXPECT_EQ(S().tools.TriangleEditing, 1);
    EXPECT_TRUE(C().Handle.visible);
    // Away from the corners a click commits; the next triangle's first drag
    // moves no corner, though one was hovered last.
    Click(200, 150);
    EXPECT_EQ(S().tools.TriangleEditing, 0);
    EXPECT_EQ(Page().At(15, 5), 1);
    Move(93, 33);
    Stroke(153, 93, 213, 93);
    const std::vector<LineOverlay> placed = C().PolyLine;
    Move(100, 40, 1);
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(C().PolyLine[i].line, placed[i].line);
    // A right release of a triangle being drawn commits it without editing.
    Press(Tool::Polygon);
    Choose(kTriangle);
    NewPage(40, 30);
    Stroke(33, 33, 93, 33, 1, 2);
    EXPECT_EQ(S().tools.TriangleEditing, 0);
    EXPECT_EQ(Page().At(5, 5), 1);
}

TEST_F(PolygonToolTest, TwoBezierClicksADragAndAClickAwayWriteTheCurve) {
    Press(Tool::Bezier);
    const int undos = Undos();
    Click(15, 21);
    Click(171, 21);
    EXPECT_TRUE(C().HasScratch());
    // Drag the end's control point down: the preview follows, the page waits.
    Stroke(171, 21, 171, 81);
    EXPECT_EQ(S().bezier.BezierY[2], 81);
    EXPECT_EQ(Page(), DotGrid(40, 30));
    Click(100, 150);
    EXPECT_EQ(S().bezier.BezierPointCount, 0);
    EXPECT_EQ(Page().At(28, 3), 1);
    EXPECT_EQ(Page().At(15, 3), 0);
    EXPECT_EQ(Undos(), undos + 4);
    // The button drops an unfinished curve and its marks.
    Click(15, 21);
    Press(Tool::Bezier);
    EXPECT_EQ(S().bezier.BezierPointCount, 0);
    EXPECT_FALSE(C().HasScratch());
}

// The zoom shows an editable shape where its model lies at once, before the
// pointer moves again: its sides, the handle over the corner last hovered and
// its labels, at zoom 2 (after the message that refuses the polygon tool
// there) and back at zoom 1.
TEST_F(PolygonToolTest, AnEditableShapeFollowsTheZoomAtOnce) {
    NewPage(1000, 1000);
    Choose(kTrapezoid);
    Stroke(33, 363, 75, 363);
    Move(75, 363);
    ASSERT_TRUE(C().Handle.visible);
    const QPoint marked = C().Handle.rect.topLeft() + QPoint(4, 4);
    const std::vector<LineOverlay> placed = C().PolyLine;
    for (int zoom : {2, 1}) {
        window->Command19->click();
        ASSERT_EQ(S().view.Zoom, zoom);
        ASSERT_EQ(C().PolyLine.size(), placed.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(C().PolyLine[i].line, QLineF(placed[i].line.p1() * zoom, placed[i].line.p2() * zoom)) << i;
        }
        EXPECT_TRUE(C().Handle.visible);
        EXPECT_EQ(C().Handle.rect.topLeft() + QPoint(4, 4), marked * zoom);
        EXPECT_EQ(C().Handle.rect.size(), QSize(9, 9));
        EXPECT_TRUE(C().HasScratch());  // the labels
    }
    EXPECT_EQ(prompts.Count("Sorry - Polygon Functions not Currently Available in Zoom mode"), 1);
    EXPECT_EQ(S().tools.QuadEditing, 1);
}

// A curve's points are kept in the pixels they were placed at: after a zoom
// the preview is shown again at once, at the same pixels.
TEST_F(PolygonToolTest, ACurvesPreviewIsShownAgainAfterAZoom) {
    Press(Tool::Bezier);
    Click(15, 21);
    Click(171, 81);
    auto pointShown = [&](int x, int y) {
        QImage image(C().size(), kPageImageFormat);
        QPainter painter(&image);
        C().PaintWholeCanvas(painter);
        return image.pixel(x, y) & 0xffffff;
    };
    for (int zoom : {2, 1}) {
        window->Command19->click();
        ASSERT_EQ(S().view.Zoom, zoom);
        EXPECT_TRUE(C().HasScratch());
        // The end is red; the start, last hit, green.
        EXPECT_EQ(pointShown(171, 81), 0xff0000u);
        EXPECT_EQ(pointShown(15, 21), 0x00ff00u);
    }
}

}  // namespace
}  // namespace dw::test
