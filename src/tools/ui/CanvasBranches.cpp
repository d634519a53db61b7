// The branches of tools that are not part of the program yet: each does
// nothing and lets the canvas handler go on. The selection's branches are in
// SelectionBranches.cpp.
#include "tools/ui/CanvasBranches.h"

namespace dw {

void BezierPressBranch(WinDWmain&, const CanvasEvent&) {}
bool PolygonPressBranch(WinDWmain&, const CanvasEvent&) { return false; }

void BezierMoveBranch(WinDWmain&, const CanvasEvent&) {}
bool TriangleEditMoveBranch(WinDWmain&, const CanvasEvent&) { return false; }
bool QuadEditMoveBranch(WinDWmain&, const CanvasEvent&) { return false; }
bool PolygonMoveBranch(WinDWmain&, const CanvasEvent&) { return false; }

bool BezierReleaseBranch(WinDWmain&, const CanvasEvent&) { return false; }
void PolygonReleaseBranch(WinDWmain&, const CanvasEvent&) {}

void CommitPolygon(WinDWmain&) {}
void ClearBezierPoints(WinDWmain&) {}

}  // namespace dw
