/*
 * Runs the Bezier tool's four-point state machine on a BezierState and writes the finished curve
 * into the page. Presses and moves share one step, HitAndDrag: it calls CheckHit and either moves
 * the hit point under the pointer or ends any drag, telling the canvas what to redraw. Releases
 * place points two at a time (0, then 2, then 4 placed) and report a Commit once all four exist
 * and a click misses every point. DrawBezierCurve then samples the cubic, turns pixels into cells,
 * hands them to DrawDotPath and clears the points for the next curve.
 */
#include "tools/core/BezierCurve.h"

#include <cmath>
#include <limits>

#include "ground/core/Numbers.h"

namespace dw {

namespace {

// The test order: each control point before the end point it belongs to.
constexpr int kHitOrder[] = {1, 0, 2, 3};

// A pointer position as a point's 16-bit coordinate; the canvas is never
// that large, so the clamp only guards against nonsense.
int16_t Pixel16(double v) {
    // Out of range, the sign picks the nearer limit: -40000 gives -32768 and 40000 gives 32767.
    if (const auto whole = ToInt16(v)) return *whole;
    return v < 0 ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int16_t>::max();
}

void SetPoint(BezierState& b, int i, double px, double py) {
    b.BezierX[static_cast<size_t>(i)] = Pixel16(px);
    b.BezierY[static_cast<size_t>(i)] = Pixel16(py);
}

// The points in red with the one this hit test found in green.
BezierView PointsView(const BezierState& b, bool foundNow) {
    return BezierView{false, foundNow ? b.BezierHitIndex : -1};
}

// The shared step of the press and the move: the hit test, then the drag.
BezierView HitAndDrag(BezierState& b, bool leftButton, double px, double py) {
    // Read before the drag flag changes. On a move without the left button during a drag, CheckHit
    // reports a hit only because of the drag, so no point turns green.
    const bool dragging = b.BezierDragging;
    const bool hit = CheckHit(b, px, py);
    if (hit && leftButton) {
        SetPoint(b, b.BezierHitIndex, px, py);
        b.BezierDragging = true;
        return BezierView{true, b.BezierHitIndex};
    }
    b.BezierDragging = false;
    return PointsView(b, hit && !dragging);
}

}  // namespace

void ClearBezierPoints(BezierState& bezier) {
    bezier.BezierPointCount = 0;
    bezier.BezierX = {};
    bezier.BezierY = {};
}

bool CheckHit(BezierState& b, double x, double y) {
    // Keeps the point without testing again, so a pointer that outruns the 50-pixel box stays on
    // it. BezierPointHit keeps its earlier value.
    if (b.BezierDragging) return true;
    b.BezierPointHit = false;
    for (int i : kHitOrder) {
        // A strict test: with a point at (100, 100), x = 149.5 hits and x = 150 misses.
        if (std::fabs(x - b.BezierX[static_cast<size_t>(i)]) < 50 &&
            std::fabs(y - b.BezierY[static_cast<size_t>(i)]) < 50) {
            // The first match in kHitOrder wins. Right after the first click, P0 and P1 share a
            // pixel, so index 1 is found and a drag pulls the control point away from its end
            // point.
            b.BezierHitIndex = static_cast<int16_t>(i);
            b.BezierPointHit = true;
            return true;
        }
    }
    return false;
}

BezierView BezierPress(BezierState& bezier, int button, double px, double py) {
    return HitAndDrag(bezier, button == 1, px, py);
}

BezierView BezierMove(BezierState& bezier, int buttons, double px, double py) {
    return HitAndDrag(bezier, buttons == 1, px, py);
}

BezierReleaseStep BezierRelease(BezierState& b, double px, double py) {
    b.BezierDragging = false;
    if (b.BezierPointCount == 4 && !b.BezierPointHit) return BezierReleaseStep::Commit;
    // With four placed and a point hit, the release only ends the drag and redraws.
    if (b.BezierPointCount > 3) return BezierReleaseStep::Preview;
    const int placed = b.BezierPointCount;
    // Count 0 fills indices 0 and 1, and count 2 fills 2 and 3, so each end point starts under its
    // control point.
    SetPoint(b, placed, px, py);
    SetPoint(b, placed + 1, px, py);
    b.BezierPointCount = static_cast<int16_t>(placed + 2);
    return placed == 0 ? BezierReleaseStep::StartPlaced : BezierReleaseStep::Preview;
}

std::array<PathCell, kBezierSamples> BezierSamples(const BezierState& b) {
    auto coefficients = [](const std::array<int16_t, 4>& p, int32_t& a, int32_t& bb, int32_t& c) {
        // These are the power-form coefficients, so B(t) = ((a t + b) t + c) t + P0. For X = 0,
        // 10, 20, 30: c = 30, b = 0 and a = 0, so x = 30t.
        c = 3 * (int32_t{p[1]} - p[0]);
        bb = 3 * (int32_t{p[2]} - p[1]) - c;
        a = int32_t{p[3]} - p[0] - c - bb;
    };
    int32_t ax, bx, cx, ay, by, cy;
    coefficients(b.BezierX, ax, bx, cx);
    coefficients(b.BezierY, ay, by, cy);
    std::array<PathCell, kBezierSamples> samples;
    for (int k = 0; k < kBezierSamples; ++k) {
        // k = 249 gives t = 0.996, so the end point itself is not sampled.
        const double t = k * 0.004;
        samples[static_cast<size_t>(k)] = {((ax * t + bx) * t + cx) * t + b.BezierX[0],
                                           ((ay * t + by) * t + cy) * t + b.BezierY[0]};
    }
    return samples;
}

DrawStatus DrawBezierCurve(DotGrid& page, BezierState& bezier, int zoom, int lineStyleIndex) {
    std::array<PathCell, kBezierSamples> cells = BezierSamples(bezier);
    // 6 pixels per cell at zoom 1 and 12 at zoom 2; any other zoom counts as 1. Pixel 125 at zoom
    // 2 gives 10.4, and DrawDotPath takes cell 10.
    const double cellPixels = 6.0 * (zoom == 2 ? 2 : 1);
    for (PathCell& c : cells) c = {c.x / cellPixels, c.y / cellPixels};
    const DrawStatus status = DrawDotPath(page, cells, lineStyleIndex);
    // Cleared whatever the status, even BadInput.
    ClearBezierPoints(bezier);
    return status;
}

}  // namespace dw
