// Editing a placed triangle or quadrilateral of the polygon tool: on every
// pointer move, hovering near a corner (or, with four sides, near the middle
// of a side) shows the square handle there; moving with a button held drags
// the corner, or moves the side parallel to itself with its neighbours
// following. The shape is the chain of sides of PolygonState; positions are
// snapped pixels.
#pragma once

#include <vector>

#include "tools/core/PolygonState.h"

namespace dw {

// The handle's side, pixels.
constexpr int kEditHandleSize = 9;

// Hit zones, all comparisons strict, with w = h = kEditHandleSize: a corner at
// (vx, vy) is hit when vx - 15 < x < vx + w + 15 and vy - 15 < y < vy + h + 15;
// a side whose whole middle is (sx, sy) when sx - 20 < x < sx + w + 20 and
// sy - 20 < y < sy + h + 20.
bool InCornerZone(double vx, double vy, double x, double y);
bool InSideZone(int sx, int sy, double x, double y);

// One move of the pointer (x, y) over a three-sided shape; buttonHeld when any
// button is held. Without a button the corners are tested (corner 2, 1, 0);
// with one, the corner the handle was last shown on follows the pointer. The
// handle to show is returned and kept in edit.Handle.
EditFeedback EditTriangleVertex(PolygonEditState& edit, std::vector<PolySide>& sides, double x, double y,
                                bool buttonHeld);

// The same for a four-sided shape: corners 3, 2, 1, 0, then the middles of
// sides 3, 2, 1, 0; a corner found wins over every side, and the move after one
// on which a side was hit skips the corners. A side drag keeps the side's
// length and direction and puts its middle under the pointer.
EditFeedback EditQuadVertexOrSide(PolygonEditState& edit, std::vector<PolySide>& sides, double x, double y,
                                  bool buttonHeld);

}  // namespace dw
