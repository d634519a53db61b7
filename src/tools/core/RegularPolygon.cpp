#include "tools/core/RegularPolygon.h"

#include <cmath>

#include "ground/core/Numbers.h"

namespace dw {

void StartPolygon(PolygonState& polygon, int n, double x, double y) {
    polygon.Sides.clear();
    polygon.edit = PolygonEditState{};
    polygon.PolygonDrawing = false;
    if (n < 1) return;
    polygon.Sides.assign(static_cast<size_t>(n), PolySide{x, y, x, y});
    polygon.PolygonDrawing = true;
}

bool DragPolygon(PolygonState& polygon, int n, double x, double y) {
    if (n < 1 || polygon.Sides.empty()) return false;
    const double x0 = polygon.Sides[0].x1, y0 = polygon.Sides[0].y1;
    const double dx = x - x0, dy = y - y0;
    const double length = std::fabs(dx) > std::fabs(dy) ? dx : dy;
    if (length == 0) return false;
    // The turn between one side and the next, radians. The constant is the one
    // the tool has always turned by, not pi.
    const double step = 2 * 3.14159265 / n;
    polygon.PolygonSideLength = length;
    polygon.Sides.resize(static_cast<size_t>(n));
    polygon.Sides[0] = PolySide{x0, y0, x0 + length, y0};
    double a = step;
    for (int i = 1; i < n; ++i) {
        PolySide& side = polygon.Sides[static_cast<size_t>(i)];
        side.x1 = polygon.Sides[static_cast<size_t>(i - 1)].x2;
        side.y1 = polygon.Sides[static_cast<size_t>(i - 1)].y2;
        side.x2 = side.x1 + length * std::cos(a);
        side.y2 = side.y1 + length * std::sin(a);
        a += step;
    }
    return true;
}

bool PolygonHasSize(const PolygonState& polygon) {
    for (const PolySide& s : polygon.Sides) {
        if (s.x1 != s.x2 || s.y1 != s.y2) return true;
    }
    return false;
}

DrawStatus CommitPolygon(DotGrid& page, PolygonState& polygon, int lineStyleIndex) {
    DrawStatus status = DrawStatus::Done;
    for (const PolySide& side : polygon.Sides) {
        // The dot line runs from the tool start to the pointer cell: each side
        // is drawn from its end back to its start.
        ToolPoints points;
        points.MouseCellX = Int(side.x1 / 6);
        points.MouseCellY = Int(side.y1 / 6);
        points.ToolStartX = Int(side.x2 / 6);
        points.ToolStartY = Int(side.y2 / 6);
        status = DrawDotLine(page, points, lineStyleIndex);
        if (status == DrawStatus::OffPage || status == DrawStatus::BadInput) break;
    }
    polygon.Sides.clear();
    polygon.PolygonDrawing = false;
    polygon.edit = PolygonEditState{};
    return status;
}

}  // namespace dw
