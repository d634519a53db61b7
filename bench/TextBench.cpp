// Speed of labels as the user waits for them, on the real main window
// (offscreen) with a 200 x 300 page at zoom 2: one key typed on the canvas,
// its stamp, the page's redraw and the paint included; the text editor's OK
// stamping 30 lines of 30 characters, and its OK on a long pasted text.
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchWindow.h"
#include "app/ui/WinDWmain.h"
#include "documents/ui/EmbosserDialogs.h"
#include "platform/AppFolder.h"
#include "text/core/BrailleLabel.h"
#include "text/core/DotFonts.h"
#include "text/ui/TextEd.h"

namespace dw {
namespace {

// A shown main window on a 200 x 300 page at zoom 2, a dot in every third
// cell, the text tool on in the given label font.
class LabelWindow : public bench::BenchWindow {
public:
    explicit LabelWindow(const char* fontItem) {
        NewPage(200, 300, 2);
        FillPage();
        window->Action(fontItem)->trigger();
        window->Button("Command7")->click();
        Settle();
    }
    // A dot in every third cell, as shown.
    void FillPage() {
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 300; ++y) S().page.PageDots.At(x, y) = (x * 7 + y * 13) % 3 == 0;
        window->RedrawPage();
        Settle();
    }
    void CursorTo(int x, int y) {
        TextCursor& c = S().text;
        c.TextCursorX = c.TextMarginX = x;
        c.TextCursorY = y;
    }
};

// Counts the paints a widget gets, to show that the figures include them.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

void TypeOneKey(benchmark::State& state, const char* fontItem) {
    LabelWindow w(fontItem);
    Canvas* canvas = w.window->Picture2;
    PaintCounter counter(canvas);
    int column = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Keys typed along a line in view (the first 60 columns at zoom 2).
        column = column > 54 ? 1 : column;
        w.CursorTo(column, 10);
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k");
        QApplication::sendEvent(canvas, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, "k");
        QApplication::sendEvent(canvas, &release);
        QApplication::processEvents();
        if (w.window->State().text.TextCursorX == column) {
            state.SkipWithError("the key typed nothing");
            break;
        }
        column = w.window->State().text.TextCursorX;
    }
    state.counters["paints_per_key"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}

void BM_TypeOneKeyBraille(benchmark::State& state) { TypeOneKey(state, "FontBraille"); }
BENCHMARK(BM_TypeOneKeyBraille)->Unit(benchmark::kMillisecond);
void BM_TypeOneKeyLetter(benchmark::State& state) { TypeOneKey(state, "FontLetter"); }
BENCHMARK(BM_TypeOneKeyLetter)->Unit(benchmark::kMillisecond);

void EditorStamps30Lines(benchmark::State& state, const char* fontItem) {
    LabelWindow w(fontItem);
    TextEd* editor = w.window->TextEditor;
    QString text;
    for (int line = 0; line < 30; ++line) text += QString("Line %1 of the label text here.").arg(line, 2).left(30) + "\n";
    editor->RichTextBox1->setPlainText(text);
    PaintCounter counter(w.window->Picture2);
    int timedPaints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each OK writes its cells anew over the page it started from.
        w.FillPage();
        w.CursorTo(1, 1);
        const int paintsBefore = counter.paints;
        state.ResumeTiming();
        editor->Command1->click();
        QApplication::processEvents();
        if (w.window->State().text.TextCursorY == 1) {
            state.SkipWithError("the editor stamped nothing");
            break;
        }
        timedPaints += counter.paints - paintsBefore;
    }
    state.counters["paints_per_ok"] = benchmark::Counter(timedPaints, benchmark::Counter::kAvgIterations);
}

void BM_EditorStamps30LinesBraille(benchmark::State& state) { EditorStamps30Lines(state, "FontBraille"); }
BENCHMARK(BM_EditorStamps30LinesBraille)->Unit(benchmark::kMillisecond);
void BM_EditorStamps30LinesLetter(benchmark::State& state) { EditorStamps30Lines(state, "FontLetter"); }
BENCHMARK(BM_EditorStamps30LinesLetter)->Unit(benchmark::kMillisecond);

// A pasted text of `chars` characters in one paragraph: words of 1 to 12
// letters, some capitalised, one space between them.
QString PastedText(int chars) {
    QString text;
    text.reserve(chars);
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    while (text.size() < chars) {
        if (!text.isEmpty()) text += ' ';
        const int letters = 1 + static_cast<int>(next(12));
        for (int i = 0; i < letters && text.size() < chars; ++i) {
            const QChar c('a' + static_cast<int>(next(26)));
            text += i == 0 && next(8) == 0 ? c.toUpper() : c;
        }
    }
    return text;
}

// OK on a long pasted text at line length 1, every character a line of its
// own, most of them far below the page: the wrap, the stamping, the redraw
// and its paint, as the user waits for them.
void EditorOkOnALongText(benchmark::State& state, const char* fontItem) {
    LabelWindow w(fontItem);
    TextEd* editor = w.window->TextEditor;
    editor->RichTextBox1->setPlainText(PastedText(static_cast<int>(state.range(0))));
    editor->Length->setText("1");
    bench::TimeEachEvent(
        state,
        [&] {
            w.FillPage();
            w.CursorTo(1, 1);
            // The editor is open, its text laid out, as the user sees it.
            w.window->Action("Ted")->trigger();
            bench::BenchWindow::Settle();
        },
        [&] { editor->Command1->click(); });
    if (w.window->State().text.TextCursorY < state.range(0)) state.SkipWithError("the editor stamped too few lines");
}

void BM_EditorOkOnALongTextBraille(benchmark::State& state) { EditorOkOnALongText(state, "FontBraille"); }
BENCHMARK(BM_EditorOkOnALongTextBraille)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
void BM_EditorOkOnALongTextLetter(benchmark::State& state) { EditorOkOnALongText(state, "FontLetter"); }
BENCHMARK(BM_EditorOkOnALongTextLetter)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The stamp alone, without redraw: what typing adds to the page's redraw.
void BM_StampOnlyOneLetterGlyph(benchmark::State& state) {
    DotGrid page(200, 300);
    TextCursor cursor;
    cursor.GlyphCode = 'W';
    for (auto _ : state) {
        DrawLetterChar(page, cursor);
        benchmark::DoNotOptimize(page.Cells().data());
    }
}
BENCHMARK(BM_StampOnlyOneLetterGlyph)->Unit(benchmark::kMicrosecond);

void BM_StampOnlyOneBrailleCapital(benchmark::State& state) {
    DotGrid page(200, 300);
    TextCursor cursor;
    for (auto _ : state) {
        cursor.TextLine.assign(1, U'W');
        PlaceBrailleText(page, cursor, false);
        benchmark::DoNotOptimize(page.Cells().data());
    }
}
BENCHMARK(BM_StampOnlyOneBrailleCapital)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
