// Scaling the selected block to the rectangle of a handle drag, and the
// selection's size in embossed units for the status bar.
#pragma once

#include <string>
#include <string_view>

#include "page/core/DotGrid.h"
#include "tools/core/Selection.h"

namespace dw {

// Scales the selected block, by nearest-neighbour sampling, to the rectangle
// from (SelOriginX, SelOriginY) to (SelCornerX, SelCornerY) and puts it on the
// page in place of the old block; SelectionDots becomes the new block. Only
// cells holding exactly 1 count as dots; provisional marks are dropped. Page
// dots inside the new rectangle but outside the old block stay and join the
// selection. Ends resize mode. Cells outside the page are skipped; the
// selection keeps its own cells there.
//
// The caller takes the undo snapshot (SaveUndoAndRecovery) first. Returns
// false, changing nothing, when the corner lies left of or above the origin.
bool ResizeSelection(DotGrid& page, SelectionState& sel);

// Measures SelectionDots for the embosser resolution code "1" (2.5 mm dot
// pitch), "2" (2 mm) or "3" (1.6 mm) and stores the result in SelMeasure.
// Returns false, keeping SelMeasure, for any other code or when a figure does
// not fit 16 bits.
bool MeasureSelection(SelectionState& sel, std::string_view embosserResolution);

// The status bar texts of a measurement: panel 4 (" 3 Cells ( 15mm)") and
// panel 5 (" 3 Lines ( 25mm)").
struct MeasureTexts {
    std::string Cells;
    std::string Lines;
};
MeasureTexts MeasurePanelTexts(const SelectionMeasure& measure);

}  // namespace dw
