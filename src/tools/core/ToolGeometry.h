// Pointer geometry of the canvas tools, as pure functions: canvas pixels to
// snapped pixels and dot cells, the Shift constraints of the line and the box,
// the circle's radius and aspect, and the freehand tool's decision per cell.
//
// Snapped pixels are whole unzoomed pixels in which cell column c spans 6c to
// 6c + 5 and has its centre at 6c + 3.
#pragma once

#include <optional>

#include "page/core/DotGrid.h"

namespace dw {

struct CellPos {
    int x;
    int y;
};

// A pointer coordinate in canvas pixels at the given zoom (1 or 2) snapped as
// every canvas handler does first: Int(Int(v / 6) * 6 + 3) / zoom). At zoom 1
// that is the centre pixel of the cell under the pointer, at zoom 2 a pixel
// inside the same cell. Left of or above the canvas it is -2 or less.
double SnapPointer(double canvasPixel, int zoom);

// The cell of a snapped position, clamped to the last column and row of the
// page; nothing when either coordinate is -1 or less (the pointer left of or
// above the canvas), so the caller keeps the cell it had.
std::optional<CellPos> PointerCell(double snappedX, double snappedY, const DotGrid& page);

// The end of a Shift-constrained line or box corner: where the rubber band
// ends, in snapped pixels (the caller multiplies by the zoom), and the cell
// that becomes MouseCellX, MouseCellY.
struct ConstrainedEnd {
    double snappedX;
    double snappedY;
    double cellX;
    double cellY;
};

// The line with Shift held, from the snapped press position (ax, ay) to the
// snapped pointer (x, y) whose cell is `pointerCell`. Near-diagonal offsets
// (each more than half the other) give a 45-degree line whose length is the
// horizontal offset when the line goes right-down or right-up and the vertical
// offset when it goes left; otherwise the line is horizontal (also for equal
// or zero offsets) or vertical. The diagonal end is not clamped: the line is
// drawn as far as the page reaches.
ConstrainedEnd ConstrainLine(double ax, double ay, double x, double y, CellPos pointerCell);

// The box with Shift held, from the snapped press position (bx, by): the
// longer offset is cut to the shorter one, signed as the shorter, so the far
// corner lies on the diagonal that runs down-right and up-left through the
// press. Equal offsets change nothing. The corner's cell is clamped into the
// page so the whole box is drawn; a clamped coordinate puts the band corner on
// the centre of the clamped cell.
ConstrainedEnd ConstrainBox(double bx, double by, double x, double y, CellPos pointerCell,
                            const DotGrid& page);

// The dot ellipse's radius in cells: the distance in columns from the centre
// (ToolStartX) to the pointer (MouseCellX).
double CircleRadiusCells(double toolStartX, double mouseCellX);

// The rubber band's radius in snapped pixels, from the pressed centre.
double CircleBandRadius(double circleCentreX, double snappedX);

// The ellipse's aspect (vertical over horizontal radius): the ratio of the
// pointer's own snapped coordinates, or 1 (a circle) when Shift, Ctrl or Alt is
// held (modifiers: bit set 1 Shift, 2 Ctrl, 4 Alt). Kept in single precision.
float CircleAspectFrom(double snappedX, double snappedY, int modifiers);

// What the freehand tool does with the pointer cell.
enum class FreehandAction {
    // Nothing here: the cell was handled already, or the button does not act
    // on what it holds (the press then goes on to the right-button eraser).
    None,
    // Right button (2) on a cell above 0: the cell becomes 0.
    Erase,
    // Left button (1) on a cell that is not a dot: the cell becomes 1. On a
    // move the previous cell is then joined to it with a dot line; a cell
    // already holding 1 is passed over and does not become the previous cell,
    // so the join bridges it.
    Set,
};

// `button` is exactly 1 or 2 for the action to happen (two buttons held act on
// nothing). The cell is new when it differs from the stroke's previous cell.
FreehandAction FreehandDecide(Cell cellValue, int button, bool newCell);

}  // namespace dw
