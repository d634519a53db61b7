// What the picture commands that keep the window answering while they work
// share: the busy pointer, how often they yield and show their progress, and
// the wait for work done off the window's thread.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <optional>

#include "image/ui/ImageWindows.h"
#include "page/ui/PageWindow.h"

namespace dw {

// While it lives the pointer shows that the program is busy, over every
// window of the program; the windows still answer.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// A loop that yields to the event loop does so at least this often, and
// shows its progress at most about 30 times a second.
inline constexpr int kYieldMs = 15;
inline constexpr int kRepaintMs = 33;

// Runs the event loop, with input for `window` only and the busy pointer,
// until `look` (called at once, then every `interval`) gives an end, or
// `cancel` is pressed (`cancelled`). The page window's other commands wait
// meanwhile, and a close only asks the wait to stop (`look` sees
// CloseRequested()). Nothing when the loop ended otherwise (the program's
// end).
template <typename End, typename Look>
std::optional<End> WaitAnswering(PageWindow& page, QWidget& window, QAbstractButton* cancel, End cancelled,
                                 std::chrono::milliseconds interval, Look look) {
    std::optional<End> end;
    PageWindow::YieldingLoop yielding(page);
    InputBlocker blocker(&window);
    const BusyPointer busy;
    QEventLoop loop;
    auto stop = [&](End why) {
        if (end) return;
        end = why;
        loop.quit();
    };
    auto lookNow = [&] {
        if (const std::optional<End> why = look()) stop(*why);
    };
    QTimer looks;
    QObject::connect(&looks, &QTimer::timeout, &loop, lookNow);
    QObject::connect(cancel, &QAbstractButton::clicked, &loop, [&] { stop(cancelled); });
    looks.start(static_cast<int>(interval.count()));
    lookNow();
    // A loop told to quit before it runs would not.
    if (!end) loop.exec();
    return end;
}

}  // namespace dw
