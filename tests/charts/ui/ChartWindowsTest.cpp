/*
 * Drives the chart windows through the main-window fixture: the graph tool button and its window,
 * the size and bar-separation boxes, and the data list's buttons. It also covers the ways out of
 * the tool, a bar chart drawn into a selection, and the equation editor's key pad, boxes, solve
 * and error messages. Buttons and boxes are found by object name and pressed or typed into. The
 * outcome is read back from the shared state through S() and window->State(). Every message box is
 * recorded in prompts.asked instead of being shown, so each test can count and inspect them.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "app/ui/MainWindowFixture.h"
#include "charts/core/ChartArea.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"
#include "ground/core/Numbers.h"
#include "tools/core/FillPatterns.h"
#include "tools/ui/Fill.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolPalettes.h"

namespace dw::test {
namespace {

// Each test starts from an open main window holding a new 120 x 120 page.
class ChartWindowsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        Open();
        NewPage(120, 120);
    }
    // A missing child is recorded as a test failure and then returned as null.
    template <typename W>
    static W* In(QWidget* window, const char* name) {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    FaceButton& GraphButton() { return *window->Button(ToolButtonName(Tool::Graph)); }
    // The chart window, shown by the graph tool button.
    Graph& OpenGraph() {
        GraphButton().click();
        return window->Charts->GraphWindow();
    }
    // The equation editor, opened from the chart window.
    frmGraph& OpenEditor() {
        // Command6 also leaves the graph tool, as the exit test shows.
        In<QPushButton>(&OpenGraph(), "Command6")->click();
        return window->Charts->EquationEditor();
    }
    QLineEdit* Box(QWidget* w, const char* name) { return In<QLineEdit>(w, name); }
    void Press(QWidget* w, const char* name) { In<QPushButton>(w, name)->click(); }
    // A selection of the w x h block at (x, y), its box shown.
    void Select(int x, int y, int w, int h) {
        S().selection = SelectionOf(S().page.PageDots, x, y, w, h);
        S().selection.SelectBoxVisible = true;
    }
    // Counts every cell above 0, so provisional marks count as well as dots.
    int Dots() const {
        const auto& cells = window->State().page.PageDots.Cells();
        return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](Cell v) { return v > 0; }));
    }
    // Gives the empty string when no message was asked.
    std::string LastMessage() const { return prompts.asked.empty() ? "" : prompts.asked.back().text; }
};

// The boxes start at 80 % of the embosser's dots. The width box shows a whole number rounded to
// the nearest, so 79.2 gives 79 and 73.6 gives 74. The height box keeps the fraction and
// GraphHeight takes the same value.
TEST_F(ChartWindowsTest, TheSizeBoxesHoldEightyPercentOfThePageAndSnapToIt) {
    struct Case {
        int hDots, vDots;
        const char* width;
        const char* height;
    } cases[] = {{99, 99, "79", "79.2"}, {92, 92, "74", "73.6"}, {120, 100, "96", "80"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hDots);
        window->Embosser->HDots->setText(QString::number(c.hDots));
        window->Embosser->VDots->setText(QString::number(c.vDots));
        Graph& graph = OpenGraph();
        EXPECT_TRUE(graph.isVisible());
        EXPECT_TRUE(S().tools.GraphToolOn);
        EXPECT_TRUE(ShowsPressedFace(GraphButton()));
        QLineEdit* h = Box(&graph, "HAxisDots");
        QLineEdit* v = Box(&graph, "VAxisDots");
        EXPECT_EQ(h->text(), c.width);
        EXPECT_EQ(v->text(), c.height);
        EXPECT_EQ(S().graph.GraphHeight, WholeTextNumber(c.height));
        // Sizes above the limit snap to it; sizes at or below it stay; an
        // empty box becomes 1; a lone sign waits for the rest.
        for (const char* typed : {"500", "20", "", "-"}) {
            h->setText(typed);
            v->setText(typed);
            const bool above = std::string(typed) == "500";
            // Above the limit the text snaps back to the starting size. An empty box shows "1",
            // and "20" or a lone "-" stays as typed.
            EXPECT_EQ(h->text(), above ? c.width : *typed ? typed : "1") << typed;
            EXPECT_EQ(v->text(), above ? c.height : *typed ? typed : "1") << typed;
        }
        // A second press closes the window and releases the tool and its face.
        GraphButton().click();
        EXPECT_FALSE(graph.isVisible());
        EXPECT_FALSE(S().tools.GraphToolOn);
        EXPECT_FALSE(ShowsPressedFace(GraphButton()));
    }
}

TEST_F(ChartWindowsTest, TheBarSeparationStaysFromOneToFour) {
    Graph& graph = OpenGraph();
    QLineEdit* sep = Box(&graph, "GetBarSep");
    struct Case {
        const char* typed;
        const char* shown;
        int16_t barSep;
    } cases[] = {{"3", "3", 4}, {"0", "1", 2}, {"7", "4", 5}, {"", "1", 2}, {"-", "-", 2}, {"2.5", "2.5", 4}};
    for (const Case& c : cases) {
        sep->setText(c.typed);
        EXPECT_EQ(sep->text(), c.shown) << c.typed;
        EXPECT_EQ(S().graph.GraphBarSep, c.barSep) << c.typed;
    }
}

TEST_F(ChartWindowsTest, TheListTakesValuesByEnterAndInsert) {
    Graph& graph = OpenGraph();
    auto* entry = In<QPlainTextEdit>(&graph, "Text1");
    auto* data = In<QListWidget>(&graph, "Data");
    QLabel* count = In<QLabel>(&graph, "Label1");
    auto items = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < data->count(); ++i) texts.push_back(data->item(i)->text().toStdString());
        return texts;
    };
    // Enter in an empty box adds nothing; Enter after typing appends.
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(entry->toPlainText().isEmpty());
    for (const char* value : {"12", "7", "3.5"}) {
        QTest::keyClicks(entry, value);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    EXPECT_EQ(items(), (std::vector<std::string>{"12", "7", "3.5"}));
    EXPECT_EQ(count->text(), "3");
    // After appending, the index equals the item count. Selecting row 1 sets the index to 1 while
    // the label shows "2".
    EXPECT_EQ(S().graph.GraphDataIndex, 3);
    // Clicking an item shows its number.
    data->setCurrentRow(1);
    EXPECT_EQ(count->text(), "2");
    EXPECT_EQ(S().graph.GraphDataIndex, 1);
    // Insert with an empty box puts 0 before the selected item; Enter always appends.
    Press(&graph, "Command3");
    EXPECT_EQ(items(), (std::vector<std::string>{"12", "0", "7", "3.5"}));
    EXPECT_TRUE(data->selectedItems().isEmpty());
    EXPECT_EQ(count->text(), "4");
    // Delete with nothing selected does nothing; with an item selected removes it.
    Press(&graph, "Command5");
    EXPECT_EQ(items().size(), 4u);
    data->setCurrentRow(0);
    Press(&graph, "Command5");
    EXPECT_EQ(items(), (std::vector<std::string>{"0", "7", "3.5"}));
    EXPECT_EQ(count->text(), "3");
    // Command4 empties the list and sets the label to "0".
    Press(&graph, "Command4");
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(count->text(), "0");
}

TEST_F(ChartWindowsTest, ExitAndEquationEditorLeaveTheGraphTool) {
    for (const char* button : {"Command2", "close", "Command6"}) {
        SCOPED_TRACE(button);
        Graph& graph = OpenGraph();
        // The mark is set on a fresh page after the window is open. This way each exit path meets
        // the same single provisional cell.
        NewPage(120, 120);
        S().page.PageDots.At(3, 3) = 4;
        if (std::string(button) == "close")
            graph.close();
        else
            Press(&graph, button);
        EXPECT_FALSE(graph.isVisible());
        EXPECT_FALSE(S().tools.GraphToolOn);
        EXPECT_FALSE(ShowsPressedFace(GraphButton()));
        // Unlike the tool button they leave provisional marks alone.
        EXPECT_EQ(S().page.PageDots.At(3, 3), 4);
    }
    // The last path was Command6, so the editor is left open.
    frmGraph* editor = window->Charts->EquationEditorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Equation Editor");
}

TEST_F(ChartWindowsTest, DrawGraphFillsTheSelectionAndTheSelectionCarriesTheChart) {
    Graph& graph = OpenGraph();
    auto* data = In<QListWidget>(&graph, "Data");
    for (const char* v : {"3", "5", "2"}) data->addItem(v);
    In<QCheckBox>(&graph, "AutoFill")->setChecked(true);
    // A selection whose highest indices are 90 and 50.
    Select(5, 6, 91, 51);
    Press(&graph, "Command1");
    EXPECT_EQ(Box(&graph, "HAxisDots")->text(), "80");
    EXPECT_EQ(Box(&graph, "VAxisDots")->text(), "40");
    EXPECT_EQ(S().graph.GraphLeft, 5 + 8);
    EXPECT_EQ(S().graph.GraphTop, 6 + 4);
    // The value axis from the area's top down to its base line.
    for (int y = 10; y <= 50; ++y) EXPECT_EQ(S().page.PageDots.At(13, y), 1) << y;
    // "Solid" was pressed for the first bar: the bars are solid.
    ASSERT_NE(window->Palettes().FillWindow(), nullptr);
    EXPECT_TRUE(S().fill.FillPatternChosen);
    // (30, 40) lies inside the first bar.
    EXPECT_EQ(S().page.PageDots.At(30, 40), 4);
    const SelectionState& sel = S().selection;
    // After drawing, the selection holds a copy of the page block it covers.
    for (int i = 0; i <= 90; ++i)
        for (int j = 0; j <= 50; ++j) ASSERT_EQ(sel.SelectionDots.At(i, j), S().page.PageDots.At(5 + i, 6 + j));
    EXPECT_TRUE(window->Picture2->SelectBox.visible);
    // The box is 91 cells wide at 6 each.
    EXPECT_EQ(window->Picture2->SelectBox.rect.width(), 6 * 91);
}

TEST_F(ChartWindowsTest, TheKeyPadInsertsAtTheCaretAndTypedLettersAreUpperCase) {
    frmGraph& editor = OpenEditor();
    QLineEdit* eq = Box(&editor, "Equation");
    EXPECT_EQ(eq->text(), "X");
    eq->clear();
    QTest::keyClicks(eq, "sin(x)");
    EXPECT_EQ(eq->text(), "SIN(X)");
    // The selected letters stay and the token goes in front of them.
    eq->setSelection(0, 3);
    Press(&editor, "Command24");
    EXPECT_EQ(eq->text(), "COS(SIN(X)");
    EXPECT_EQ(editor.KeyToken, "COS(");
    // The inverse sine brings no parenthesis.
    Press(&editor, "Command27");
    EXPECT_EQ(eq->text(), "X");
    eq->clear();
    Press(&editor, "Command21");
    QTest::keyClicks(eq, "x");
    Press(&editor, "Command7");
    EXPECT_EQ(eq->text(), "ARCSINX)");
    // With no focus on the key pad, the caret stays in the equation box between presses.
    for (const auto& [name, button] : editor.KeyPadButtons) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name.toStdString();
        EXPECT_FALSE(button->accessibleName().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(editor.KeyPadButtons.size(), 40u);
    EXPECT_EQ(editor.KeyPadButtons.at("Command33")->toolTip(), "nth root of x");
    EXPECT_FALSE(editor.KeyPadButtons.at("Command22")->icon().isNull());
    // The resolution keeps a value above 0; it is not upper-cased.
    QLineEdit* clarity = Box(&editor, "txtClarity");
    // An empty, zero or negative resolution becomes "1". The lower-case "e" typed after it is
    // kept, unlike letters in the equation box.
    for (const char* typed : {"", "0", "-2"}) {
        clarity->setText(typed);
        EXPECT_EQ(clarity->text(), "1") << typed;
    }
    QTest::keyClicks(clarity, "e");
    EXPECT_EQ(clarity->text(), "1e");
}

TEST_F(ChartWindowsTest, SolveDrawsTheEquationIntoTheSelection) {
    frmGraph& editor = OpenEditor();
    In<QCheckBox>(&editor, "ScaleOn")->setChecked(true);
    // The highest indices of 40 leave the selection as it is. The area starts at 10 + nearest(3.5)
    // = 14 and 10 + nearest(3.3) = 13.
    Select(10, 10, 41, 41);
    Press(&editor, "cmdSolve");
    EXPECT_TRUE(prompts.asked.empty()) << LastMessage();
    Graph& graph = window->Charts->GraphWindow();
    EXPECT_EQ(Box(&graph, "HAxisDots")->text(), "35");
    EXPECT_EQ(Box(&graph, "VAxisDots")->text(), "33");
    const GraphArea& area = S().graph;
    EXPECT_EQ(area.GraphLeft, 14);
    EXPECT_EQ(area.GraphTop, 13);
    // y = X: one dot per column, falling 32 rows over 34 columns.
    const PlotState& plot = editor.Plot();
    for (int i = 0; i <= 35; ++i) {
        // The row falls by YScale for each x unit, from the top of the 33-row area. Column i
        // stands i / XScale units to the right of the area's left edge.
        const double yp = 33 - (i / plot.XScale) * plot.YScale;
        EXPECT_EQ(S().page.PageDots.At(14 + i, static_cast<int>(std::nearbyint(13 + yp))), 1) << i;
    }
    // The axes through the middle, with ticks: the y axis in column 14 + 17.
    for (int y = 13; y <= 46; ++y) EXPECT_EQ(S().page.PageDots.At(31, y), 1) << y;
    // A y tick lies two columns left of the axis, at row 13 + 16.
    EXPECT_EQ(S().page.PageDots.At(29, 13 + 16), 1);
    EXPECT_EQ(In<QLabel>(&editor, "lblStatus")->text(), "Equation: y=X");
    EXPECT_TRUE(In<QPushButton>(&editor, "cmdSolve")->isEnabled());
    const SelectionState& sel = S().selection;
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j) ASSERT_EQ(sel.SelectionDots.At(i, j), S().page.PageDots.At(10 + i, 10 + j));
}

TEST_F(ChartWindowsTest, ABadEquationOrIntervalStopsTheSolveWithAMessage) {
    frmGraph& editor = OpenEditor();
    struct Case {
        const char* box;
        const char* text;
        const char* message;
        bool red;
        const char* otherBox = nullptr;  // a second box and its text
        const char* otherText = nullptr;
    } cases[] = {
        {"Equation", "SIN(X", "A closing parenthesis is missing.", true},
        {"Equation", "X=5", "The character \"=\" at character 2 has no place in an expression.", true},
        {"txtToY", "1+", "A value is missing after \"+\" at character 2.", true},
        {"Equation", "SIN X",
         "The function \"SIN\" at character 1 needs its value in parentheses, as in SIN(X).", true},
        {"txtFromX", "FOO", "Empty range", true},
        {"txtToX", "-10", "Empty range", false},
        {"txtToY", "-10", "Empty domain", false},
        {"txtToY", "LOG(0)", "LOG takes values above 0.", false},
        {"txtClarity", "5000", "The resolution asks for too many samples: a plot takes at most 100000.",
         false},
        {"txtToX", "1E308", "Overflow: the range of x is too wide to plot.", false, "txtFromX", "-1E308"},
        {"txtToY", "1E308", "Overflow: the domain of y is too wide to plot.", false, "txtFromY", "-1E308"},
        {"txtToX", "1E-310", "Overflow: the range of x is too narrow to plot.", false, "txtFromX", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Command2 and Command27 reset the boxes and the equation, so each case changes only its
        // own boxes.
        Press(&editor, "Command2");
        Press(&editor, "Command27");
        QLineEdit* box = Box(&editor, c.box);
        box->setText(c.text);
        if (c.otherBox) Box(&editor, c.otherBox)->setText(c.otherText);
        // Clears earlier messages so that the solve's message is the only one recorded.
        prompts.asked.clear();
        Press(&editor, "cmdSolve");
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, c.message);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Critical);
        EXPECT_EQ(prompts.asked[0].title, "Error");
        // The box turns (150, 0, 0) only for a text that cannot be read. It stays unchanged for an
        // empty or too-wide interval, a value out of its function's range and too many samples.
        EXPECT_EQ(box->palette().color(QPalette::Text) == QColor(150, 0, 0), c.red);
        // A refused solve leaves the page without a dot, and the editor stays open and usable.
        EXPECT_EQ(Dots(), 0);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(In<QPushButton>(&editor, "cmdSolve")->isEnabled());
        EXPECT_TRUE(Box(&editor, "Equation")->isEnabled());
    }
    // A good text turns the box black again.
    Press(&editor, "Command2");
    Press(&editor, "Command27");
    Press(&editor, "cmdSolve");
    // The reset text in txtFromX is read again and shown in black, and the solve draws.
    EXPECT_EQ(Box(&editor, "txtFromX")->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_GT(Dots(), 0);
}

}  // namespace
}  // namespace dw::test
