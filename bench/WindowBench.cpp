// What the user waits for on the canvas: one mouse move while drawing
// freehand, erasing, moving a selection or dragging the rubber band of a line,
// a box or a circle, and a whole-page redraw, each sent to the real main
// window (offscreen) with the paint it causes; opening and saving the file
// kinds through their commands.
// Pages of 200 x 300 and 1000 x 1000 dots, at zoom 1 and 2.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include "BenchWindow.h"
#include "documents/ui/FileCommands.h"

namespace dw::bench {
namespace {

// A serpentine walk over the cells in view, one cell per step, so that every
// move reaches a new cell.
class Walk {
public:
    Walk(int across, int down) : across_(across), down_(down) {}
    int Length() const { return across_ * down_; }
    QPoint Next() {
        const int row = step_ / across_, col = step_ % across_;
        step_ = (step_ + 1) % (across_ * down_);
        return {2 + (row % 2 ? across_ - 1 - col : col), 2 + row};
    }

private:
    int across_, down_, step_ = 0;
};

// The cells a walk covers stay within the part of the page in view at both
// zooms in the benchmark window (BenchWindow::kWindowSize, 1100 x 800), and
// out of the band at the canvas's edges that scrolls the view.
Walk ViewWalk(int zoom) { return zoom == 1 ? Walk(120, 90) : Walk(60, 45); }

void FillPage(DotGrid& page, unsigned seed, int permille) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> d(0, 999);
    for (Cell& c : page.Cells()) c = d(rng) < permille ? 1 : 0;
}

void PageArgs(benchmark::internal::Benchmark* b) {
    for (int size : {0, 1})
        for (int zoom : {1, 2}) b->Args({size, zoom});
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

int Across(const benchmark::State& s) { return s.range(0) ? 1000 : 200; }
int Down(const benchmark::State& s) { return s.range(0) ? 1000 : 300; }

void BM_MouseMoveDrawingFreehand(benchmark::State& state) {
    BenchWindow w;
    w.NewPage(Across(state), Down(state), static_cast<int>(state.range(1)));
    w.window->Button("Command3")->click();
    Walk walk = ViewWalk(w.S().view.Zoom);
    w.Move(w.CellCentre(2, 2), Qt::NoButton);
    w.Press(w.CellCentre(2, 2), Qt::LeftButton);
    TimeEachEvent(state, [&] { const QPoint c = walk.Next(); w.Move(w.CellCentre(c.x(), c.y()), Qt::LeftButton); });
    w.Release(w.CellCentre(2, 2), Qt::LeftButton);
}
BENCHMARK(BM_MouseMoveDrawingFreehand)->Apply(PageArgs);

void BM_MouseMoveErasing(benchmark::State& state) {
    BenchWindow w;
    w.NewPage(Across(state), Down(state), static_cast<int>(state.range(1)));
    FillPage(w.S().page.PageDots, 1, 1000);
    w.window->RedrawPage();
    BenchWindow::Settle();
    Walk walk = ViewWalk(w.S().view.Zoom);
    w.Move(w.CellCentre(2, 2), Qt::NoButton);
    w.Press(w.CellCentre(2, 2), Qt::RightButton);
    // Every timed move erases a dot: each time the walk comes round again the
    // page is filled anew, outside the timing, rather than the rounds after
    // the first moving over cells with nothing left to erase.
    long moves = 0;
    TimeEachEvent(
        state,
        [&] {
            if (moves > 0 && moves % walk.Length() == 0) {
                FillPage(w.S().page.PageDots, 1, 1000);
                w.window->RedrawPage();
                BenchWindow::Settle();
            }
            ++moves;
        },
        [&] {
            const QPoint c = walk.Next();
            w.Move(w.CellCentre(c.x(), c.y()), Qt::RightButton);
        });
    w.Release(w.CellCentre(2, 2), Qt::RightButton);
}
BENCHMARK(BM_MouseMoveErasing)->Apply(PageArgs);

void BM_MouseMoveMovingASelection(benchmark::State& state) {
    BenchWindow w;
    w.NewPage(Across(state), Down(state), static_cast<int>(state.range(1)));
    FillPage(w.S().page.PageDots, 2, 300);
    w.window->RedrawPage();
    w.window->Button("Command8")->click();
    // A 40 x 30 block lifted with the rubber band, then dragged a cell at a
    // time ten cells right and back.
    w.Move(w.CellCentre(5, 5), Qt::NoButton);
    w.Press(w.CellCentre(5, 5), Qt::LeftButton);
    w.Move(w.CellCentre(45, 35), Qt::LeftButton);
    w.Release(w.CellCentre(45, 35), Qt::LeftButton);
    w.Move(w.CellCentre(20, 20), Qt::NoButton);
    w.Press(w.CellCentre(20, 20), Qt::LeftButton);
    int step = 0;
    TimeEachEvent(state, [&] {
        const int x = 20 + (step < 10 ? step + 1 : 19 - step);
        step = (step + 1) % 20;
        w.Move(w.CellCentre(x, 20), Qt::LeftButton);
    });
    w.Release(w.CellCentre(20, 20), Qt::LeftButton);
}
BENCHMARK(BM_MouseMoveMovingASelection)->Apply(PageArgs);

// The rubber band of the tool that the button turns on, dragged over a page
// of dots.
void DragARubberBand(benchmark::State& state, const char* toolButton) {
    BenchWindow w;
    w.NewPage(Across(state), Down(state), static_cast<int>(state.range(1)));
    FillPage(w.S().page.PageDots, 3, 300);
    w.window->RedrawPage();
    w.window->Button(toolButton)->click();
    Walk walk = ViewWalk(w.S().view.Zoom);
    w.Move(w.CellCentre(2, 2), Qt::NoButton);
    w.Press(w.CellCentre(2, 2), Qt::LeftButton);
    TimeEachEvent(state, [&] { const QPoint c = walk.Next(); w.Move(w.CellCentre(c.x(), c.y()), Qt::LeftButton); });
    w.Release(w.CellCentre(2, 2), Qt::RightButton);
}

void BM_MouseMoveDraggingALine(benchmark::State& state) { DragARubberBand(state, "Command4"); }
BENCHMARK(BM_MouseMoveDraggingALine)->Apply(PageArgs);

// The polygon button's first press is the box tool.
void BM_MouseMoveDraggingABox(benchmark::State& state) { DragARubberBand(state, "Command5"); }
BENCHMARK(BM_MouseMoveDraggingABox)->Apply(PageArgs);

void BM_MouseMoveDraggingACircle(benchmark::State& state) { DragARubberBand(state, "Command6"); }
BENCHMARK(BM_MouseMoveDraggingACircle)->Apply(PageArgs);

// RedrawPage after every cell of the page has changed (as after an undo of a
// whole-page edit), with the paint it causes.
void BM_RedrawPageOfNewCells(benchmark::State& state) {
    BenchWindow w;
    w.NewPage(Across(state), Down(state), static_cast<int>(state.range(1)));
    if (!w.S().view.GridVisible) w.window->Command17_Click();
    DotGrid other = w.S().page.PageDots;
    FillPage(w.S().page.PageDots, 4, 300);
    FillPage(other, 5, 300);
    w.window->RedrawPage();
    BenchWindow::Settle();
    TimeEachEvent(
        state, [&] { std::swap(w.S().page.PageDots, other); }, [&] { w.window->RedrawPage(); });
}
BENCHMARK(BM_RedrawPageOfNewCells)->Apply(PageArgs);

// --- files ------------------------------------------------------------------

// The File menu's commands on a page of random dots, the file dialog
// answered at once: what the user waits for after choosing the file.
template <typename Command>
void TimeFileCommand(benchmark::State& state, const char* name, Command command, bool saveFirst = false) {
    BenchWindow w;
    w.NewPage(Across(state), Down(state), static_cast<int>(state.range(1)));
    FillPage(w.S().page.PageDots, 6, 300);
    w.window->RedrawPage();
    QTemporaryDir dir;
    const std::string path = dir.filePath(name).toStdString();
    if (saveFirst) {
        w.AnswerFileDialog(path);
        w.window->Files->SaveDrawingFile();
        if (path.ends_with(".vim")) {
            w.AnswerFileDialog(path);
            w.window->Files->SaveTranslatorVim();
        }
    }
    BenchWindow::Settle();
    TimeEachEvent(
        state, [&] { w.AnswerFileDialog(path); }, [&] { command(*w.window->Files); });
    state.counters["bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(path)).size());
}

void BM_SaveDrawingFile(benchmark::State& state) {
    TimeFileCommand(state, "page.dwr", [](FileCommands& f) { f.SaveDrawingFile(); });
}
BENCHMARK(BM_SaveDrawingFile)->Apply(PageArgs);

void BM_OpenDrawingFile(benchmark::State& state) {
    TimeFileCommand(state, "page.dwr", [](FileCommands& f) { f.OpenDrawingFile(); }, true);
}
BENCHMARK(BM_OpenDrawingFile)->Apply(PageArgs);

void BM_SaveBrailleGraphicFile(benchmark::State& state) {
    TimeFileCommand(state, "page.vim", [](FileCommands& f) { f.SaveTranslatorVim(); });
}
BENCHMARK(BM_SaveBrailleGraphicFile)->Apply(PageArgs);

void BM_LoadCutoutOfWholePage(benchmark::State& state) {
    TimeFileCommand(state, "page.vim", [](FileCommands& f) { f.LoadCutout(); }, true);
}
BENCHMARK(BM_LoadCutoutOfWholePage)->Apply(PageArgs);

void BM_SaveBitmap(benchmark::State& state) {
    TimeFileCommand(state, "page.bmp", [](FileCommands& f) { f.SaveBitmap(); });
}
BENCHMARK(BM_SaveBitmap)->Apply(PageArgs);

// The program's resident memory once a 1000 x 1000 drawing file is open at
// zoom 2 and shown. Run it in a process of its own (make bench does) so that
// nothing measured before it counts.
void BM_ResidentMemoryAfterOpening1000x1000AtZoom2(benchmark::State& state) {
    for (auto _ : state) {
        BenchWindow w;
        w.NewPage(1000, 1000, 2);
        FillPage(w.S().page.PageDots, 7, 300);
        QTemporaryDir dir;
        const std::string path = dir.filePath("page.dwr").toStdString();
        w.AnswerFileDialog(path);
        w.window->Files->SaveDrawingFile();
        w.NewPage(100, 100, 2);
        w.AnswerFileDialog(path);
        w.window->Files->OpenDrawingFile();
        BenchWindow::Settle();
        state.counters["resident_MB"] = ProcessStatusMB("VmRSS");
    }
}
BENCHMARK(BM_ResidentMemoryAfterOpening1000x1000AtZoom2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw::bench
