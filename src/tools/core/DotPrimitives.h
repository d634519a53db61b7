// The dot line, box outline and ellipse that the canvas tools, the polygon
// commit and the charts write into the page, in the dash pattern of the line
// style. They only ever set cells to 1 and never repaint: the caller redraws
// when the status says something was drawn.
#pragma once

#include <span>
#include <vector>

#include "page/core/DotGrid.h"
#include "tools/core/ToolState.h"

namespace dw {

enum class DrawStatus {
    // The shape was walked to its end (a line from a cell to itself writes nothing).
    Done,
    // Nothing to draw: no anchor (ToolStartX < 0) for a line or box, or an
    // ellipse radius below 1. Nothing changed; no redraw is needed.
    NoShape,
    // The walk reached a cell outside the page and stopped there; the cells
    // before it stay written. The calling operation ends here.
    OffPage,
    // A point is not a finite number, an ellipse radius is too large, or the
    // style is not 1 to 10. Nothing changed.
    BadInput,
};

// The dash rule: a counter runs from the style number n down to 1 along a
// stroke, restarting at n; a position is set while the counter is above n / 2.
// So each period of n positions sets the first n - n/2 and skips the other n/2.
class DashCounter {
public:
    explicit DashCounter(int n) : n_(n), c_(n) {}
    // Whether the next position is set; advances the counter.
    bool Next() {
        const bool set = 2 * c_ > n_;
        if (--c_ == 0) c_ = n_;
        return set;
    }

private:
    int n_;
    int c_;
};

constexpr int kMinLineStyle = 1;
constexpr int kMaxLineStyle = 10;
// The largest ellipse radius drawn, in cells (the walk takes about 8 r steps).
constexpr double kMaxEllipseRadius = 32767;

// The line from (ToolStartX, ToolStartY) to (MouseCellX, MouseCellY). The walk
// steps one unit along the longer axis from the start, so every column (or
// row) between the ends gets one cell; the other coordinate is the whole part
// (floor) of the point on the line. The stepped coordinate is rounded to the
// nearest cell, halves to even. Whole-number end points are worked out exactly,
// so such a line always ends on its end cell. When setCells is given, the
// index in page.Cells() of every cell the line sets is added to it.
DrawStatus DrawDotLine(DotGrid& page, const ToolPoints& points, int lineStyleIndex,
                       std::vector<size_t>* setCells = nullptr);

// The outline of the box with corners (ToolStartX, ToolStartY) and (MouseCellX,
// MouseCellY): first both horizontal sides together, then both vertical sides,
// the dash counter running on from the one pass into the other.
DrawStatus DrawDotBox(DotGrid& page, const ToolPoints& points, int lineStyleIndex);

// The ellipse centred on (ToolStartX, ToolStartY) whose larger radius is
// r = |MouseCellX - ToolStartX| cells; circleAspect is the ratio of the vertical
// radius to the horizontal one (below 1: horizontal radius r; else vertical
// radius r). About 8 r + 1 positions from the point right of the centre, going
// down first; positions off the page are skipped without advancing the dash.
DrawStatus DrawDotEllipse(DotGrid& page, const ToolPoints& points, double circleAspect, int lineStyleIndex);

// A position of a sampled path, in cells (fractions allowed).
struct PathCell {
    double x;
    double y;
};

// Dots along a sampled path (the samples of a curve), in order, one dash step
// per sample: a sample's cell is the whole part (Int) of each coordinate, so
// several samples may fall on one cell. A sample off the page sets nothing but
// still takes its dash step, so the pattern keeps its place along the path.
DrawStatus DrawDotPath(DotGrid& page, std::span<const PathCell> samples, int lineStyleIndex);

// The horizontal and vertical radii of an ellipse of larger radius r and the
// given aspect (vertical over horizontal), as both the dot ellipse and the
// circle tool's rubber band take them.
struct EllipseAxes {
    double rx;
    double ry;
};
EllipseAxes EllipseRadii(double r, double aspect);

}  // namespace dw
