// The Bezier curve's steps inside the canvas's pointer handlers: placing the
// points, the hit test that shows the point within reach in green, dragging a
// point with its preview, and the commit of the curve into the page.
#include <QPainter>

#include "page/ui/Canvas.h"
#include "tools/core/BezierCurve.h"
#include "tools/ui/CanvasBranches.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

const QColor kPointRed(255, 0, 0);
const QColor kPointGreen(0, 255, 0);
const QColor kSampleBlue(0, 0, 255);

QPointF PointOf(const BezierState& b, int i) {
    return QPointF(b.BezierX[static_cast<size_t>(i)], b.BezierY[static_cast<size_t>(i)]);
}

// One point as a round dot 6 pixels across.
void DrawPoint(QPainter& p, const QPointF& at, const QColor& colour) {
    p.setPen(QPen(colour, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(at);
}

// The four points in index order, red but for `green` (-1: none).
void DrawPoints(QPainter& p, const BezierState& b, int green) {
    for (int i = 0; i < 4; ++i) DrawPoint(p, PointOf(b, i), i == green ? kPointGreen : kPointRed);
}

// The preview: the page anew, the two arms, a blue point at every sample, and
// the four points with the one last hit in green.
void DrawBezier(ToolContext& w) {
    w.window.RedrawPage();
    BezierState& b = w.state.bezier;
    const std::array<PathCell, kBezierSamples> samples = BezierSamples(b);
    QPolygonF samplePoints;
    samplePoints.reserve(kBezierSamples);
    for (const PathCell& c : samples) samplePoints << QPointF(c.x, c.y);
    w.canvas->DrawScratch([&](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(PointOf(b, 1), PointOf(b, 0));
        p.drawLine(PointOf(b, 2), PointOf(b, 3));
        p.setPen(QPen(kSampleBlue, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPoints(samplePoints);
        DrawPoints(p, b, b.BezierHitIndex);
    });
    b.PointsShownGreen = b.BezierHitIndex;
}

// What a press or move leaves on the canvas. The points are drawn again only
// when their look changed or a redraw took them away, so hovering adds no
// marks that change nothing.
void Show(ToolContext& w, const BezierView& view) {
    BezierState& b = w.state.bezier;
    if (view.preview) {
        DrawBezier(w);
        return;
    }
    if (view.greenPoint == b.PointsShownGreen && w.canvas->HasScratch()) return;
    w.canvas->DrawScratch([&](QPainter& p) { DrawPoints(p, b, view.greenPoint); });
    b.PointsShownGreen = static_cast<int16_t>(view.greenPoint);
}

// P: the snapped position in canvas pixels at the current zoom.
double Zoomed(ToolContext& w, double snapped) { return snapped * w.state.view.Zoom; }

}  // namespace

void BezierPressBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    if (!s.tools.BezierToolOn) return;
    Show(w, BezierPress(s.bezier, e.button, Zoomed(w, e.x), Zoomed(w, e.y)));
}

void BezierMoveBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    if (!s.tools.BezierToolOn) return;
    Show(w, BezierMove(s.bezier, e.button, Zoomed(w, e.x), Zoomed(w, e.y)));
}

bool BezierReleaseBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    if (!s.tools.BezierToolOn) return false;
    switch (BezierRelease(s.bezier, Zoomed(w, e.x), Zoomed(w, e.y))) {
        case BezierReleaseStep::StartPlaced: {
            const QPointF start = PointOf(s.bezier, 0);
            w.canvas->DrawScratch([&](QPainter& p) { DrawPoint(p, start, kPointRed); });
            break;
        }
        case BezierReleaseStep::Preview:
            DrawBezier(w);
            break;
        case BezierReleaseStep::Commit:
            DrawBezierCurve(s.page.PageDots, s.bezier, s.view.Zoom, s.lineStyle.LineStyleIndex);
            w.window.RedrawPage();
            break;
    }
    return true;
}

void BezierViewZoomed(ToolContext& w) {
    const ToolsState& s = w.state;
    const BezierState& b = s.bezier;
    if (!s.tools.BezierToolOn || b.BezierPointCount == 0) return;
    if (b.BezierPointCount == 4) {
        DrawBezier(w);
        return;
    }
    w.canvas->DrawScratch([&](QPainter& p) { DrawPoints(p, b, b.PointsShownGreen); });
}

void ClearBezierPoints(ToolContext& w) { ClearBezierPoints(w.state.bezier); }

}  // namespace dw
