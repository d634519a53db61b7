// Scanners through SANE: the list of devices, and one picture read from a
// device. SANE runs in the scanner program (dotwright-scanner, a private
// helper in <prefix>/libexec/dotwright, found from this program's own file),
// a process of its own for every command: each command starts SANE and ends
// it again, so the devices plugged in meanwhile are seen and nothing stays
// open between commands, and what a backend does to its process (a crash, a
// hang, memory it never frees) ends with that process. One scanner program
// runs at a time.
//
// Both commands run on a thread of their own (StartList, StartScan), because
// a device or a backend may take any time to answer (a lamp warming up, a
// jammed feeder, a network backend waiting for replies): the window waits
// for them through a ScanLink and may stop waiting at any moment. Every
// failure's reason, and a fault of the scanner program after a whole reply,
// goes to the standard error, with the scanner program's path.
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

class ScanLink;

// The scanner program and the time it is given.
struct ScannerProgram {
    // An absolute path; "" when there is no program to run, and then
    // `missing` says why.
    std::string path;
    std::string missing;
    // A device list that takes longer ends the program, and no scanner is
    // found: a backend that hangs does not hold the window for ever.
    std::chrono::milliseconds listLimit{60000};
    // A program told to stop is killed when it has not ended this long
    // after.
    std::chrono::milliseconds endGrace{2000};
    // A program whose reply has come whole is killed when it has not ended
    // this long after. Meanwhile it ends SANE (and in the sanitizer build
    // checks itself for leaks): nobody waits for that but the next scanner
    // command.
    std::chrono::milliseconds afterReplyLimit{30000};
};

// Where the scanner program lies from the folder of this program's own file:
// build/libexec/dotwright beside build/bin in a build, <prefix>/libexec/
// dotwright beside <prefix>/bin when installed.
inline constexpr const char* kScannerProgramFromOwnFolder = "../libexec/dotwright/dotwright-scanner";

// The scanner program of this program: kScannerProgramFromOwnFolder from the
// folder of the file that `ownFile` links to (this program's own file, as
// /proc/self/exe does). Never a path from the current folder: when the link
// cannot be read or gives no absolute path, there is no program and
// `missing` says why.
ScannerProgram DefaultScannerProgram(const std::string& ownFile = "/proc/self/exe");

// What a scanner command gave.
struct ScanOutcome {
    QImage image;                        // a scan's picture; null unless read whole
    std::vector<ScannerDevice> devices;  // the devices a list found
    bool cancelled = false;
    std::string error;  // why the command gave nothing, "" when it ended well
    // The scanner program is missing or cannot run (`error` says why): the
    // user can mend that by installing the program again.
    bool programUnusable = false;
    // The scanner program's fault after its reply had come whole (it sent
    // more, crashed, or did not end and was killed); the command gave what
    // the reply held.
    std::string afterReply;
};

// The scanners SANE finds, through that program. A cancel of the link stops
// the program, as it stops a scan's. A list that takes longer than the
// program's listLimit ends the program and finds no scanner. The link is
// answered as soon as the reply has come whole.
ScanOutcome ListScannersWith(const ScannerProgram& program, ScanLink& link);
// The same through the default program.
ScanOutcome ListScanners(ScanLink& link);

// Where a scanner command (a scan, or a list) and the window that waits for
// it meet. The command reports what the device gives and learns of a cancel;
// the window reads the progress and may cancel, which also tells the command
// at once through its interrupt, from a thread of its own, so that an
// interrupt that hangs holds nobody.
class ScanLink : public std::enable_shared_from_this<ScanLink> {
public:
    // --- the command's side ------------------------------------------------
    bool Cancelled() const { return stop_.Asked(); }
    // From now until DeviceClosing() a cancel calls `interrupt`, once, from
    // another thread; at once, on this one, when the command is cancelled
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
    // The outcome is there: the window may go on, while the command's thread
    // may still wait for its program to end. Told again, with the program's
    // fault after its reply, when the thread ends.
    void Answer(ScanOutcome outcome);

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
    DeviceStop stop_;
    mutable std::mutex mutex_;  // what follows
    Progress progress_;
    ScanOutcome outcome_;
};

// Reads one picture from the device of that name, or from the first device
// SANE lists when the name is "", with the device's own settings, through
// that program. A cancel of the link stops the program: it cancels the scan
// and ends, or is killed after its grace. A program that ends without a
// whole reply, or sends a damaged one, gives no picture and says why. The
// link is answered as soon as the reply has come whole; the function returns
// once the program has ended.
ScanOutcome ScanOneImageWith(const ScannerProgram& program, const std::string& device, ScanLink& link);
// The same through the default program.
ScanOutcome ScanOneImage(const std::string& device, ScanLink& link);

// Runs the road (ScanOneImage, or a test's own) for that device on a thread
// of its own and returns at once. The thread ends when the road returns,
// however long the device takes; nobody waits for it.
std::shared_ptr<ScanLink> StartScan(std::function<ScanOutcome(const std::string&, ScanLink&)> road,
                                    const std::string& device);
// The same for a list of the devices (ListScanners, or a test's own).
std::shared_ptr<ScanLink> StartList(std::function<ScanOutcome(ScanLink&)> road);

// Waits up to `limit` until no scanner command's thread (a scan's or a
// list's) is left; false when one is (a command's program has not ended
// yet).
bool WaitForScansToEnd(std::chrono::milliseconds limit);
// The scanner commands cancelled whose threads are still running: their
// programs may still hold a device.
int StoppedScansRunning();

}  // namespace dw
