// Speed of the flood fill on empty pages and of a line stroke on a 200 x 300
// page.
#include <benchmark/benchmark.h>

#include "tools/core/DotPrimitives.h"
#include "tools/core/FillPatterns.h"
#include "tools/core/FloodFill.h"

namespace dw {
namespace {

// The fill alone (no snapshot, no redraw) of a whole empty page from its
// centre with the checkerboard; the page is emptied again outside the timing.
void FloodFillOnlyEmptyPage(benchmark::State& state, int across, int down) {
    DotGrid page(across, down);
    const PatternCells pattern = BuiltInPattern(1);
    ToolPoints seed;
    seed.MouseCellX = across / 2;
    seed.MouseCellY = down / 2;
    for (auto _ : state) {
        if (FloodFillDots(page, seed, pattern) != FillStatus::Filled) {
            state.SkipWithError("the fill did not run");
        }
        benchmark::DoNotOptimize(page.Cells().data());
        state.PauseTiming();
        page.Fill(0);
        state.ResumeTiming();
    }
}

void BM_FloodFillOnlyEmptyPage_200x300(benchmark::State& state) { FloodFillOnlyEmptyPage(state, 200, 300); }
BENCHMARK(BM_FloodFillOnlyEmptyPage_200x300)->Unit(benchmark::kMicrosecond);

void BM_FloodFillOnlyEmptyPage_1000x1000(benchmark::State& state) { FloodFillOnlyEmptyPage(state, 1000, 1000); }
BENCHMARK(BM_FloodFillOnlyEmptyPage_1000x1000)->Unit(benchmark::kMicrosecond);

// A line from one corner of a 200 x 300 page to the opposite one.
void BM_LineStroke(benchmark::State& state) {
    DotGrid page(200, 300);
    const ToolPoints points{0, 0, 199, 299};
    for (auto _ : state) {
        if (DrawDotLine(page, points, 1) != DrawStatus::Done) state.SkipWithError("the line did not run");
        benchmark::DoNotOptimize(page.Cells().data());
    }
}
BENCHMARK(BM_LineStroke)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
