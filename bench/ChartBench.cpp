// What the user waits for after "Solve!" and "Draw Graph": the plot or the
// chart written into the page, the selection refreshed and the canvas
// redrawn, through the real windows on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

#include "BenchWindow.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"

namespace dw {
namespace {

// The main window on a page of 250 x 320 dots, or of the size given.
struct Desk : bench::BenchWindow {
    Desk(int across = 250, int down = 320) { NewPage(across, down, 1); }
};

// "Solve!" of SIN(X)*X into a selection of 200 x 300 dots; the argument is
// the resolution (samples per dot).
void BM_SolveSinXTimesXInSelection(benchmark::State& state) {
    Desk desk;
    SelectionState& sel = desk.S().selection;
    sel.SelectToolOn = true;
    sel.SelectBoxVisible = true;
    sel.SelOriginX = 10;
    sel.SelOriginY = 10;
    sel.SelectionDots = DotGrid(200, 300);
    frmGraph& editor = desk.window->Charts->EquationEditor();
    editor.show();
    editor.Equation->setText("SIN(X)*X");
    editor.txtClarity->setText(QString::number(state.range(0)));
    for (auto _ : state) {
        editor.cmdSolve->click();
        benchmark::DoNotOptimize(desk.S().page.PageDots.Cells().data());
    }
    if (!desk.Quiet()) state.SkipWithError("the solve showed a message");
}
BENCHMARK(BM_SolveSinXTimesXInSelection)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The chart window, shown by the graph tool, with n values (1 to 13 in a
// fixed order) and Auto Fill ticked.
Graph& FilledChartOf(Desk& desk, int n) {
    desk.window->Button("Command9")->click();
    Graph& graph = desk.window->Charts->GraphWindow();
    for (int i = 0; i < n; ++i) graph.Data->addItem(QString::number(1 + (i * 7) % 13));
    graph.AutoFill->setChecked(true);
    return graph;
}

// Times "Draw Graph"; the page is emptied again outside the timing.
void TimeDrawGraph(benchmark::State& state, Desk& desk, Graph& graph) {
    for (auto _ : state) {
        graph.Command1->click();
        benchmark::DoNotOptimize(desk.S().page.PageDots.Cells().data());
        state.PauseTiming();
        desk.S().page.PageDots.Fill(0);
        state.ResumeTiming();
    }
}

// "Draw Graph" of a bar chart of 50 values with Auto Fill on an empty page.
void BM_DrawBarChartOf50ValuesWithFill(benchmark::State& state) {
    Desk desk;
    Graph& graph = FilledChartOf(desk, 50);
    TimeDrawGraph(state, desk, graph);
    if (desk.S().graph.GraphBarWidth < 2) state.SkipWithError("the bars are too narrow to be filled");
}
BENCHMARK(BM_DrawBarChartOf50ValuesWithFill)->Unit(benchmark::kMillisecond);

// "Draw Graph" of a pie chart of 10 000 values with Auto Fill on an empty
// 1000 x 1000 page, the chart area as the window offers it. Each sector's
// fill covers the disc from its radius round to the first one.
void BM_DrawPieChartOf10000ValuesWithFill_1000x1000(benchmark::State& state) {
    Desk desk(1000, 1000);
    Graph& graph = FilledChartOf(desk, 10000);
    graph.Pie->setChecked(true);
    TimeDrawGraph(state, desk, graph);
    if (desk.S().graph.GraphWidth < 500) state.SkipWithError("the chart area is smaller than meant");
}
BENCHMARK(BM_DrawPieChartOf10000ValuesWithFill_1000x1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw
