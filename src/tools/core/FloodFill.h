// The flood fill that covers an area enclosed by dots with the fill pattern,
// and the page normalising that turns every provisional mark into a plain dot.
#pragma once

#include "app/core/DotGrid.h"
#include "tools/core/ToolState.h"

namespace dw {

enum class FillStatus {
    // The region was filled; the caller redraws.
    Filled,
    // The seed holds a dot: nothing changed, no redraw.
    SeedOnDot,
    // The seed is not a cell of the page (or not a number): nothing changed.
    // The calling operation ends here.
    SeedOffPage,
};

// True when a fill spreads into a cell holding v: an empty cell or a pattern
// dot of an earlier fill. Any other value bounds a region.
inline bool Fillable(Cell v) { return v == 0 || v == 4; }

// Fills the region around the seed cell (MouseCellX, MouseCellY), each
// rounded to the nearest whole number, halves to even. The region is the seed
// and every cell holding 0 or 4 reached from it by steps up, down, left and
// right; any other value bounds it. Every cell (x, y) of the region gets
// fillPattern[x mod 6][y mod 6], so the pattern is anchored to the page origin
// and two fills side by side line up without a seam. Cells marked 2 (frontier)
// or 3 (region) before the call are taken into the region as well, so no 2 or
// 3 is left on the page afterwards.
FillStatus FloodFillDots(DotGrid& page, const ToolPoints& points, const PatternCells& fillPattern);

// Every cell above 0 becomes 1 and every other cell 0. The caller redraws.
void NormalizePage(DotGrid& page);

}  // namespace dw
