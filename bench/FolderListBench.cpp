// The backup-folder dialog's folder list on the system's own folders: how long
// one folder's listing takes on its thread, and, with the real dialog, how
// long Setup, Default Folder takes to show a backup folder in /proc and to
// open /proc, /dev and /sys, with the longest single time the window's thread
// was busy meanwhile (what the user feels as the window not answering).
#include <QElapsedTimer>
#include <QTreeView>
#include <algorithm>

#include "BenchWindow.h"
#include "app/core/FolderList.h"
#include "app/ui/FolderTree.h"
#include "app/ui/SmallWindows.h"

namespace dw::bench {
namespace {

const char* const kSystemFolders[] = {"/proc", "/proc/sys/kernel", "/dev", "/sys", "/usr/lib"};

void BM_ListFolders(benchmark::State& state) {
    const std::string folder = kSystemFolders[state.range(0)];
    state.SetLabel(folder);
    size_t folders = 0;
    for (auto _ : state) folders = ListFolders(folder).Names.size();
    state.counters["folders"] = static_cast<double>(folders);
}
BENCHMARK(BM_ListFolders)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Runs the window's events until done() holds; the longest single pass, in ms.
template <typename Done>
double LongestPassUntil(Done done) {
    double longest = 0;
    QElapsedTimer pass;
    while (!done()) {
        pass.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, pass.nsecsElapsed() / 1e6);
    }
    return longest;
}

void BM_FolderListOpensTheSystemsFolders(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        BenchWindow w;
        w.S().recovery.BackupFolder = "/proc/sys/kernel";
        PathSelect* dialog = w.window->BackupDialog;
        const auto* folders = qobject_cast<const FolderTree*>(dialog->Dir1->model());
        const auto start = std::chrono::steady_clock::now();
        w.window->Action("DefFold")->trigger();
        longest = std::max(longest, LongestPassUntil([&] {
                               return dialog->CurrentFolder() == "/proc/sys/kernel" && folders->ListingsUnderWay() == 0;
                           }));
        for (const char* folder : {"/proc", "/dev", "/sys"}) {
            dialog->SetCurrentFolder(folder);
            longest = std::max(longest, LongestPassUntil([&] { return dialog->CurrentFolder() == folder; }));
            dialog->Dir1->expand(dialog->Dir1->currentIndex());
            longest = std::max(longest, LongestPassUntil([&] { return folders->ListingsUnderWay() == 0; }));
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        dialog->CancelButton->click();
    }
    state.counters["longest_hold_ms"] = longest;
}
BENCHMARK(BM_FolderListOpensTheSystemsFolders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace dw::bench
