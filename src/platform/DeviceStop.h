// A stop asked for from another thread while a scanner device may be open:
// the device is told at once through the interrupt it was opened with (SANE
// allows sane_cancel while another thread waits in the device), and one
// opened after the stop was asked is told as it opens. Both the scanner
// program and the window's side of a scan use it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

namespace dw {

class DeviceStop {
public:
    // Marks the stop; false when it was marked already.
    bool Mark() { return !asked_.exchange(true); }
    // Tells the open device, once; false when none was open to be told.
    bool Tell() {
        std::lock_guard lock(mutex_);
        auto interrupt = std::exchange(interrupt_, nullptr);
        if (!interrupt) return false;
        interrupt();
        return true;
    }
    bool Asked() const { return asked_; }
    // A device is open: until Closing() a stop calls `interrupt`; at once,
    // on this thread, when the stop was asked already.
    void Opened(std::function<void()> interrupt) {
        {
            std::lock_guard lock(mutex_);
            if (!asked_) {
                interrupt_ = std::move(interrupt);
                return;
            }
        }
        interrupt();
    }
    // The device is about to be closed: waits for an interrupt under way.
    void Closing() {
        std::lock_guard lock(mutex_);
        interrupt_ = nullptr;
    }

private:
    std::atomic<bool> asked_{false};
    std::mutex mutex_;  // the interrupt and the time it may be called
    std::function<void()> interrupt_;
};

}  // namespace dw
