#include "tools/ui/ToolButtons.h"

#include <QAction>

#include "ground/ui/Named.h"
#include "page/ui/Canvas.h"
#include "text/ui/LabelCommands.h"
#include "text/ui/TextEd.h"
#include "tools/core/FloodFill.h"
#include "tools/core/Selection.h"
#include "tools/ui/CanvasBranches.h"
#include "tools/ui/SelectionCommands.h"
#include "tools/ui/ToolPalettes.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

const char* ToolButtonName(Tool tool) {
    switch (tool) {
        case Tool::Fill:
            return "Command2";
        case Tool::Draw:
            return "Command3";
        case Tool::Line:
            return "Command4";
        case Tool::Polygon:
            return "Command5";
        case Tool::Circle:
            return "Command6";
        case Tool::Text:
            return "Command7";
        case Tool::Select:
            return "Command8";
        case Tool::Graph:
            return "Command9";
        case Tool::Bezier:
            return "Command10";
    }
    return "";
}

bool ShowsPressedFace(const FaceButton& button) {
    return !button.Picture.isNull() && button.Picture.cacheKey() == button.DownPicture.cacheKey();
}

void SetToolFace(FaceButton& button, bool on) {
    const bool pressed = ShowsPressedFace(button);
    if (on && !pressed) {
        button.DisabledPicture = button.Picture;
        button.Picture = button.DownPicture;
    } else if (!on && pressed) {
        button.DownPicture = button.Picture;
        button.Picture = button.DisabledPicture;
    }
    button.ShowPicture();
}

ToolButtons::ToolButtons(ToolContext& tools, ToolPalettes& palettes) : w_(tools), palettes_(palettes) {
    const std::pair<Tool, void (ToolButtons::*)()> handlers[] = {
        {Tool::Fill, &ToolButtons::Command2_Click},    {Tool::Draw, &ToolButtons::Command3_Click},
        {Tool::Line, &ToolButtons::Command4_Click},    {Tool::Polygon, &ToolButtons::Command5_Click},
        {Tool::Circle, &ToolButtons::Command6_Click},  {Tool::Text, &ToolButtons::Command7_Click},
        {Tool::Select, &ToolButtons::Command8_Click},  {Tool::Graph, &ToolButtons::Command9_Click},
        {Tool::Bezier, &ToolButtons::Command10_Click},
    };
    for (const auto& [tool, handler] : handlers) {
        // A press, with the presses it makes, changes the palettes shown as
        // one: a palette it hides and shows again stays on the screen.
        connect(&ButtonOf(tool), &QAbstractButton::clicked, this, [this, handler = handler] {
            const ToolPalettes::Changes changes(palettes_);
            (this->*handler)();
        });
    }
    // The Tools menu only presses the buttons.
    const std::pair<const char*, Tool> items[] = {
        {"MDraw", Tool::Draw},     {"MLine", Tool::Line},        {"MBox", Tool::Polygon},
        {"MCircle", Tool::Circle}, {"MText", Tool::Text},        {"FillMenu", Tool::Fill},
        {"MSelect", Tool::Select}, {"BezierMenu", Tool::Bezier}, {"GraphMenu", Tool::Graph},
    };
    for (const auto& [name, tool] : items) {
        QAction* item = w_.window.Action(name);
        if (!item) continue;
        connect(item, &QAction::triggered, this, [this, tool] { ButtonOf(tool).click(); });
    }
}

FaceButton& ToolButtons::ButtonOf(Tool tool) const { return *w_.window.Button(ToolButtonName(tool)); }

bool ToolButtons::IsOn(Tool tool) const {
    const ToolsState& s = w_.state;
    switch (tool) {
        case Tool::Fill:
            return s.tools.FillToolOn;
        case Tool::Draw:
            return s.tools.DrawToolOn;
        case Tool::Line:
            return s.tools.LineToolOn;
        case Tool::Polygon:
            return s.tools.RectangleToolOn || s.tools.PolygonToolOn;
        case Tool::Circle:
            return s.tools.CircleToolOn;
        case Tool::Text:
            return s.tools.TextToolOn;
        case Tool::Select:
            return s.selection.SelectToolOn;
        case Tool::Graph:
            return s.tools.GraphToolOn;
        case Tool::Bezier:
            return s.tools.BezierToolOn;
    }
    return false;
}

void ToolButtons::SwitchOff(std::initializer_list<Tool> order) {
    // Each press runs whole: the tool goes off, its face, windows and the page
    // follow, before the next tool is looked at.
    for (Tool tool : order) {
        if (IsOn(tool)) ButtonOf(tool).click();
    }
}

void ToolButtons::HideSelectBox() {
    w_.state.selection.SelectBoxVisible = false;
    w_.window.ShowSelection();
}

void ToolButtons::HideIndicatorLine() {
    w_.canvas->IndicatorLine.visible = false;
    w_.canvas->OverlaysChanged();
}

void ToolButtons::ShowFace(Tool tool) { SetToolFace(ButtonOf(tool), IsOn(tool)); }

void ToolButtons::NormalizeAndRedraw() {
    NormalizePage(w_.state.page.PageDots);
    w_.window.RedrawPage();
}

void ToolButtons::Command2_Click() {
    SwitchOff({Tool::Polygon, Tool::Circle, Tool::Text, Tool::Select, Tool::Draw, Tool::Line, Tool::Bezier,
               Tool::Graph});
    HideSelectBox();
    bool& on = w_.state.tools.FillToolOn;
    on = !on;
    ShowFace(Tool::Fill);
    palettes_.ShowFill(on);
    // The pattern dots stay provisional while the tool is on, so that an area
    // can be filled again with another pattern.
    if (!on) NormalizeAndRedraw();
}

void ToolButtons::Command3_Click() {
    SwitchOff({Tool::Polygon, Tool::Circle, Tool::Text, Tool::Select, Tool::Fill, Tool::Line, Tool::Bezier,
               Tool::Graph});
    HideSelectBox();
    HideIndicatorLine();
    bool& on = w_.state.tools.DrawToolOn;
    on = !on;
    ShowFace(Tool::Draw);
    NormalizeAndRedraw();
}

void ToolButtons::Command4_Click() {
    SwitchOff({Tool::Polygon, Tool::Circle, Tool::Text, Tool::Select, Tool::Fill, Tool::Draw, Tool::Bezier,
               Tool::Graph});
    HideSelectBox();
    HideIndicatorLine();
    bool& on = w_.state.tools.LineToolOn;
    on = !on;
    ShowFace(Tool::Line);
    palettes_.ShowLineStyle(on);
    NormalizeAndRedraw();
}

void ToolButtons::Command5_Click() {
    ToolFlags& t = w_.state.tools;
    // A triangle or quadrilateral still being edited is committed first, so
    // switching to any other tool (which presses this button) commits it too.
    if (t.ShapeEditing()) CommitPolygon(w_);
    palettes_.ClearPolyStyleMarks();
    palettes_.ShowPolyStyle(false);
    // The button's own toggle acts on rectangle mode: n-gon mode becomes
    // rectangle mode first, so that the toggle switches the tool off.
    t.PolygonSides = 0;
    if (t.PolygonToolOn) {
        t.PolygonToolOn = false;
        t.RectangleToolOn = true;
    }
    // Any press ends a wait for the palette's choice.
    waitingForPolygonChoice_ = false;
    SwitchOff({Tool::Line, Tool::Circle, Tool::Text, Tool::Select, Tool::Fill, Tool::Draw, Tool::Bezier,
               Tool::Graph});
    HideSelectBox();
    t.RectangleToolOn = !t.RectangleToolOn;
    ShowFace(Tool::Polygon);
    if (t.RectangleToolOn) {
        t.PolygonSides = 0;
        palettes_.ShowPolyStyle(true);
        palettes_.ShowLineStyle(true);
        if (palettes_.PolyStyle()) {
            // The palette's choice arrives through PolygonSidesChosen, which
            // sets the mode and normalises the page.
            waitingForPolygonChoice_ = true;
            return;
        }
        // Without a polygon palette no choice can come: the tool stays in
        // rectangle mode.
    } else {
        palettes_.ShowPolyStyle(false);
        palettes_.ShowLineStyle(false);
    }
    NormalizeAndRedraw();
}

void ToolButtons::PolygonSidesChosen() {
    ToolFlags& t = w_.state.tools;
    if (!waitingForPolygonChoice_ || t.PolygonSides == 0) return;
    waitingForPolygonChoice_ = false;
    // 4 keeps the mode the choice left: rectangle after "Rectangle" or a typed
    // 4, n-gon after "Trapezoid".
    if (t.PolygonSides != 4) {
        t.RectangleToolOn = false;
        t.PolygonToolOn = true;
    }
    NormalizeAndRedraw();
}

void ToolButtons::Command6_Click() {
    SwitchOff({Tool::Line, Tool::Polygon, Tool::Text, Tool::Select, Tool::Fill, Tool::Draw, Tool::Bezier,
               Tool::Graph});
    HideSelectBox();
    bool& on = w_.state.tools.CircleToolOn;
    on = !on;
    ShowFace(Tool::Circle);
    palettes_.ShowLineStyle(on);
    NormalizeAndRedraw();
}

void ToolButtons::Command7_Click() {
    SwitchOff({Tool::Line, Tool::Polygon, Tool::Circle, Tool::Select, Tool::Fill, Tool::Draw, Tool::Bezier,
               Tool::Graph});
    HideSelectBox();
    ToolsState& s = w_.state;
    s.tools.TextToolOn = !s.tools.TextToolOn;
    ShowFace(Tool::Text);
    Canvas& canvas = *w_.canvas;
    if (s.tools.TextToolOn) {
        // The text cursor starts at dot column 1, row 1; new lines return to
        // column 1. Its marker is drawn at the page's zoom.
        s.text.TextCursorX = 1;
        s.text.TextMarginX = 1;
        s.text.TextCursorY = 1;
        canvas.TCurs.visible = true;
        PlaceTextMarker(canvas, s.text, s.view.Zoom);
        canvas.setFocus();
    } else {
        canvas.TCurs.visible = false;
        if (w_.textEditor) w_.textEditor->hide();
    }
    NormalizeAndRedraw();
}

void ToolButtons::Command8_Click() {
    SwitchOff({Tool::Line, Tool::Polygon, Tool::Circle, Tool::Text, Tool::Fill, Tool::Draw, Tool::Bezier,
               Tool::Graph});
    SelectionState& sel = w_.state.selection;
    // The box goes to 0, 0 with no size either way; the first drag shows it.
    SelectToolSwitched(sel, !sel.SelectToolOn);
    const bool on = sel.SelectToolOn;
    ShowFace(Tool::Select);
    for (const char* item : {"MenuEdgeDetect", "MenuResize", "MenuCopy", "MenuCut"}) {
        if (QAction* action = w_.window.Action(item)) action->setEnabled(on);
    }
    for (const char* name : {"Command18", "CutButton", "CopyButton", "DelButton", "ResizeButton"}) {
        if (FaceButton* button = w_.window.Button(name)) button->setEnabled(on);
    }
    // Switching off also ends resize mode, whose handle goes with it.
    if (w_.selection) w_.selection->ShowHandle();
    w_.window.ShowSelection();
    NormalizeAndRedraw();
}

void ToolButtons::Command9_Click() {
    // The selection stays on: the chart draws into it.
    SwitchOff({Tool::Polygon, Tool::Circle, Tool::Text, Tool::Fill, Tool::Line, Tool::Bezier, Tool::Draw});
    HideIndicatorLine();
    bool& on = w_.state.tools.GraphToolOn;
    on = !on;
    ShowFace(Tool::Graph);
    if (QWidget* graph = graphWindow_ ? graphWindow_() : nullptr) {
        if (on)
            graph->show();
        else
            graph->hide();
    }
    NormalizeAndRedraw();
}

void ToolButtons::Command10_Click() {
    SwitchOff({Tool::Polygon, Tool::Circle, Tool::Text, Tool::Select, Tool::Draw, Tool::Line, Tool::Fill,
               Tool::Graph});
    bool& on = w_.state.tools.BezierToolOn;
    on = !on;
    // An unfinished curve is dropped either way.
    ClearBezierPoints(w_);
    ShowFace(Tool::Bezier);
    NormalizeAndRedraw();
}

}  // namespace dw
