// Scanners through SANE: the list of devices, and one picture read from a
// device. SANE runs in the scanner program (dotwright-scanner, beside this
// program), a process of its own for every command: each command starts SANE
// and ends it again, so the devices plugged in meanwhile are seen and
// nothing stays open between commands, and what a backend does to its
// process (a crash, a hang, memory it never frees) ends with that process.
// One scanner program runs at a time.
//
// A scan runs on a thread of its own (StartScan), because a device may take
// any time to answer (a lamp warming up, a jammed feeder): the window waits
// for it through a ScanLink and may stop waiting at any moment.
#pragma once

#include <QImage>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DeviceStop.h"
#include "platform/ScanReply.h"

namespace dw {

// The scanner program and the time it is given.
struct ScannerProgram {
    std::string path;
    // A device list that takes longer ends the program, and no scanner is
    // found: a backend that hangs does not hold the window for ever.
    std::chrono::milliseconds listLimit{60000};
    // A program told to stop, or done with its reply, is killed when it has
    // not ended this long after.
    std::chrono::milliseconds endGrace{2000};
};

// dotwright-scanner in this program's own folder.
ScannerProgram DefaultScannerProgram();

struct ScannerList {
    std::vector<ScannerDevice> devices;
    std::string error;  // why no list came, "" when SANE gave one
};

// The scanners SANE finds, through that program.
ScannerList FindScanners(const ScannerProgram& program);
// The same through the default program: empty when it finds none or cannot
// start.
std::vector<ScannerDevice> ListScanners();

struct ScanOutcome {
    QImage image;          // null unless a picture was read whole
    bool cancelled = false;
    std::string error;     // why no picture came, "" on success
};

// Where a scan and the window that waits for it meet. The scan reports what
// the device gives and learns of a cancel; the window reads the progress and
// may cancel, which also tells the scan at once through its interrupt, from
// a thread of its own, so that an interrupt that hangs holds nobody.
class ScanLink : public std::enable_shared_from_this<ScanLink> {
public:
    // --- the scan's side ---------------------------------------------------
    bool Cancelled() const { return stop_.Asked(); }
    // From now until DeviceClosing() a cancel calls `interrupt`, once, from
    // another thread; at once, on this one, when the scan is cancelled
    // already.
    void StopWith(std::function<void()> interrupt);
    // The device of that name is open.
    void DeviceOpened(const std::string& name);
    // The interrupt is no longer to be called: waits for one under way.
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

    DeviceStop stop_;
    mutable std::mutex mutex_;  // what follows
    Progress progress_;
    ScanOutcome outcome_;
};

// Reads one picture from the device of that name, or from the first device
// SANE lists when the name is "", with the device's own settings, through
// that program. A cancel of the link stops the program: it cancels the scan
// and ends, or is killed after its grace. A program that ends without a
// whole reply, or sends a damaged one, gives no picture and says why.
ScanOutcome ScanOneImageWith(const ScannerProgram& program, const std::string& device, ScanLink& link);
// The same through the default program.
ScanOutcome ScanOneImage(const std::string& device, ScanLink& link);

// Runs the road (ScanOneImage, or a test's own) for that device on a thread
// of its own and returns at once. The thread ends when the road returns,
// however long the device takes; nobody waits for it.
std::shared_ptr<ScanLink> StartScan(std::function<ScanOutcome(const std::string&, ScanLink&)> road,
                                    const std::string& device);

// Waits up to `limit` until no scan's thread is left; false when one is
// (a stopped scan's program has not ended yet).
bool WaitForScansToEnd(std::chrono::milliseconds limit);
// The scans whose threads are still running.
int ScansRunning();

}  // namespace dw
