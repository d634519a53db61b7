// The two filters that reduce dot areas to their edges: the outline filter
// over the selected rectangle and the edge filter over the whole page.
#pragma once

#include <functional>

#include "page/core/DotGrid.h"
#include "page/core/PageOfDots.h"
#include "tools/core/ToolState.h"

namespace dw {

// Thins the dots of the rectangle of columns originX to originX + maxI and
// rows originY to originY + maxJ to their rims: a dot is cleared exactly when
// its four edge neighbours (left, right, above, below) are dots inside the
// rectangle; every other dot stays. Runs end at the rectangle's edge, and
// cells of the rectangle off the page count as outside it. The page must hold
// only 0 and 1 (normalised). Cells outside the rectangle are not touched.
void OutlineRectangle(DotGrid& page, int originX, int originY, int maxI, int maxJ);

// What the edge filter asks of its caller while it runs.
struct EdgeFilterHooks {
    // Called often (after every flooded area and within long walks): true
    // when the user has cancelled, and the filter stops at once.
    std::function<bool()> Cancelled;
    // An empty area has just been flooded; the page may be shown.
    std::function<void()> AreaFlooded;
};

// The edge filter's work on a normalised page (values 0 and 1): every area of
// dots is reduced to the dots that end one of its horizontal or vertical runs,
// with the page read as one line in each sweep's order (so a run goes on from
// the end of one column or row into the next); then every empty area, in the
// column-major order of its first cell, is flooded solid (FloodFillDots with
// the fill pattern set solid, the seed left in MouseCellX/MouseCellY) and its
// run ends marked the same way. At the end only the marks are dots.
//
// Each sweep sequence gives a run cell (a dot, a flooded cell or an earlier
// mark) an edge mark exactly when the cell before it in one of the four sweep
// orders is no run cell (or it has none), and finishes it otherwise; so after
// the first sequence only the flooded area and the marks right after it need
// to be looked at again, which keeps every area's work to its own size.
//
// Returns false when cancelled; the page is then left mid-way, for the caller
// to restore.
bool EdgeFilterPasses(DotGrid& page, ToolPoints& points, PatternCells& fillPattern, const EdgeFilterHooks& hooks);

}  // namespace dw
