/*
 * Converts pointer pixels into snapped pixels and cells, applies the Shift constraints of the line
 * and box tools, and supplies the circle's radii and aspect and the freehand tool's per-cell
 * choice. The functions keep no state; SnapPointer's result is what the others take as snapped
 * input.
 */
#include "tools/core/ToolGeometry.h"

#include <algorithm>
#include <cmath>

#include "ground/core/Numbers.h"

namespace dw {
namespace {

// A snapped coordinate inside cell c, used when a corner is moved into the page.
double CellCentre(double c) { return 6 * c + 3; }

}  // namespace

double SnapPointer(double canvasPixel, int zoom) {
    // Example at zoom 1: canvas pixel 25 lies in column 4 (pixels 24 to 29) and snaps to its
    // centre, 27. max(zoom, 1) keeps a zoom of 0 or less out of the division.
    const double snapped = Int(canvasPixel / 6) * 6 + 3;
    return Int(snapped / std::max(zoom, 1));
}

std::optional<CellPos> PointerCell(double snappedX, double snappedY, const DotGrid& page) {
    if (!(snappedX > -1 && snappedY > -1)) return std::nullopt;
    // Only the upper end is clamped; the -1 test above keeps out the lower.
    const double cx = std::min(Int(snappedX / 6), static_cast<double>(page.MaxX()));
    const double cy = std::min(Int(snappedY / 6), static_cast<double>(page.MaxY()));
    return CellPos{static_cast<int>(cx), static_cast<int>(cy)};
}

ConstrainedEnd ConstrainLine(double ax, double ay, double x, double y, CellPos pointerCell) {
    const double dx = x - ax;
    const double dy = y - ay;
    // Example: dx = 10, dy = 8 is near-diagonal (8 > 5, 10 > 4) and ends at (ax + 10, ay + 10); dx
    // = 10, dy = 4 is not, so the line goes horizontal. Zero offsets fail the strict test.
    const bool nearDiagonal = std::fabs(dy) > std::fabs(dx) / 2 && std::fabs(dx) > std::fabs(dy) / 2;
    double ex, ey;
    if (nearDiagonal && dx > 0 && dy > 0) {
        ex = ax + dx, ey = ay + dx;
    } else if (nearDiagonal && dx < 0 && dy > 0) {
        ex = ax - dy, ey = ay + dy;
    } else if (nearDiagonal && dx < 0 && dy < 0) {
        ex = ax + dy, ey = ay + dy;
    } else if (nearDiagonal && dx > 0 && dy < 0) {
        ex = ax + dx, ey = ay - dx;
    } else if (std::fabs(dx) >= std::fabs(dy)) {
        // The straight cases reuse the pointer's already clamped cell along the line and the
        // anchor's cell across it.
        return {x, ay, static_cast<double>(pointerCell.x), Int(ay / 6)};
    } else {
        return {ax, y, Int(ax / 6), static_cast<double>(pointerCell.y)};
    }
    return {ex, ey, Int(ex / 6), Int(ey / 6)};
}

ConstrainedEnd ConstrainBox(double bx, double by, double x, double y, CellPos pointerCell,
                            const DotGrid& page) {
    const double dx = x - bx;
    const double dy = y - by;
    ConstrainedEnd end{x, y, static_cast<double>(pointerCell.x), static_cast<double>(pointerCell.y)};
    if (std::fabs(dx) > std::fabs(dy)) {
        // Example: press at (33, 33), pointer at (93, 15): dx = 60 is the longer, so x becomes 33
        // - 18 = 15.
        end.snappedX = bx + dy;
        end.cellX = Int(end.snappedX / 6);
        const double clamped = std::clamp(end.cellX, 0.0, static_cast<double>(page.MaxX()));
        if (clamped != end.cellX) end.cellX = clamped, end.snappedX = CellCentre(clamped);
    } else if (std::fabs(dx) < std::fabs(dy)) {
        end.snappedY = by + dx;
        end.cellY = Int(end.snappedY / 6);
        const double clamped = std::clamp(end.cellY, 0.0, static_cast<double>(page.MaxY()));
        if (clamped != end.cellY) end.cellY = clamped, end.snappedY = CellCentre(clamped);
    }
    return end;
}

double CircleRadiusCells(double toolStartX, double mouseCellX) { return std::fabs(mouseCellX - toolStartX); }

double CircleBandRadius(double circleCentreX, double snappedX) { return std::fabs(snappedX - circleCentreX); }

float CircleAspectFrom(double snappedX, double snappedY, int modifiers) {
    if (modifiers != 0) return 1.0f;
    return static_cast<float>(snappedX / snappedY);
}

FreehandAction FreehandDecide(Cell cellValue, int button, bool newCell) {
    if (!newCell) return FreehandAction::None;
    // Erase is tested first; under the left button a cell holding 1 gives None, while 0 or any
    // other value is set to 1.
    if (cellValue > 0 && button == 2) return FreehandAction::Erase;
    if (cellValue != 1 && button == 1) return FreehandAction::Set;
    return FreehandAction::None;
}

}  // namespace dw
