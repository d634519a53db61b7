#include "platform/Scanner.h"

#include <algorithm>
#include <condition_variable>
#include <sane/sane.h>
#include <thread>

#include "image/core/ScanFrames.h"
#include "platform/SharedLibrary.h"

namespace dw {

namespace {

// The scanner library's functions, loaded on the first scanner command.
struct Sane {
    SharedLibrary library{"libsane.so.1"};
    DW_LIBRARY_FUNCTION(sane_init);
    DW_LIBRARY_FUNCTION(sane_exit);
    DW_LIBRARY_FUNCTION(sane_get_devices);
    DW_LIBRARY_FUNCTION(sane_open);
    DW_LIBRARY_FUNCTION(sane_close);
    DW_LIBRARY_FUNCTION(sane_cancel);
    DW_LIBRARY_FUNCTION(sane_start);
    DW_LIBRARY_FUNCTION(sane_get_parameters);
    DW_LIBRARY_FUNCTION(sane_read);
    DW_LIBRARY_FUNCTION(sane_strstatus);
};

// One caller at a time talks to SANE: a scan that a device still holds
// keeps the next one waiting. Never destroyed, so a scan thread that outlives
// main() finds it still there.
std::mutex& SaneInUse() {
    static auto* inUse = new std::mutex;
    return *inUse;
}

// SANE from sane_init to sane_exit.
class SaneSession {
public:
    SaneSession() : inUse_(SaneInUse()) {
        static const Sane library;
        if (!library.library.Usable()) {
            error_ = "the scanner library could not be loaded: " + library.library.Error();
            return;
        }
        sane_ = &library;
        ok_ = sane_->sane_init(nullptr, nullptr) == SANE_STATUS_GOOD;
        if (!ok_) error_ = "the scanner library could not start";
    }
    ~SaneSession() {
        if (!ok_) return;
        // The backends it loaded stay loaded: the next scan does not load
        // them and the libraries they bring again, and what a backend leaves
        // behind at exit is still named by its library (as the sanitizer
        // build's suppression of SANE's test backend names it).
        KeepLoaded("/sane/libsane-");
        sane_->sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    // The library's functions; only while Ok().
    const Sane& Calls() const { return *sane_; }

    std::vector<ScannerDevice> Devices() const {
        std::vector<ScannerDevice> list;
        const SANE_Device** devices = nullptr;
        if (!ok_ || sane_->sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) return list;
        auto text = [](const char* s) { return std::string(s ? s : ""); };
        for (int i = 0; devices[i]; ++i) {
            list.push_back({text(devices[i]->name), text(devices[i]->vendor), text(devices[i]->model),
                            text(devices[i]->type)});
        }
        return list;
    }

private:
    std::lock_guard<std::mutex> inUse_;
    const Sane* sane_ = nullptr;
    bool ok_ = false;
    std::string error_;
};

// An open device, cancelled and closed at the end. While it is open a cancel
// of the link tells it at once.
class OpenDevice {
public:
    OpenDevice(const Sane& sane, const std::string& name, ScanLink& link) : sane_(sane), link_(link) {
        status_ = sane_.sane_open(name.c_str(), &handle_);
        if (status_ == SANE_STATUS_GOOD) {
            link_.DeviceOpened(name, [&sane, handle = handle_] { sane.sane_cancel(handle); });
        }
    }
    ~OpenDevice() {
        if (status_ == SANE_STATUS_GOOD) {
            link_.DeviceClosing();
            sane_.sane_cancel(handle_);
            sane_.sane_close(handle_);
        }
    }
    OpenDevice(const OpenDevice&) = delete;
    OpenDevice& operator=(const OpenDevice&) = delete;
    SANE_Status Status() const { return status_; }
    SANE_Handle Handle() const { return handle_; }

private:
    const Sane& sane_;
    ScanLink& link_;
    SANE_Handle handle_ = nullptr;
    SANE_Status status_ = SANE_STATUS_INVAL;
};

ScanFrameFormat FormatOf(SANE_Frame f) {
    switch (f) {
        case SANE_FRAME_RGB: return ScanFrameFormat::Rgb;
        case SANE_FRAME_RED: return ScanFrameFormat::Red;
        case SANE_FRAME_GREEN: return ScanFrameFormat::Green;
        case SANE_FRAME_BLUE: return ScanFrameFormat::Blue;
        default: return ScanFrameFormat::Gray;
    }
}

// The scans whose threads run, and a way to wait for none. Never destroyed,
// like the SANE lock.
struct ScanThreads {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};
ScanThreads& Threads() {
    static auto* threads = new ScanThreads;
    return *threads;
}

ScanOutcome CancelledScan() { return {QImage(), true, "the scan was cancelled"}; }

}  // namespace

std::vector<ScannerDevice> ListScanners() {
    SaneSession sane;
    return sane.Devices();
}

ScanOutcome ScanOneImage(const std::string& device, ScanLink& link) {
    SaneSession sane;
    if (!sane.Ok()) return {QImage(), false, sane.Error()};
    // It may have waited for an earlier scan's device.
    if (link.Cancelled()) return CancelledScan();
    const Sane& calls = sane.Calls();
    std::string name = device;
    if (name.empty()) {
        const std::vector<ScannerDevice> devices = sane.Devices();
        if (devices.empty()) return {QImage(), false, "no scanner was found"};
        name = devices.front().name;
    }
    OpenDevice open(calls, name, link);
    if (open.Status() != SANE_STATUS_GOOD) {
        return {QImage(), false,
                std::string("the scanner could not be opened: ") + calls.sane_strstatus(open.Status())};
    }
    std::vector<ScanFrame> frames;
    std::vector<uint8_t> buffer(64 * 1024);
    while (true) {
        if (frames.size() == kMostFrames) return {QImage(), false, "the scanner sent too many frames"};
        if (link.Cancelled()) return CancelledScan();
        const SANE_Status started = calls.sane_start(open.Handle());
        // A device told to cancel meanwhile may answer anything.
        if (link.Cancelled()) return CancelledScan();
        if (started != SANE_STATUS_GOOD) {
            return {QImage(), started == SANE_STATUS_CANCELLED,
                    std::string("the scan did not start: ") + calls.sane_strstatus(started)};
        }
        SANE_Parameters p{};
        if (const SANE_Status s = calls.sane_get_parameters(open.Handle(), &p); s != SANE_STATUS_GOOD) {
            return {QImage(), false, std::string("the scanner gave no picture size: ") + calls.sane_strstatus(s)};
        }
        ScanFrame frame;
        frame.parameters = {FormatOf(p.format), p.last_frame != SANE_FALSE, p.bytes_per_line, p.pixels_per_line,
                            p.lines, p.depth};
        const long long expected = p.lines > 0 ? static_cast<long long>(p.lines) * p.bytes_per_line : 0;
        link.FrameStarted(expected);
        // A device may report a size past what a frame may hold; the limit
        // below refuses such a frame once its bytes go past it.
        if (expected > 0) frame.bytes.reserve(std::min(static_cast<size_t>(expected), kMostFrameBytes));
        while (true) {
            if (link.Cancelled()) return CancelledScan();
            SANE_Int length = 0;
            const SANE_Status s =
                calls.sane_read(open.Handle(), buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
            // A cancel ends a read early, with an end of file or an error.
            if (link.Cancelled()) return CancelledScan();
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) {
                return {QImage(), s == SANE_STATUS_CANCELLED,
                        std::string("the scan failed: ") + calls.sane_strstatus(s)};
            }
            if (frame.bytes.size() + static_cast<size_t>(length) > kMostFrameBytes) {
                return {QImage(), false, "the scanned picture is too large"};
            }
            frame.bytes.insert(frame.bytes.end(), buffer.begin(), buffer.begin() + length);
            link.FrameBytes(static_cast<long long>(frame.bytes.size()));
        }
        const bool last = frame.parameters.lastFrame;
        frames.push_back(std::move(frame));
        if (last) break;
    }
    ScanDecodeResult decoded = DecodeScanFrames(frames);
    if (decoded.image.isNull()) return {QImage(), false, "the scanned picture could not be read: " + decoded.error};
    return {decoded.image, false, {}};
}

// --- the link between a scan and its window -----------------------------------

void ScanLink::DeviceOpened(const std::string& name, std::function<void()> interrupt) {
    {
        std::lock_guard lock(mutex_);
        progress_.device = name;
    }
    std::lock_guard lock(deviceMutex_);
    interrupt_ = std::move(interrupt);
}

void ScanLink::DeviceClosing() {
    std::lock_guard lock(deviceMutex_);
    interrupt_ = nullptr;
}

void ScanLink::FrameStarted(long long bytesExpected) {
    std::lock_guard lock(mutex_);
    progress_.bytesRead = 0;
    progress_.bytesExpected = bytesExpected;
    ++progress_.received;
}

void ScanLink::FrameBytes(long long bytesRead) {
    std::lock_guard lock(mutex_);
    progress_.received += bytesRead - progress_.bytesRead;
    progress_.bytesRead = bytesRead;
}

ScanLink::Progress ScanLink::Now() const {
    std::lock_guard lock(mutex_);
    return progress_;
}

ScanOutcome ScanLink::Outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

void ScanLink::Finish(ScanOutcome outcome) {
    std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
    progress_.finished = true;
}

void ScanLink::Cancel() {
    if (cancelled_.exchange(true)) return;
    auto tell = [](ScanLink& link) {
        std::lock_guard lock(link.deviceMutex_);
        if (auto interrupt = std::exchange(link.interrupt_, nullptr)) interrupt();
    };
    if (std::shared_ptr<ScanLink> self = weak_from_this().lock()) {
        std::thread([self, tell] { tell(*self); }).detach();
    } else {
        tell(*this);
    }
}

std::shared_ptr<ScanLink> StartScan(std::function<ScanOutcome(const std::string&, ScanLink&)> road,
                                    const std::string& device) {
    auto link = std::make_shared<ScanLink>();
    {
        std::lock_guard lock(Threads().mutex);
        ++Threads().running;
    }
    std::thread([road = std::move(road), device, link]() mutable {
        {
            // Gone before the thread counts as ended.
            const auto run = std::move(road);
            const std::shared_ptr<ScanLink> own = std::move(link);
            own->Finish(run(device, *own));
        }
        std::lock_guard lock(Threads().mutex);
        --Threads().running;
        Threads().ended.notify_all();
    }).detach();
    return link;
}

bool WaitForScansToEnd(std::chrono::milliseconds limit) {
    std::unique_lock lock(Threads().mutex);
    return Threads().ended.wait_for(lock, limit, [] { return Threads().running == 0; });
}

int ScansRunning() {
    std::lock_guard lock(Threads().mutex);
    return Threads().running;
}

}  // namespace dw
