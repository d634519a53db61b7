// What the tools work with: the parts of the program's state they change, the
// window's services over the page window's (its canvas, scroll bars, status
// panels and place on the screen), and the tools' own controllers. The main
// window implements ToolWindow and makes the one ToolContext that the tool
// buttons, the palettes, the pointer handlers and the selection's commands
// share.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "ground/ui/FaceButton.h"
#include "page/core/PageImage.h"
#include "page/core/PageOfDots.h"
#include "page/ui/PageWindow.h"
#include "platform/DesktopServices.h"
#include "text/core/TextCursor.h"
#include "tools/core/BezierCurve.h"
#include "tools/core/DotClipboard.h"
#include "tools/core/PolygonState.h"
#include "tools/core/Selection.h"
#include "tools/core/ToolState.h"

class QScrollBar;

namespace dw {

class Canvas;
class SelectionCommands;
class ToolButtons;

// The parts of the program's state the tools work on.
struct ToolsState {
    PageOfDots& page;
    PageView& view;
    ToolPoints& points;
    ToolFlags& tools;
    StrokeState& stroke;
    SelectionState& selection;
    DotClipboard& clipboard;
    LineStyleState& lineStyle;
    FillState& fill;
    PolygonState& polygon;
    BezierState& bezier;
    TextCursor& text;
    // The embosser's resolution, which the selection's measurements are in.
    const std::string& embosserResolution;
};

class ToolWindow : public PageWindow {
public:
    // The window as a widget: the palettes' owner and its screen.
    virtual QWidget& Widget() = 0;
    // The window's scroll bars over the canvas.
    virtual QScrollBar& ScrollAcross() = 0;
    virtual QScrollBar& ScrollDown() = 0;
    // Pixels of the window's geometry for twips, and back, at the screen's
    // resolution.
    virtual int PixelsX(double twips) const = 0;
    virtual int PixelsY(double twips) const = 0;
    virtual double TwipsX(double pixels) const = 0;
    virtual double TwipsY(double pixels) const = 0;
    // The tool panel's width, twips.
    virtual double Frame1Width() const = 0;
};

struct ToolContext {
    ToolWindow& window;
    ToolsState state;
    Services& desktop;
    Canvas* canvas;
    // Made after the context, in this order; null until then.
    SelectionCommands* selection = nullptr;
    ToolButtons* buttons = nullptr;
    // The text editor window, which the text tool hides when it goes off.
    QPointer<QWidget> textEditor;
};

}  // namespace dw
