// The Bezier curve's steps inside the canvas's pointer handlers: placing the
// points, the hit test that shows the point within reach in green, dragging a
// point with its preview, and the commit of the curve into the page.
#include <QPainter>

#include "app/ui/WinDWmain.h"
#include "tools/core/BezierCurve.h"
#include "tools/ui/CanvasBranches.h"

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
void DrawBezier(WinDWmain& w) {
    w.RedrawPage();
    BezierState& b = w.State().bezier;
    const std::array<PathCell, kBezierSamples> samples = BezierSamples(b);
    QPolygonF samplePoints;
    samplePoints.reserve(kBezierSamples);
    for (const PathCell& c : samples) samplePoints << QPointF(c.x, c.y);
    w.Picture2->DrawScratch([&](QPainter& p) {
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
void Show(WinDWmain& w, const BezierView& view) {
    BezierState& b = w.State().bezier;
    if (view.preview) {
        DrawBezier(w);
        return;
    }
    if (view.greenPoint == b.PointsShownGreen && w.Picture2->HasScratch()) return;
    w.Picture2->DrawScratch([&](QPainter& p) { DrawPoints(p, b, view.greenPoint); });
    b.PointsShownGreen = static_cast<int16_t>(view.greenPoint);
}

// P: the snapped position in canvas pixels at the current zoom.
double Zoomed(WinDWmain& w, double snapped) { return snapped * w.State().view.Zoom; }

}  // namespace

void BezierPressBranch(WinDWmain& w, const CanvasEvent& e) {
    AppState& s = w.State();
    if (!s.tools.BezierToolOn) return;
    Show(w, BezierPress(s.bezier, e.button, Zoomed(w, e.x), Zoomed(w, e.y)));
}

void BezierMoveBranch(WinDWmain& w, const CanvasEvent& e) {
    AppState& s = w.State();
    if (!s.tools.BezierToolOn) return;
    Show(w, BezierMove(s.bezier, e.button, Zoomed(w, e.x), Zoomed(w, e.y)));
}

bool BezierReleaseBranch(WinDWmain& w, const CanvasEvent& e) {
    AppState& s = w.State();
    if (!s.tools.BezierToolOn) return false;
    switch (BezierRelease(s.bezier, Zoomed(w, e.x), Zoomed(w, e.y))) {
        case BezierReleaseStep::StartPlaced: {
            const QPointF start = PointOf(s.bezier, 0);
            w.Picture2->DrawScratch([&](QPainter& p) { DrawPoint(p, start, kPointRed); });
            break;
        }
        case BezierReleaseStep::Preview:
            DrawBezier(w);
            break;
        case BezierReleaseStep::Commit:
            DrawBezierCurve(s.page.PageDots, s.bezier, s.view.Zoom, s.lineStyle.LineStyleIndex);
            w.RedrawPage();
            break;
    }
    return true;
}

void BezierViewZoomed(WinDWmain& w) {
    const AppState& s = w.State();
    const BezierState& b = s.bezier;
    if (!s.tools.BezierToolOn || b.BezierPointCount == 0) return;
    if (b.BezierPointCount == 4) {
        DrawBezier(w);
        return;
    }
    w.Picture2->DrawScratch([&](QPainter& p) { DrawPoints(p, b, b.PointsShownGreen); });
}

void ClearBezierPoints(WinDWmain& w) { ClearBezierPoints(w.State().bezier); }

}  // namespace dw
