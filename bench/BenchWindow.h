// The real main window for benchmarks, shown on the offscreen platform with
// fake desktop services, and the timing of one user event with the paint it
// causes.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/WinDWmain.h"
#include "documents/ui/EmbosserDialogs.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

namespace dw::bench {

class BenchWindow {
public:
    static constexpr QSize kWindowSize{1100, 800};

    BenchWindow() {
        services_ = std::make_unique<Services>(Services{settings_, prompts_, [] { return std::vector<std::string>{}; },
                                                        DW_BUILD_APPDIR, [this] { return backup_.path().toStdString(); },
                                                        15.0, 15.0});
        window = std::make_unique<WinDWmain>(*services_);
        window->Form_Load();
        window->show();
        Settle();
        // A window of one fixed size, whatever the screen, so that the
        // pointer walks stay out of the edge-scroll band and figures compare
        // across builds.
        window->setFixedSize(kWindowSize);
        Settle();
        if (window->size() != kWindowSize) {
            std::fprintf(stderr, "The benchmark window is %dx%d, not %dx%d\n", window->width(), window->height(),
                         kWindowSize.width(), kWindowSize.height());
            std::abort();
        }
        // Start-up's splash comes up with the window: dismissed, as a user would.
        if (window->Splash) window->Splash->hide();
    }
    ~BenchWindow() {
        if (window->Splash) window->Splash->hide();
    }

    AppState& S() { return window->State(); }
    Canvas* canvas() { return window->Picture2; }

    // A new page as File, New makes it, at the given zoom.
    void NewPage(int across, int down, int zoom) {
        window->Embosser->HDots->setText(QString::number(across));
        window->Embosser->VDots->setText(QString::number(down));
        window->MenuNew_Click();
        if (S().view.Zoom != zoom) window->Command19_Click();
        Settle();
    }

    // Delivers what the events posted so far cause, the repaint included.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Canvas pixel of a cell's centre at the current zoom.
    QPointF CellCentre(int x, int y) {
        const int zoom = S().view.Zoom;
        return QPointF((6 * x + 3) * zoom, (6 * y + 3) * zoom);
    }

    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, canvas()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &event);
    }
    void Move(QPointF at, Qt::MouseButtons buttons) { Send(QEvent::MouseMove, at, Qt::NoButton, buttons); }
    void Press(QPointF at, Qt::MouseButton button) { Send(QEvent::MouseButtonPress, at, button, button); }
    void Release(QPointF at, Qt::MouseButton button) { Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton); }

    // The file dialogs answer with this path, a question with its first button.
    void AnswerFileDialog(const std::string& path) {
        prompts_.asked.clear();
        prompts_.files = {path};
    }
    // No message or question has come up since the window was made or the
    // file dialog last given its answer.
    bool Quiet() const { return prompts_.asked.empty(); }
    // The message boxes shown since then.
    int MessagesShown() const {
        return static_cast<int>(std::count_if(prompts_.asked.begin(), prompts_.asked.end(),
                                              [](const ScriptedPrompts::Question& q) { return q.kind == "message"; }));
    }

    std::unique_ptr<WinDWmain> window;

private:
    FakeSettingsStore settings_;
    ScriptedPrompts prompts_;
    QTemporaryDir backup_;
    std::unique_ptr<Services> services_;
};

// Times each call of `step` (one user event and the paint it causes) with a
// clock of its own, and reports the median and the 95th percentile. `before`
// runs ahead of each step, outside the timing.
template <typename Before, typename Step>
void TimeEachEvent(benchmark::State& state, Before before, Step step) {
    std::vector<double> ms;
    for (auto _ : state) {
        before();
        const auto start = std::chrono::steady_clock::now();
        step();
        BenchWindow::Settle();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

// A figure of this process's /proc/self/status in megabytes: "VmRSS" (now
// resident) or "VmHWM" (the most resident since start, or since
// ResetPeakResident); 0 when the line is missing.
inline double ProcessStatusMB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
    }
    return 0;
}

// Starts the peak ("VmHWM") afresh from what is resident now.
inline void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

template <typename Step>
void TimeEachEvent(benchmark::State& state, Step step) {
    TimeEachEvent(
        state, [] {}, step);
}

}  // namespace dw::bench
