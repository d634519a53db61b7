// The branches of tools that are not part of the program yet: each does
// nothing and lets the canvas handler go on.
#include "tools/ui/CanvasBranches.h"

namespace dw {

void BezierPressBranch(WinDWmain&, const CanvasEvent&) {}
bool SelectionPressBranch(WinDWmain&, const CanvasEvent&) { return false; }
bool PolygonPressBranch(WinDWmain&, const CanvasEvent&) { return false; }

void BezierMoveBranch(WinDWmain&, const CanvasEvent&) {}
void SelectionHoverBranch(WinDWmain&, CanvasEvent&) {}
void ResizeSelectionMoveBranch(WinDWmain&, const CanvasEvent&) {}
bool MoveSelectionMoveBranch(WinDWmain&, const CanvasEvent&) { return false; }
bool SelectionBandMoveBranch(WinDWmain&, const CanvasEvent&) { return false; }
bool TriangleEditMoveBranch(WinDWmain&, const CanvasEvent&) { return false; }
bool QuadEditMoveBranch(WinDWmain&, const CanvasEvent&) { return false; }
bool PolygonMoveBranch(WinDWmain&, const CanvasEvent&) { return false; }

bool BezierReleaseBranch(WinDWmain&, const CanvasEvent&) { return false; }
bool SelectionReleaseBranch(WinDWmain&, const CanvasEvent&) { return false; }
void PolygonReleaseBranch(WinDWmain&, const CanvasEvent&) {}

void CommitPolygon(WinDWmain&) {}
void ClearBezierPoints(WinDWmain&) {}

}  // namespace dw
