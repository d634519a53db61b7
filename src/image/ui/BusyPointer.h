// What the picture commands that keep the window answering while they work
// share: the busy pointer and how often they yield and show their progress.
#pragma once

#include <QApplication>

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

}  // namespace dw
