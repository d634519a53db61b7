// The scanner program's talk with SANE: the devices it finds, and one
// picture read from a device, each sent as the records of a reply
// (image/core/ScanReply.h) as they come. One command a process: SANE is
// started once and ended once.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace dw {

// Takes each record of the reply as it is made.
using ReplySink = std::function<void(const std::string& record)>;

// A stop asked for from another thread while a command runs.
class ScanStop {
public:
    // Marks the stop and tells the open device, if any, to cancel at once
    // (SANE allows sane_cancel while another thread waits in the device).
    // False when no device was open to be told.
    bool Ask();
    bool Asked() const { return asked_; }
    // A device is open: until DeviceClosing() a stop calls `tell`.
    void DeviceOpened(std::function<void()> tell);
    // The device is about to be closed: waits for a stop under way.
    void DeviceClosing();

private:
    std::atomic<bool> asked_{false};
    std::mutex mutex_;
    std::function<void()> tell_;
};

// Sends a record of each device SANE finds, then the end.
void SendDevices(const ReplySink& send);

// Reads one picture from the device of that name, or from the first device
// SANE lists when the name is "", with the device's own settings: sends that
// it opened, each frame's parameters and bytes, then the end (done, failed
// with the reason, or cancelled).
void SendScan(const std::string& device, ScanStop& stop, const ReplySink& send);

}  // namespace dw
