// The scanner commands under the desktop's own SANE set-up (/etc/sane.d, every
// backend the system installs, many of them searching the network) on a
// machine with no scanner: Acquire Image and Select Source, again and again
// and in any order, each end with their message and the page is kept; and
// the window answers while Select Source searches, whose Cancel ends the
// search. scripts/check-scanner.sh runs it; skipped when run otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/ui/MainWindowFixture.h"
#include "image/ui/ImageCommands.h"
#include "image/ui/ImageWindows.h"
#include "tools/ui/CanvasMouse.h"
#include "tools/ui/ToolButtons.h"

namespace dw::test {
namespace {

constexpr const char* kFailed = "No image was acquired or transfer to the clipboard failed.";
constexpr const char* kNoScanner = "No scanner was found.";

class ScannerSystemSetup : public MainWindowTest {
protected:
    void SetUp() override {
        if (Env("DW_E2E_SANE_SYSTEM") != "1") GTEST_SKIP() << "needs scripts/check-scanner.sh";
        ASSERT_EQ(Env("SANE_CONFIG_DIR"), "") << "the desktop's own SANE set-up is wanted";
        Open();
        NewPage(40, 30);
        window->Button(ToolButtonName(Tool::Line))->click();
    }
    // A line along row `y` from column 2 to 12.
    void Stroke(int y) {
        CanvasMouse& m = window->Mouse();
        const double zoom = S().view.Zoom;
        auto px = [zoom](int cell) { return (6 * cell + 3) * zoom; };
        m.Picture2_MouseMove(0, 0, px(2), px(y));
        m.Picture2_MouseDown(1, 0, px(2), px(y));
        m.Picture2_MouseMove(1, 0, px(12), px(y));
        m.Picture2_MouseUp(1, 0, px(12), px(y));
    }
    bool StrokeThere(int y) {
        for (int x = 2; x <= 12; ++x) {
            if (S().page.PageDots.At(x, y) != 1) return false;
        }
        return true;
    }
};

TEST_F(ScannerSystemSetup, AcquireAndSelectSourceInAnyOrderEachEndWithTheirMessageAndThePageStays) {
    Stroke(3);
    ASSERT_TRUE(StrokeThere(3));
    SelectSource* sources = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* prompt;  // the message shown, or none
        const char* label;   // what Select Source then says, or nullptr when it is not shown
    };
    const Step steps[] = {
        {"Acquire Image", [&] { window->Action("AcqIm")->trigger(); }, kFailed, nullptr},
        {"Acquire Image again", [&] { window->Action("AcqIm")->trigger(); }, kFailed, nullptr},
        {"Select Source", [&] { window->Action("SelectSrc")->trigger(); }, nullptr, kNoScanner},
        {"its Cancel", [&] { sources->CancelButton->click(); }, nullptr, nullptr},
        {"Acquire Image after Select Source", [&] { window->Action("AcqIm")->trigger(); }, kFailed, nullptr},
        {"Select Source again", [&] { window->Action("SelectSrc")->trigger(); }, nullptr, kNoScanner},
        {"the Scan Image button", [&] { window->Button("Command1")->click(); }, kFailed, kNoScanner},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        prompts.asked.clear();
        step.act();
        if (step.prompt) {
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].text, step.prompt);
            EXPECT_EQ(prompts.asked[0].title, "");
        } else {
            EXPECT_TRUE(prompts.asked.empty());
        }
        sources = window->Images->SourceWindow;
        if (step.label) {
            ASSERT_TRUE(sources);
            EXPECT_TRUE(sources->isVisible());
            EXPECT_EQ(sources->Label1->text(), step.label);
            EXPECT_EQ(sources->List1->count(), 0);
            EXPECT_FALSE(sources->OKButton->isEnabled());
        } else if (sources) {
            EXPECT_FALSE(sources->isVisible());
        }
        EXPECT_TRUE(StrokeThere(3));
    }
    Stroke(8);
    EXPECT_TRUE(StrokeThere(3));
    EXPECT_TRUE(StrokeThere(8));
}

TEST_F(ScannerSystemSetup, TheWindowAnswersWhileTheDevicesAreSearchedForAndCancelEndsTheSearch) {
    window->show();
    QCoreApplication::processEvents();
    // A timer of the window's: the ticks that come while the command's window
    // shows, and the longest time the window went without one.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    int ticksWhileSearching = 0;
    QWidget* waiting = nullptr;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (waiting && waiting->isVisible()) ++ticksWhileSearching;
    });
    ticking.start(10);
    // Runs the command; what its window is, once it has one; how long it took.
    auto measure = [&](const char* command, std::function<QWidget*()> itsWindow) {
        ticksWhileSearching = 0;
        longest = 0;
        last = clock.elapsed();
        QTimer::singleShot(0, window.get(), [&] { waiting = itsWindow(); });
        QElapsedTimer took;
        took.start();
        window->Action(command)->trigger();
        const qint64 ms = took.elapsed();
        longest = std::max(longest, clock.elapsed() - last);
        EXPECT_GT(ticksWhileSearching, 0) << command;
        return ms;
    };
    // Acquire Image: its scanner program looks for the first device.
    const qint64 acquired = measure("AcqIm", [&] { return window->Images->ScanWindow.data(); });
    EXPECT_EQ(prompts.Count(kFailed), 1);
    prompts.asked.clear();
    std::printf("Acquire Image under the system's SANE set-up took %lld ms; the window's 10 ms timer went at most "
                "%lld ms without a tick\n",
                static_cast<long long>(acquired), static_cast<long long>(longest));
    const qint64 searched = measure("SelectSrc", [&] { return window->Images->SearchWindow.data(); });
    SelectSource* sources = window->Images->SourceWindow;
    ASSERT_TRUE(sources);
    EXPECT_TRUE(sources->isVisible());
    EXPECT_EQ(sources->Label1->text(), kNoScanner);
    sources->CancelButton->click();
    std::printf("Select Source under the system's SANE set-up: the search took %lld ms; the window's 10 ms timer "
                "went at most %lld ms without a tick\n",
                static_cast<long long>(searched), static_cast<long long>(longest));

    // Cancel, once the search is under way.
    QElapsedTimer sinceCancel;
    QTimer::singleShot(300, window.get(), [&] {
        ASSERT_TRUE(window->Images->SearchWindow && window->Images->SearchWindow->isVisible());
        sinceCancel.start();
        window->Images->SearchWindow->CancelButton->click();
    });
    window->Action("SelectSrc")->trigger();
    const qint64 cancelled = sinceCancel.elapsed();
    EXPECT_TRUE(sinceCancel.isValid());
    EXPECT_FALSE(sources->isVisible());
    EXPECT_FALSE(window->Images->SearchWindow->isVisible());
    EXPECT_TRUE(prompts.asked.empty());
    // Its scanner program was stopped.
    EXPECT_TRUE(WaitForScansToEnd(std::chrono::seconds(20)));
    std::printf("Select Source's Cancel ended the search %lld ms after it was pressed\n",
                static_cast<long long>(cancelled));
}

}  // namespace
}  // namespace dw::test
