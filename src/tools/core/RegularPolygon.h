// The regular polygon of the polygon tool's n-gon mode: the press, the drag
// that builds the chain of sides, and the commit that writes the sides into
// the page with the dot line.
#pragma once

#include "page/core/DotGrid.h"
#include "tools/core/DotPrimitives.h"
#include "tools/core/PolygonState.h"

namespace dw {

// The press: n sides, each of no length at the press point (x, y). Nothing
// happens for n below 1.
void StartPolygon(PolygonState& polygon, int n, double x, double y);

// The drag to the pointer (x, y): the side length is the offset from corner 0
// along the axis of the larger offset (the vertical one on a tie), with its
// sign; side 0 runs horizontally from corner 0 and each further side turns by
// 2 x 3.14159265 / n. A side length of 0 (or a shape not started, or n below
// 1) leaves the shape as it was and gives false. Otherwise the chain is built
// anew with exactly n sides from corner 0, so a count changed since the press
// leaves no stale sides.
bool DragPolygon(PolygonState& polygon, int n, double x, double y);

// True when some side of the shape has a length.
bool PolygonHasSize(const PolygonState& polygon);

// Writes every side into the page with DrawDotLine, from the cell of its end
// to the cell of its start, in the dash pattern of the line style. A side that
// reaches off the page ends the commit there (the cells before stay written;
// the later sides are not drawn). Either way the shape is gone afterwards:
// the sides and the editor's state are cleared. The tool points are not
// touched. Gives the status of the last side drawn (Done for no sides).
DrawStatus CommitPolygon(DotGrid& page, PolygonState& polygon, int lineStyleIndex);

}  // namespace dw
