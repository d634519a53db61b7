// The tool buttons of the main window's tool frame and the items of its Tools
// menu. A button toggles its tool; switching a tool on first presses the
// button of every other tool that is on (the graph tool leaves the selection
// on), so at most one tool is on. A button shows its pressed face while its
// tool is on, shows or hides the tool's palette or window, hides the canvas
// overlays of other tools and ends by normalising the page.
#pragma once

#include <QObject>
#include <functional>

namespace dw {

class FaceButton;
class ToolPalettes;
struct ToolContext;

// The tools, one per button.
enum class Tool { Fill, Draw, Line, Polygon, Circle, Text, Select, Graph, Bezier };

// The button of a tool: "Command2" ... "Command10".
const char* ToolButtonName(Tool tool);

// Shows the pressed face (on) or the normal face (off) of a tool button by
// swapping its picture slots: on, the normal picture moves into the disabled
// slot and the pressed picture becomes the normal one; off, the pressed
// picture is given back its slot and the normal picture returns from the
// disabled slot. Asking for the face already shown changes nothing.
void SetToolFace(FaceButton& button, bool on);
// True while the button shows its pressed face.
bool ShowsPressedFace(const FaceButton& button);

class ToolButtons : public QObject {
    Q_OBJECT
  public:
    // Connects the tool buttons and the Tools menu items of the main window.
    ToolButtons(ToolContext& tools, ToolPalettes& palettes);

    // Whether a tool is on. The polygon tool is on in either of its modes.
    bool IsOn(Tool tool) const;

    void Command2_Click();   // fill
    void Command3_Click();   // draw
    void Command4_Click();   // line
    void Command5_Click();   // polygon
    void Command6_Click();   // circle
    void Command7_Click();   // text
    void Command8_Click();   // select
    void Command9_Click();   // graph
    void Command10_Click();  // Bezier

    // The polygon palette calls this after a choice has set PolygonSides (a
    // preset or a typed count). While the polygon button waits for the first
    // choice, a count other than 4 switches the tool to n-gon mode and the
    // page is normalised; any later choice changes nothing here.
    void PolygonSidesChosen();
    // True from the polygon button's switching on until the palette's first
    // choice; switching the polygon tool off ends the wait.
    bool WaitingForPolygonChoice() const { return waitingForPolygonChoice_; }

    // The chart window, made when the graph tool first needs it: shown while
    // the graph tool is on.
    void SetGraphWindow(std::function<QWidget*()> graph) { graphWindow_ = std::move(graph); }

  private:
    FaceButton& ButtonOf(Tool tool) const;
    // Step 1 of every button: press the buttons of the tools in `order` that are on.
    void SwitchOff(std::initializer_list<Tool> order);
    void HideSelectBox();
    void HideIndicatorLine();
    void ShowFace(Tool tool);
    void NormalizeAndRedraw();

    ToolContext& w_;
    ToolPalettes& palettes_;
    std::function<QWidget*()> graphWindow_;
    bool waitingForPolygonChoice_ = false;
};

}  // namespace dw
