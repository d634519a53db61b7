// The page painting alone (no window): a whole 200 x 300 canvas at zoom 2.
#include <benchmark/benchmark.h>

#include "page/core/PageImage.h"

namespace dw {
namespace {

// The page pattern is set once, outside the loop, so each iteration times only the redraw of the
// same image.
void BM_PaintWholeCanvasImageOnly(benchmark::State& state) {
    DotGrid page(200, 300);
    for (int x = 0; x < 200; ++x) {
        // A dot wherever (7x + 13y) is a multiple of 3, so about one cell in three: (0,0) gives 0,
        // a dot; (1,0) gives 7, none; (0,3) gives 39, a dot.
        for (int y = 0; y < 300; ++y) page.At(x, y) = (x * 7 + y * 13) % 3 == 0;
    }
    const PageView view{2, true, 10};
    // Sized with zoom 2, matching the view's first field.
    QImage image(CanvasPixels(page.MaxX(), 2), CanvasPixels(page.MaxY(), 2), kPageImageFormat);
    const PageColours colours;
    for (auto _ : state) {
        RedrawPageImage(image, page, view, colours);
        // Keeps the redraw from being optimised away.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintWholeCanvasImageOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw
namespace dw {
namespace {
// Same redraw on a page with no dots set, for comparison with the busy page.
void BM_PaintWholeCanvasImageOfEmptyPageOnly(benchmark::State& state) {
    DotGrid page(200, 300);
    const PageView view{2, false, 10};
    QImage image(CanvasPixels(page.MaxX(), 2), CanvasPixels(page.MaxY(), 2), kPageImageFormat);
    const PageColours colours;
    for (auto _ : state) {
        RedrawPageImage(image, page, view, colours);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintWholeCanvasImageOfEmptyPageOnly)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace dw
