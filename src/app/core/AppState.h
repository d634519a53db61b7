// The program's long-lived state, one object that the main window owns and
// hands by reference to whatever needs it.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/PageImage.h"
#include "app/core/PageOfDots.h"
#include "app/core/UndoHistory.h"
#include "documents/core/EmbosserDefinition.h"
#include "tools/core/BezierCurve.h"
#include "text/core/SixKeyChords.h"
#include "text/core/TextCursor.h"
#include "tools/core/DotClipboard.h"
#include "tools/core/PolygonState.h"
#include "tools/core/Selection.h"
#include "tools/core/ToolState.h"

namespace dw {

// The state the picture sources, the size boxes and the conversion share: the
// target size in dots, the last picture's size and aspect, and the aspects of
// the last fit.
struct ImageConversion {
    double ConvWidth = 100;
    double ConvHeight = 100;
    // The last picture's size, twips.
    float ImageWidth = 0;
    float ImageHeight = 0;
    // ImageWidth / ImageHeight; 1 before any picture.
    double ImageAspect = 1;
    // ConvWidth / ConvHeight when the target was last fitted.
    double TargetAspect = 1;
    // ImageAspect / TargetAspect.
    double AspectCorrection = 1;
};

// The chart or plot area in page dots and the chart scales, shared by the
// chart window, the chart rasteriser and the equation plotter.
struct GraphArea {
    int16_t GraphWidth = 0;
    // Dots; not rounded (80 % of a page 99 dots high is 79.2).
    double GraphHeight = 0;
    // Page column and row of the area's top-left cell.
    int16_t GraphLeft = 0;
    int16_t GraphTop = 0;
    // Columns from one bar's right edge to the next bar's left edge: the bar
    // separation box's number plus 1.
    int16_t GraphBarSep = 0;
    int16_t GraphBarWidth = 0;
    // Dots per unit of value.
    double GraphValueScale = 0;
    // The largest value of the list, never below 0.
    double GraphMax = 0;
    // The clicked item of the list, or the insertion point (the item count).
    int16_t GraphDataIndex = 0;
};

// The canvas size in twips at zoom 1, as it was right after the last new page.
struct CanvasGeometry {
    double CanvasWidthTwips = 0;
    double CanvasHeightTwips = 0;
};

struct AppState {
    PageOfDots page;
    RecoveryState recovery;
    PageView view;
    CanvasGeometry canvas;
    ToolPoints points;
    ToolFlags tools;
    StrokeState stroke;
    SelectionState selection;
    DotClipboard clipboard;
    LineStyleState lineStyle;
    FillState fill;
    PolygonState polygon;
    BezierState bezier;
    EmbosserSettings embosser;
    ImageConversion conversion;
    GraphArea graph;

    // The page or a cut-out as braille-ASCII text, for the command that is
    // building it.
    std::string BrailleText;
    // The checked item of the export-version menu: "11.1", "10.6", "10.5",
    // "10.4", or "" when none is checked. Only "10.6" changes what is written.
    std::string ExportVersion;
    // The file a cut-out load reads without asking; "" except while the
    // recovery file is being restored.
    std::string RecoveryLoadPath;

    // The label tool's text cursor and label font, and six-key entry.
    TextCursor text;
    SixKeyEntry sixKey;

    bool Version106Checked() const { return ExportVersion == "10.6"; }
};

}  // namespace dw
