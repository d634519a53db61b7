// Speed of the page walks every edit and every export make, on a 200 x 300 page.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "page/core/BrailleCells.h"
#include "page/core/UndoHistory.h"

namespace dw {
namespace {

// A page with a dot in about every third cell.
PageOfDots BusyPage() {
    PageOfDots page;
    MakeNewPage(page, 200, 300);
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 300; ++y) page.PageDots.At(x, y) = (x * 7 + y * 13) % 3 == 0;
    }
    return page;
}

void BM_PageToBrailleText(benchmark::State& state) {
    const PageOfDots page = BusyPage();
    for (auto _ : state) {
        std::string text = PageToBrailleText(page.PageDots);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PageToBrailleText)->Unit(benchmark::kMicrosecond);

void BM_SaveUndoAndRecovery(benchmark::State& state) {
    QTemporaryDir folder;
    PageOfDots page = BusyPage();
    RecoveryState recovery{folder.path().toStdString(), false};
    for (auto _ : state) SaveUndoAndRecovery(page, recovery, false);
    if (recovery.RecoveryFileError) state.SkipWithError("the recovery file could not be written");
}
BENCHMARK(BM_SaveUndoAndRecovery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw


