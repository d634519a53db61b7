// The program's long-lived state, one object that the main window owns and
// hands by reference to whatever needs it.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/BrailleKeyTable.h"
#include "app/core/PageImage.h"
#include "app/core/PageOfDots.h"
#include "app/core/UndoHistory.h"
#include "documents/core/EmbosserDefinition.h"
#include "tools/core/DotClipboard.h"
#include "tools/core/Selection.h"
#include "tools/core/ToolState.h"

namespace dw {

// The image conversion's target size and the loaded picture's aspect.
struct ImageConversion {
    int ConvWidth = 100;
    int ConvHeight = 100;
    double ImageAspect = 1;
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

    BrailleKeyTable brailleKeys{};
    bool SixKeyMode = false;
    // "Braille", "Letter" or "Moon".
    std::string LabelFont = "Braille";
    // The text cursor in dots and the column new lines return to.
    int TextCursorX = 1;
    int TextCursorY = 1;
    int TextMarginX = 1;

    bool Version106Checked() const { return ExportVersion == "10.6"; }
};

}  // namespace dw
