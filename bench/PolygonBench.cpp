// What the user waits for while drawing a polygon or bending a Bezier curve:
// one pointer move sent to the canvas of the real main window (offscreen, a
// 200 x 300 page at zoom 1) with the paint it causes. The polygon's move
// rebuilds the rubber band of 8 sides; the curve's move drags a control point
// and draws the preview (the page, the arms, the 250 samples, the points).
// The ...EventOnly twins time the same event without its paint, so the two
// tell the tool's own work from the canvas's painting.
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/ui/WinDWmain.h"
#include "documents/ui/EmbosserDialogs.h"
#include "platform/AppFolder.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "tools/ui/PolyStyle.h"
#include "tools/ui/ToolPalettes.h"

namespace dw {
namespace {

// One application for the whole run, never destroyed (the windows go first).
void EnsureApplication() {
    if (QApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "dotwright_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// The main window with fake desktop services, started up, shown, with a new
// 200 x 300 page.
class BenchWindow {
  public:
    BenchWindow() {
        EnsureApplication();
        services_ = std::make_unique<Services>(Services{settings_, prompts_, [] { return std::vector<std::string>{}; },
                                                        ApplicationFolder(),
                                                        [this] { return backup_.path().toStdString(); }, 15.0, 15.0});
        window_ = std::make_unique<WinDWmain>(*services_);
        ok_ = window_->Form_Load();
        if (!ok_) return;
        if (window_->Splash) window_->Splash->hide();
        window_->Embosser->HDots->setText("200");
        window_->Embosser->VDots->setText("300");
        window_->MenuNew_Click();
        window_->show();
        QApplication::processEvents();
    }
    bool Ok() const { return ok_; }
    WinDWmain& W() { return *window_; }

    // A pointer event on the canvas at a canvas pixel, then (unless told
    // not to) the paint it caused.
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
              bool paint = true) {
        Canvas* canvas = window_->Picture2;
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
        if (paint) QApplication::processEvents();
    }
    void Click(QPointF at) {
        Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

  private:
    QTemporaryDir backup_;
    FakeSettingsStore settings_;
    ScriptedPrompts prompts_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<WinDWmain> window_;
    bool ok_ = false;
};

void PolygonBandMove8Sides(benchmark::State& state, bool paint) {
    BenchWindow bench;
    if (!bench.Ok()) {
        state.SkipWithError("the main window did not start");
        return;
    }
    bench.W().Button("Command5")->click();
    bench.W().Palettes().PolyStyleWindow().Image1[4]->click();  // Octagon
    const QPointF press(303, 303);
    bench.Send(QEvent::MouseMove, press, Qt::NoButton, Qt::NoButton);
    bench.Send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    bool far = false;
    for (auto _ : state) {
        far = !far;
        bench.Send(QEvent::MouseMove, far ? QPointF(369, 321) : QPointF(363, 315), Qt::NoButton, Qt::LeftButton,
                   paint);
    }
    if (bench.W().Picture2->PolyLine.size() != 8) state.SkipWithError("no band of 8 sides");
    bench.Send(QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
}
void BM_PolygonBandMove8Sides(benchmark::State& state) { PolygonBandMove8Sides(state, true); }
void BM_PolygonBandMove8Sides_EventOnly(benchmark::State& state) { PolygonBandMove8Sides(state, false); }
BENCHMARK(BM_PolygonBandMove8Sides)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolygonBandMove8Sides_EventOnly)->Unit(benchmark::kMicrosecond);

void BezierPreviewMove(benchmark::State& state, bool paint) {
    BenchWindow bench;
    if (!bench.Ok()) {
        state.SkipWithError("the main window did not start");
        return;
    }
    bench.W().Button("Command10")->click();
    bench.Click(QPointF(105, 105));
    bench.Click(QPointF(705, 105));
    // Grab the end's control point and drag it up and down.
    bench.Send(QEvent::MouseButtonPress, QPointF(705, 105), Qt::LeftButton, Qt::LeftButton);
    bool far = false;
    for (auto _ : state) {
        far = !far;
        bench.Send(QEvent::MouseMove, far ? QPointF(711, 411) : QPointF(705, 405), Qt::NoButton, Qt::LeftButton,
                   paint);
    }
    if (!bench.W().State().bezier.BezierDragging) state.SkipWithError("no point was dragged");
    bench.Send(QEvent::MouseButtonRelease, QPointF(705, 405), Qt::LeftButton, Qt::NoButton);
}
void BM_BezierPreviewMove(benchmark::State& state) { BezierPreviewMove(state, true); }
void BM_BezierPreviewMove_EventOnly(benchmark::State& state) { BezierPreviewMove(state, false); }
BENCHMARK(BM_BezierPreviewMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BezierPreviewMove_EventOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
