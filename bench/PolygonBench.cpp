// What the user waits for while drawing a polygon, reshaping a triangle or
// bending a Bezier curve: one pointer move sent to the canvas of the real main
// window (offscreen, a 200 x 300 page at zoom 1 unless said otherwise) with
// the paint it causes. The polygon's move rebuilds the rubber band of its
// sides; the triangle's move drags a corner and shows the side lengths and
// angles anew; the curve's move drags a control point and draws the preview
// (the arms, the 250 samples, the points).
#include "BenchWindow.h"
#include "tools/ui/PolyStyle.h"
#include "tools/ui/ToolPalettes.h"

namespace dw::bench {
namespace {

// Times pointer moves with the left button held, to `a` and back to `b` in
// turn, each with the paint it causes.
void TimeDragBetween(benchmark::State& state, BenchWindow& w, QPointF a, QPointF b) {
    bool far = false;
    TimeEachEvent(state, [&] {
        far = !far;
        w.Move(far ? a : b, Qt::LeftButton);
    });
}

void BM_MouseMoveDraggingAPolygonOf8Sides(benchmark::State& state) {
    BenchWindow w;
    w.NewPage(200, 300, 1);
    w.window->Button("Command5")->click();
    w.window->Palettes().PolyStyleWindow().Image1[4]->click();  // Octagon
    const QPointF press(303, 303);
    w.Move(press, Qt::NoButton);
    w.Press(press, Qt::LeftButton);
    TimeDragBetween(state, w, QPointF(369, 321), QPointF(363, 315));
    if (w.canvas()->PolyLine.size() != 8) state.SkipWithError("no band of 8 sides");
    w.Release(press, Qt::LeftButton);
}
BENCHMARK(BM_MouseMoveDraggingAPolygonOf8Sides)->UseManualTime()->Unit(benchmark::kMillisecond);

// The band of the largest count the palette takes, 32 767 sides typed in its
// box, on a 1000 x 1000 page: a drag of a cell or two makes a polygon far
// larger than the canvas, most of its sides out of view.
void BM_MouseMoveDraggingAPolygonOf32767Sides(benchmark::State& state) {
    BenchWindow w;
    w.NewPage(1000, 1000, 1);
    PolyStyle& palette = w.window->Palettes().PolyStyleWindow();
    w.window->Button("Command5")->click();
    // The palette empties its box as it comes up; the count is typed after.
    BenchWindow::Settle();
    palette.Text1->setText("32767");
    const QPointF press(303, 303);
    w.Move(press, Qt::NoButton);
    w.Press(press, Qt::LeftButton);
    TimeDragBetween(state, w, QPointF(315, 309), QPointF(309, 303));
    const std::vector<LineOverlay>& band = w.canvas()->PolyLine;
    if (w.window->State().tools.PolygonSides != 32767 || band.size() != 32767 || band[100].line.length() == 0) {
        state.SkipWithError("no band of 32 767 sides");
    }
    w.Release(press, Qt::RightButton);
}
BENCHMARK(BM_MouseMoveDraggingAPolygonOf32767Sides)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MouseMoveDraggingATriangleCorner(benchmark::State& state) {
    BenchWindow w;
    w.NewPage(200, 300, 1);
    w.window->Button("Command5")->click();
    w.window->Palettes().PolyStyleWindow().Image1[0]->click();  // Triangle
    const QPointF press(303, 303), corner(483, 303);
    w.Move(press, Qt::NoButton);
    w.Press(press, Qt::LeftButton);
    w.Move(corner, Qt::LeftButton);
    w.Release(corner, Qt::LeftButton);
    w.Move(corner, Qt::NoButton);
    w.Press(corner, Qt::LeftButton);
    TimeDragBetween(state, w, QPointF(501, 333), QPointF(489, 309));
    if (!w.canvas()->HasScratch()) state.SkipWithError("no labels");
    w.Release(corner, Qt::LeftButton);
}
BENCHMARK(BM_MouseMoveDraggingATriangleCorner)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MouseMoveBendingABezierCurve(benchmark::State& state) {
    BenchWindow w;
    w.NewPage(200, 300, 1);
    w.window->Button("Command10")->click();
    for (const QPointF at : {QPointF(105, 105), QPointF(705, 105)}) {
        w.Move(at, Qt::NoButton);
        w.Press(at, Qt::LeftButton);
        w.Release(at, Qt::LeftButton);
    }
    // Grab the end's control point and drag it up and down.
    w.Press(QPointF(705, 105), Qt::LeftButton);
    TimeDragBetween(state, w, QPointF(711, 411), QPointF(705, 405));
    if (!w.S().bezier.BezierDragging) state.SkipWithError("no point was dragged");
    w.Release(QPointF(705, 405), Qt::LeftButton);
}
BENCHMARK(BM_MouseMoveBendingABezierCurve)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw::bench
