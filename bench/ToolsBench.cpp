// Speed of the flood fill and of a line stroke on a 200 x 300 page.
#include <benchmark/benchmark.h>

#include "tools/core/DotPrimitives.h"
#include "tools/core/FillPatterns.h"
#include "tools/core/FloodFill.h"

namespace dw {
namespace {

// Fills an empty 200 x 300 page from its centre with the checkerboard; the
// page is emptied again outside the timing.
void BM_FloodFillEmptyPage(benchmark::State& state) {
    DotGrid page(200, 300);
    const PatternCells pattern = BuiltInPattern(1);
    ToolPoints seed;
    seed.MouseCellX = 100;
    seed.MouseCellY = 150;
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
BENCHMARK(BM_FloodFillEmptyPage)->Unit(benchmark::kMicrosecond);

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
