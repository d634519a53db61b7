// The program's long-lived state, one object that the main window owns and
// hands by reference to whatever needs it.
#pragma once

#include <cstdint>
#include <string>

#include "charts/core/ChartArea.h"
#include "documents/core/DocumentState.h"
#include "documents/core/EmbosserDefinition.h"
#include "image/core/ConversionSize.h"
#include "page/core/PageImage.h"
#include "page/core/PageOfDots.h"
#include "page/core/UndoHistory.h"
#include "text/core/SixKeyChords.h"
#include "text/core/TextCursor.h"
#include "tools/core/BezierCurve.h"
#include "tools/core/DotClipboard.h"
#include "tools/core/PolygonState.h"
#include "tools/core/Selection.h"
#include "tools/core/ToolState.h"

namespace dw {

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

    DocumentState documents;

    // The label tool's text cursor and label font, and six-key entry.
    TextCursor text;
    SixKeyEntry sixKey;

    bool Version106Checked() const { return documents.Version106Checked(); }
};

}  // namespace dw
