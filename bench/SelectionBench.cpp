// Speed of the selection steps that run on every pointer move (the move step
// takes the whole selection out and puts it in again) and of a whole-page
// quarter turn, on a 200 x 300 page.
#include <benchmark/benchmark.h>

#include "tools/core/Selection.h"
#include "tools/core/SelectionTransforms.h"

namespace dw {
namespace {

DotGrid BusyGrid(int w, int h) {
    DotGrid grid(w, h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) grid.At(x, y) = (x * 7 + y * 13) % 3 == 0;
    }
    return grid;
}

void BM_MoveSelectionStep(benchmark::State& state) {
    DotGrid page = BusyGrid(200, 300);
    SelectionState sel;
    sel.MovingSelection = true;
    sel.SelectionDots = BusyGrid(150, 200);
    int cell = 10;
    for (auto _ : state) {
        MoveSelectionStep(page, sel, cell, cell, cell + 1, cell, 1);
        cell = cell == 40 ? 10 : cell + 1;
        benchmark::DoNotOptimize(page.Cells().data());
    }
}
BENCHMARK(BM_MoveSelectionStep)->Unit(benchmark::kMicrosecond);

void BM_RotateRightWholePage(benchmark::State& state) {
    DotGrid page = BusyGrid(200, 300);
    SelectionState sel;
    for (auto _ : state) {
        RotateRight(page, sel, 1);
        benchmark::DoNotOptimize(page.Cells().data());
    }
}
BENCHMARK(BM_RotateRightWholePage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
