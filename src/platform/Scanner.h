// Scanners through SANE: the list of devices, and one picture read from a
// device. Every call starts SANE and ends it again, so the devices plugged in
// meanwhile are seen and nothing stays open between commands; one call at a
// time talks to SANE.
//
// A scan runs on a thread of its own (StartScan), because a device may take
// any time to answer (a lamp warming up, a jammed feeder): the window waits
// for it through a ScanLink and may stop waiting at any moment.
#pragma once

#include <QImage>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dw {

struct ScannerDevice {
    std::string name;  // what the device is opened by ("test:0")
    std::string vendor;
    std::string model;
    std::string type;
};

// The scanners SANE finds (empty when it finds none or cannot start).
std::vector<ScannerDevice> ListScanners();

struct ScanOutcome {
    QImage image;          // null unless a picture was read whole
    bool cancelled = false;
    std::string error;     // why no picture came, "" on success
};

// Where a scan and the window that waits for it meet. The scan reports what
// the device gives and learns of a cancel; the window reads the progress and
// may cancel, which also tells the open device at once (SANE lets sane_cancel
// be called while another thread waits in the device), from a thread of its
// own, so that a device that hangs in its cancel holds nobody.
class ScanLink : public std::enable_shared_from_this<ScanLink> {
public:
    // --- the scan's side ---------------------------------------------------
    bool Cancelled() const { return cancelled_; }
    // The device of that name is open; `interrupt` tells it to stop. Until
    // DeviceClosing() a cancel may call it, once, from another thread.
    void DeviceOpened(const std::string& name, std::function<void()> interrupt);
    // The device is about to be closed: waits for an interrupt under way.
    void DeviceClosing();
    // A frame has begun; its size in bytes, 0 while unknown.
    void FrameStarted(long long bytesExpected);
    // The frame's bytes received so far.
    void FrameBytes(long long bytesRead);

    // --- the window's side ---------------------------------------------------
    struct Progress {
        std::string device;       // "" until a device is open
        long long bytesRead = 0;  // of the current frame
        long long bytesExpected = 0;
        long long received = 0;   // grows with every frame begun and byte read
        bool finished = false;    // the outcome is there
    };
    Progress Now() const;
    void Cancel();
    // Once Now().finished.
    ScanOutcome Outcome() const;

private:
    friend std::shared_ptr<ScanLink> StartScan(
        std::function<ScanOutcome(const std::string&, ScanLink&)> road, const std::string& device);
    void Finish(ScanOutcome outcome);

    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;  // what follows, but the interrupt
    Progress progress_;
    ScanOutcome outcome_;
    std::mutex deviceMutex_;  // the interrupt and the device's life
    std::function<void()> interrupt_;
};

// Reads one picture from the device of that name, or from the first device
// SANE lists when the name is "". The device's own settings are used.
ScanOutcome ScanOneImage(const std::string& device, ScanLink& link);

// Runs the road (ScanOneImage, or a test's own) for that device on a thread
// of its own and returns at once. The thread ends when the road returns,
// however long the device takes; nobody waits for it.
std::shared_ptr<ScanLink> StartScan(std::function<ScanOutcome(const std::string&, ScanLink&)> road,
                                    const std::string& device);

// Waits up to `limit` until no scan's thread is left; false when one is
// (a device still holds a stopped scan).
bool WaitForScansToEnd(std::chrono::milliseconds limit);
// The scans whose threads are still running.
int ScansRunning();

}  // namespace dw
