// The state of the polygon tool's n-gon mode: the chain of sides of the shape
// being drawn or edited, and the editor's handle state.
//
// Positions are snapped pixels (whole unzoomed pixels, cell c spanning 6c to
// 6c + 5): the canvas multiplies them by the zoom to show them, and the cell
// of a position is Int(position / 6).
#pragma once

#include <vector>

namespace dw {

// One side of the chain, from its start (x1, y1) to its end (x2, y2). The end
// of side i is the start of side i + 1, and the end of the last side is the
// start of side 0; corner k is the start of side k.
struct PolySide {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// What the canvas shows after a move of the editor: the handle, with its
// top-left corner 4 pixels left of and above the point it marks (where the
// corner or the side's middle stands after the move), and the size-all
// pointer.
struct EditFeedback {
    bool handleShown = false;
    int handleLeft = 0;
    int handleTop = 0;
};

// The corner and side handles of triangle and quadrilateral editing. Lines are
// side numbers of the chain.
struct PolygonEditState {
    // A side handle was active on the last move: the next move skips the
    // corner tests.
    bool EditSideHit = false;
    // Corner: the side whose end is the corner (A) and the side whose start it
    // is (B). Side: the dragged side (A), the side before it (B) and the side
    // after it (C).
    int EditLineA = 0;
    int EditLineB = 0;
    int EditLineC = 0;
    // The handle was last shown on a corner, or on a side: a drag moves that
    // corner or side wherever it starts. Kept until the shape is committed.
    bool VertexHandleShown = false;
    bool SideHandleShown = false;
    // The side number 1 to 4 (1 = side 3, 2 = side 2, 3 = side 1, 4 = side 0)
    // of the last side hit.
    int SelectedSide = 0;
    // The handle as the last move left it, so that a change of zoom shows it
    // at the same point.
    EditFeedback Handle;
};

struct PolygonState {
    // Exactly the sides of the shape being drawn or edited; empty otherwise.
    std::vector<PolySide> Sides;
    // A press of the n-gon tool started the shape and its release has not
    // come yet.
    bool PolygonDrawing = false;
    // The signed side length the drag gave, snapped pixels.
    double PolygonSideLength = 0;
    PolygonEditState edit;
};

}  // namespace dw
