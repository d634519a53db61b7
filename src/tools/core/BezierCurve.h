// The Bezier curve tool: one cubic curve at a time. Each of the first two
// clicks places an end point with its control point on top of it; then any of
// the four points is dragged with the left button to bend the curve, and a
// click away from every point writes the curve into the page as dots in the
// line style and starts a new curve.
//
// Points are canvas pixels at the zoom in force when they were placed or last
// moved; the handlers pass P = zoom x the snapped pointer position.
#pragma once

#include <array>
#include <cstdint>

#include "page/core/DotGrid.h"
#include "tools/core/DotPrimitives.h"

namespace dw {

struct BezierState {
    // P0 (start), P1 (its control point), P2 (the end's control point) and
    // P3 (end); points not placed yet are (0, 0).
    std::array<int16_t, 4> BezierX{};
    std::array<int16_t, 4> BezierY{};
    // 0, 2 or 4 points placed.
    int16_t BezierPointCount = 0;
    // The point the last hit test found: the one a drag moves and the preview
    // shows green.
    int16_t BezierHitIndex = 0;
    // The last hit test outside a drag found a point.
    bool BezierPointHit = false;
    // A point is being dragged.
    bool BezierDragging = false;
    // The point the canvas last drew in green among the four (-1 none), so
    // that a hover which changes nothing draws nothing again.
    int16_t PointsShownGreen = -1;
};

// Forgets the curve: no points placed, all four at (0, 0).
void ClearBezierPoints(BezierState& bezier);

// The hit test at (x, y), canvas pixels. During a drag it keeps the point the
// drag started with. Otherwise the points are tested in the order 1, 0, 2, 3
// (a control point before its end point) and the first within 49 pixels
// across and down is hit.
bool CheckHit(BezierState& bezier, double x, double y);

// What the canvas shows after a press or a move.
struct BezierView {
    // The whole preview anew: the page, the arms, the samples, the points.
    bool preview = false;
    // Otherwise the four points in red, this one in green (-1: none).
    int greenPoint = -1;
};

// A press at P: a left press on a point moves that point to P and starts a
// drag; any other press ends a drag.
BezierView BezierPress(BezierState& bezier, int button, double px, double py);
// A move to P: with the left button held (buttons exactly 1) and a point hit
// (or being dragged), the point follows; otherwise a drag ends.
BezierView BezierMove(BezierState& bezier, int buttons, double px, double py);

enum class BezierReleaseStep {
    // The start point was placed (P0 = P1 = P): the canvas marks it.
    StartPlaced,
    // The end point was placed, or a point was released: the preview anew.
    Preview,
    // A click away from every point with all four placed: write the curve.
    Commit,
};
// A release at P, any button. Every release ends a drag.
BezierReleaseStep BezierRelease(BezierState& bezier, double px, double py);

// The 250 samples of the curve, t = 0, 0.004, ... 0.996 (t = 1 is not
// sampled), canvas pixels. Coefficients in 32-bit whole numbers.
constexpr int kBezierSamples = 250;
std::array<PathCell, kBezierSamples> BezierSamples(const BezierState& bezier);

// Writes the curve into the page as dots (1), one dash step per sample, the
// cell of a sample being the cell under its pixel: Int(x / (6 x zoom)) and
// Int(y / (6 x zoom)), at the zoom in force now. Samples off the page set
// nothing. Then the points are cleared for a new curve.
DrawStatus DrawBezierCurve(DotGrid& page, BezierState& bezier, int zoom, int lineStyleIndex);

}  // namespace dw
