/*
 * Tests the tool buttons: which single tool is on, how each button's face swaps between its
 * pressed and normal pictures, which palettes show, and when the page's provisional marks become
 * dots. A button's face is tracked through three picture slots: Picture, DownPicture and
 * DisabledPicture. The pressed picture is moved into Picture, and the normal one is kept in
 * DisabledPicture until the tool goes off. The polygon button, when a polygon palette is set,
 * waits for PolygonSidesChosen before choosing between box and n-gon mode. The later tests cover
 * the text cursor, overlays and zooming with n-gon mode on.
 */
#include <gtest/gtest.h>

#include "app/ui/MainWindowFixture.h"
#include "text/ui/TextEd.h"
#include "tools/ui/Fill.h"
#include "tools/ui/LineStyle.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolPalettes.h"

namespace dw::test {
namespace {

// Keeps the red, green and blue bytes and drops alpha, so a pixel can be compared with 0.
QRgb Rgb(QRgb p) { return p & 0xffffff; }

class ToolButtonsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        Open();
        NewPage(20, 12);
    }
    ToolButtons& Tools() { return window->Tools(); }
    FaceButton& B(Tool tool) { return *window->Button(ToolButtonName(tool)); }
    void Press(Tool tool) { B(tool).click(); }
    // The tools that are on.
    std::vector<Tool> On() {
        std::vector<Tool> on;
        for (Tool t : kAll) {
            if (Tools().IsOn(t)) on.push_back(t);
        }
        return on;
    }
    bool LineStyleShown() {
        // A palette that has not been created counts as hidden.
        LineStyle* p = window->Palettes().LineStyleWindow();
        return p && p->isVisible();
    }
    bool FillShown() {
        Fill* p = window->Palettes().FillWindow();
        return p && p->isVisible();
    }
    // A provisional mark that NormalizePage turns into a dot.
    void PutMark() { S().page.PageDots.At(2, 2) = 4; }
    bool Normalised() { return S().page.PageDots.At(2, 2) == 1; }

    static constexpr Tool kAll[] = {Tool::Fill, Tool::Draw,   Tool::Line,  Tool::Polygon, Tool::Circle,
                                    Tool::Text, Tool::Select, Tool::Graph, Tool::Bezier};
};

TEST_F(ToolButtonsTest, EachButtonTogglesItsToolFaceAndPaletteAndNormalisesThePage) {
    // Without a polygon palette the polygon button goes on at once; its wait
    // for the palette's choice is tested below.
    window->Palettes().SetPolyStyle(nullptr, {});
    for (Tool tool : kAll) {
        SCOPED_TRACE(ToolButtonName(tool));
        FaceButton& b = B(tool);
        // cacheKey tells the face pictures apart without comparing pixels.
        const qint64 normal = b.Picture.cacheKey(), pressed = b.DownPicture.cacheKey();
        // Only these three tools show the line style palette, and only the fill tool shows the
        // fill palette.
        const bool lineStyle = tool == Tool::Line || tool == Tool::Circle || tool == Tool::Polygon;
        // Running two rounds checks that switching the tool off restores every slot, so a second
        // switch-on works the same as the first.
        for (int round = 0; round < 2; ++round) {
            PutMark();
            Press(tool);
            EXPECT_EQ(On(), std::vector<Tool>{tool});
            // The pressed face, the normal one kept in the disabled slot.
            EXPECT_EQ(b.Picture.cacheKey(), pressed);
            EXPECT_EQ(b.DisabledPicture.cacheKey(), normal);
            EXPECT_EQ(b.icon().pixmap(b.Picture.size()).toImage(), b.Picture.toImage());
            EXPECT_EQ(LineStyleShown(), lineStyle);
            EXPECT_EQ(FillShown(), tool == Tool::Fill);
            // Switching on turns the mark into a dot for every tool but Fill. Switching off does
            // it for every tool.
            EXPECT_EQ(Normalised(), tool != Tool::Fill);

            PutMark();
            Press(tool);
            EXPECT_TRUE(On().empty());
            EXPECT_EQ(b.Picture.cacheKey(), normal);
            EXPECT_EQ(b.DownPicture.cacheKey(), pressed);
            EXPECT_FALSE(ShowsPressedFace(b));
            EXPECT_FALSE(LineStyleShown());
            EXPECT_FALSE(FillShown());
            EXPECT_TRUE(Normalised());
        }
    }
}

TEST_F(ToolButtonsTest, AskingForTheFaceAlreadyShownChangesNoSlot) {
    // As the chart window's own buttons may do on top of the graph button.
    FaceButton& b = B(Tool::Graph);
    const qint64 normal = b.Picture.cacheKey(), pressed = b.DownPicture.cacheKey();
    // A second request for the face already shown must not swap again. If it did, the pressed
    // picture would end up in the disabled slot and the normal picture would be lost.
    SetToolFace(b, true);
    SetToolFace(b, true);
    EXPECT_EQ(b.Picture.cacheKey(), pressed);
    EXPECT_EQ(b.DisabledPicture.cacheKey(), normal);
    SetToolFace(b, false);
    SetToolFace(b, false);
    EXPECT_EQ(b.Picture.cacheKey(), normal);
    EXPECT_EQ(b.DownPicture.cacheKey(), pressed);
}

TEST_F(ToolButtonsTest, TheToolsMenuPressesTheButtonsAndCarriesNoChecks) {
    const std::pair<const char*, Tool> items[] = {
        {"MDraw", Tool::Draw},     {"MLine", Tool::Line},        {"MBox", Tool::Polygon},
        {"MCircle", Tool::Circle}, {"MText", Tool::Text},        {"FillMenu", Tool::Fill},
        {"MSelect", Tool::Select}, {"BezierMenu", Tool::Bezier}, {"GraphMenu", Tool::Graph}};
    for (const auto& [name, tool] : items) {
        SCOPED_TRACE(name);
        QAction* item = window->Action(name);
        ASSERT_NE(item, nullptr);
        // The menu items carry no check state; they only press the button, and the button's face
        // shows the state.
        EXPECT_FALSE(item->isCheckable());
        item->trigger();
        EXPECT_EQ(On(), std::vector<Tool>{tool});
        EXPECT_TRUE(ShowsPressedFace(B(tool)));
        item->trigger();
        EXPECT_TRUE(On().empty());
        EXPECT_FALSE(ShowsPressedFace(B(tool)));
    }
}

TEST_F(ToolButtonsTest, SwitchingAToolOnSwitchesTheOtherOffWithItsFaceAndPalette) {
    // Turning the fill tool on switches Line off, along with its pressed face and its line style
    // palette.
    Press(Tool::Line);
    Press(Tool::Fill);
    EXPECT_EQ(On(), std::vector<Tool>{Tool::Fill});
    EXPECT_FALSE(ShowsPressedFace(B(Tool::Line)));
    EXPECT_FALSE(LineStyleShown());
    EXPECT_TRUE(FillShown());
    // Leaving the fill tool through another button turns the pattern into dots.
    PutMark();
    Press(Tool::Circle);
    EXPECT_EQ(On(), std::vector<Tool>{Tool::Circle});
    EXPECT_FALSE(ShowsPressedFace(B(Tool::Fill)));
    EXPECT_FALSE(FillShown());
    EXPECT_TRUE(LineStyleShown());
    EXPECT_TRUE(Normalised());
    // Faces follow the flags, whatever the road.
    Press(Tool::Draw);
    Press(Tool::Draw);
    Press(Tool::Draw);
    for (Tool t : kAll) EXPECT_EQ(ShowsPressedFace(B(t)), t == Tool::Draw) << ToolButtonName(t);
}

TEST_F(ToolButtonsTest, SwitchingTheFillToolOnNeitherNormalisesNorRedraws) {
    // The dot is set behind the canvas's back, so the picture changes only if the page is redrawn.
    S().page.PageDots.At(5, 5) = 1;  // not drawn yet
    const QImage before = window->Picture2->PageImage();
    Press(Tool::Fill);
    EXPECT_EQ(window->Picture2->PageImage(), before);
    PutMark();
    Press(Tool::Fill);
    EXPECT_TRUE(Normalised());
    // After redrawing, the pixel at 6 * 5 + 3 = 33 in both axes, which lies in cell (5,5) at zoom
    // 1, reads 0 in all three colour channels.
    EXPECT_EQ(Rgb(window->Picture2->PageImage().pixel(33, 33)), 0u);
}

TEST_F(ToolButtonsTest, SelectEnablesItsCommandsAndTheGraphToolKeepsTheSelection) {
    const char* actions[] = {"MenuEdgeDetect", "MenuResize", "MenuCopy", "MenuCut"};
    const char* buttons[] = {"Command18", "CutButton", "CopyButton", "DelButton", "ResizeButton"};
    auto commandsEnabled = [&](bool on) {
        for (const char* a : actions) EXPECT_EQ(window->Action(a)->isEnabled(), on) << a;
        for (const char* b : buttons) EXPECT_EQ(window->Button(b)->isEnabled(), on) << b;
    };
    commandsEnabled(false);
    Press(Tool::Select);
    commandsEnabled(true);
    // Paste needs a cut or copy first, so it stays disabled even with the select tool on.
    EXPECT_FALSE(window->Button("PasteButton")->isEnabled());
    // A box dragged on the canvas.
    S().selection.SelectBox = {6, 6, 30, 18};
    S().selection.SelectBoxVisible = true;
    window->ShowSelection();
    // The graph tool keeps the select flag and the visible box, so both tools are on together and
    // the commands stay enabled.
    Press(Tool::Graph);
    EXPECT_TRUE(S().selection.SelectToolOn);
    EXPECT_TRUE(S().tools.GraphToolOn);
    EXPECT_TRUE(window->Picture2->SelectBox.visible);
    commandsEnabled(true);
    // Line switches both tools off, hides the box and disables the commands again.
    Press(Tool::Line);
    EXPECT_EQ(On(), std::vector<Tool>{Tool::Line});
    EXPECT_FALSE(window->Picture2->SelectBox.visible);
    EXPECT_FALSE(S().selection.SelectBoxVisible);
    commandsEnabled(false);
}

TEST_F(ToolButtonsTest, TheSelectButtonResetsTheBoxBothWays) {
    S().selection.SelectBox = {6, 6, 30, 18};
    Press(Tool::Select);
    // Pressing the button resets the box to an empty SelectionRect both when the tool goes on and
    // when it goes off. Pressing it also ends resize mode.
    EXPECT_EQ(S().selection.SelectBox, SelectionRect{});
    EXPECT_FALSE(window->Picture2->SelectBox.visible);
    S().selection.SelectBox = {6, 6, 30, 18};
    S().selection.SelectBoxVisible = true;
    S().selection.ResizeSelectionMode = true;
    Press(Tool::Select);
    EXPECT_EQ(S().selection.SelectBox, SelectionRect{});
    EXPECT_FALSE(S().selection.ResizeSelectionMode);
    EXPECT_FALSE(window->Picture2->SelectBox.visible);
}

TEST_F(ToolButtonsTest, TheTextButtonPlacesTheCursorByTheLabelFont) {
    // At zoom 2, cell 1 is drawn at 6 * 1 * 2 = 12, and the cursor's length is 2 * h, where h
    // depends on the font.
    window->Command19->click();  // zoom 2: the marker is drawn at the page's zoom
    for (const auto& [font, h] :
         std::vector<std::pair<std::string, int>>{{"Braille", 18}, {"Letter", 40}, {"Moon", 32}}) {
        SCOPED_TRACE(font);
        S().text.LabelFont = font;
        // Setting the cursor and margin to 9 shows that pressing the button resets all three to 1.
        S().text.TextCursorX = S().text.TextCursorY = S().text.TextMarginX = 9;
        Press(Tool::Text);
        EXPECT_EQ(S().text.TextCursorX, 1);
        EXPECT_EQ(S().text.TextCursorY, 1);
        EXPECT_EQ(S().text.TextMarginX, 1);
        EXPECT_TRUE(window->Picture2->TCurs.visible);
        EXPECT_EQ(window->Picture2->TCurs.line, QLineF(12, 12, 12, 12 + 2 * h));
        // Switching the tool off hides both the cursor and a text editor that is showing.
        window->TextEditor->show();
        Press(Tool::Text);
        EXPECT_FALSE(window->Picture2->TCurs.visible);
        EXPECT_TRUE(window->TextEditor->isHidden());
    }
}

TEST_F(ToolButtonsTest, OverlaysOfOtherToolsAreHidden) {
    // IndicatorLine is hidden when the graph tool goes on and when the draw tool goes on.
    window->Picture2->IndicatorLine.visible = true;
    Press(Tool::Graph);
    EXPECT_FALSE(window->Picture2->IndicatorLine.visible);
    Press(Tool::Graph);
    window->Picture2->IndicatorLine.visible = true;
    Press(Tool::Draw);
    EXPECT_FALSE(window->Picture2->IndicatorLine.visible);
}

TEST_F(ToolButtonsTest, WithoutAPolygonPaletteThePolygonButtonDrawsBoxes) {
    // With no polygon palette, the button switches on box mode at once: no sides are set and there
    // is no wait.
    window->Palettes().SetPolyStyle(nullptr, {});
    Press(Tool::Polygon);
    EXPECT_TRUE(S().tools.RectangleToolOn);
    EXPECT_FALSE(S().tools.PolygonToolOn);
    EXPECT_EQ(S().tools.PolygonSides, 0);
    EXPECT_FALSE(Tools().WaitingForPolygonChoice());
    // n-gon mode (left by a palette) counts as on, and the button switches it off.
    S().tools.RectangleToolOn = false;
    S().tools.PolygonToolOn = true;
    S().tools.PolygonSides = 6;
    Press(Tool::Line);
    EXPECT_EQ(On(), std::vector<Tool>{Tool::Line});
    EXPECT_FALSE(S().tools.PolygonToolOn);
    EXPECT_EQ(S().tools.PolygonSides, 0);
    EXPECT_FALSE(ShowsPressedFace(B(Tool::Polygon)));
}

TEST_F(ToolButtonsTest, AShapeStillBeingEditedIsCommittedByTheNextTool) {
    Press(Tool::Polygon);
    // A nonzero TriangleEditing is reset to 0 by the next tool's button, and that tool comes on as
    // usual.
    S().tools.TriangleEditing = 1;
    Press(Tool::Line);
    EXPECT_EQ(S().tools.TriangleEditing, 0);
    EXPECT_EQ(On(), std::vector<Tool>{Tool::Line});
}

class PolygonChoiceTest : public ToolButtonsTest {
  protected:
    void SetUp() override {
        ToolButtonsTest::SetUp();
        polyStyle = std::make_unique<QWidget>();
        // Installs a plain QWidget as the polygon palette, with a callback that counts its calls
        // in marksCleared.
        window->Palettes().SetPolyStyle(polyStyle.get(), [this] { ++marksCleared; });
    }
    std::unique_ptr<QWidget> polyStyle;
    int marksCleared = 0;
};

TEST_F(PolygonChoiceTest, TheChoiceArrivesAsANotificationAndSetsTheMode) {
    PutMark();
    // The button calls the callback once, shows both palettes, turns box mode on and waits. It
    // does not yet turn the mark into a dot.
    Press(Tool::Polygon);
    EXPECT_EQ(marksCleared, 1);
    EXPECT_TRUE(Tools().WaitingForPolygonChoice());
    EXPECT_TRUE(polyStyle->isVisible());
    EXPECT_TRUE(LineStyleShown());
    EXPECT_TRUE(S().tools.RectangleToolOn);
    EXPECT_FALSE(Normalised());  // not before the choice
    // A typed 0 keeps the wait.
    Tools().PolygonSidesChosen();
    EXPECT_TRUE(Tools().WaitingForPolygonChoice());
    S().tools.PolygonSides = 1;  // the first keystroke of "12"
    // Any nonzero count ends the wait, switches to n-gon mode and turns the mark into a dot. A
    // later notification while the tool is on changes no mode.
    Tools().PolygonSidesChosen();
    EXPECT_FALSE(Tools().WaitingForPolygonChoice());
    EXPECT_TRUE(S().tools.PolygonToolOn);
    EXPECT_FALSE(S().tools.RectangleToolOn);
    EXPECT_TRUE(Normalised());
    S().tools.PolygonSides = 12;  // the second keystroke changes no mode
    Tools().PolygonSidesChosen();
    EXPECT_TRUE(S().tools.PolygonToolOn);
    // The button switches n-gon mode off and hides both palettes.
    Press(Tool::Polygon);
    EXPECT_TRUE(On().empty());
    EXPECT_FALSE(polyStyle->isVisible());
    EXPECT_FALSE(LineStyleShown());
    EXPECT_EQ(marksCleared, 2);
}

TEST_F(PolygonChoiceTest, FourKeepsRectangleModeAndSwitchingOffCancelsTheWait) {
    Press(Tool::Polygon);
    S().tools.PolygonSides = 4;
    // A count of 4 keeps box mode rather than switching to n-gon mode.
    Tools().PolygonSidesChosen();
    EXPECT_TRUE(S().tools.RectangleToolOn);
    EXPECT_FALSE(S().tools.PolygonToolOn);
    // Off and then on again starts a new wait.
    Press(Tool::Polygon);
    Press(Tool::Polygon);
    ASSERT_TRUE(Tools().WaitingForPolygonChoice());
    // Another tool's button cancels the wait, so a later choice is ignored.
    Press(Tool::Circle);
    EXPECT_FALSE(Tools().WaitingForPolygonChoice());
    EXPECT_EQ(On(), std::vector<Tool>{Tool::Circle});
    // A choice made now changes nothing.
    S().tools.PolygonSides = 6;
    Tools().PolygonSidesChosen();
    EXPECT_EQ(On(), std::vector<Tool>{Tool::Circle});
}

TEST_F(ToolButtonsTest, ZoomingInTurnsNGonModeIntoBoxesWithOneMessage) {
    Press(Tool::Polygon);
    S().tools.RectangleToolOn = false;
    S().tools.PolygonToolOn = true;
    S().tools.PolygonSides = 6;
    // Command19 zooms in. With n-gon mode on, it shows the message once, falls back to box mode
    // and keeps the polygon face pressed.
    window->Command19->click();
    EXPECT_EQ(prompts.Count("Sorry - Polygon Functions not Currently Available in Zoom mode"), 1);
    EXPECT_TRUE(S().tools.RectangleToolOn);
    EXPECT_FALSE(S().tools.PolygonToolOn);
    EXPECT_TRUE(ShowsPressedFace(B(Tool::Polygon)));
    // These two clicks zoom out and back in. Box mode is now on, so no further message is shown
    // and exactly one prompt has been asked in the whole test.
    window->Command19->click();
    window->Command19->click();
    EXPECT_EQ(prompts.asked.size(), 1u);
}

}  // namespace
}  // namespace dw::test
