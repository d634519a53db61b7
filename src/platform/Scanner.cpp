#include "platform/Scanner.h"

#include <algorithm>
#include <sane/sane.h>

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

// SANE from sane_init to sane_exit.
class SaneSession {
public:
    SaneSession() {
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
        if (ok_) sane_->sane_exit();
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
    const Sane* sane_ = nullptr;
    bool ok_ = false;
    std::string error_;
};

// An open device, cancelled and closed at the end.
class OpenDevice {
public:
    OpenDevice(const Sane& sane, const std::string& name) : sane_(sane) {
        status_ = sane_.sane_open(name.c_str(), &handle_);
    }
    ~OpenDevice() {
        if (status_ == SANE_STATUS_GOOD) {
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

// At most this many frames make one picture (three-colour scans send three).
constexpr int kMostFrames = 3;
// A frame that goes on past this is refused rather than filling the memory.
constexpr size_t kMostFrameBytes = size_t{1} << 30;

}  // namespace

std::vector<ScannerDevice> ListScanners() {
    SaneSession sane;
    return sane.Devices();
}

ScanOutcome ScanOneImage(const std::string& device, const ScanProgress& progress) {
    SaneSession sane;
    if (!sane.Ok()) return {QImage(), false, sane.Error()};
    const Sane& calls = sane.Calls();
    std::string name = device;
    if (name.empty()) {
        const std::vector<ScannerDevice> devices = sane.Devices();
        if (devices.empty()) return {QImage(), false, "no scanner was found"};
        name = devices.front().name;
    }
    OpenDevice open(calls, name);
    if (open.Status() != SANE_STATUS_GOOD) {
        return {QImage(), false,
                std::string("the scanner could not be opened: ") + calls.sane_strstatus(open.Status())};
    }
    std::vector<ScanFrame> frames;
    std::vector<uint8_t> buffer(64 * 1024);
    while (true) {
        if (frames.size() == kMostFrames) return {QImage(), false, "the scanner sent too many frames"};
        if (const SANE_Status s = calls.sane_start(open.Handle()); s != SANE_STATUS_GOOD) {
            return {QImage(), s == SANE_STATUS_CANCELLED,
                    std::string("the scan did not start: ") + calls.sane_strstatus(s)};
        }
        SANE_Parameters p{};
        if (const SANE_Status s = calls.sane_get_parameters(open.Handle(), &p); s != SANE_STATUS_GOOD) {
            return {QImage(), false, std::string("the scanner gave no picture size: ") + calls.sane_strstatus(s)};
        }
        ScanFrame frame;
        frame.parameters = {FormatOf(p.format), p.last_frame != SANE_FALSE, p.bytes_per_line, p.pixels_per_line,
                            p.lines, p.depth};
        const long long expected = p.lines > 0 ? static_cast<long long>(p.lines) * p.bytes_per_line : 0;
        // A device may report a size past what a frame may hold; the limit
        // below refuses such a frame once its bytes go past it.
        if (expected > 0) frame.bytes.reserve(std::min(static_cast<size_t>(expected), kMostFrameBytes));
        while (true) {
            if (progress && !progress(static_cast<long long>(frame.bytes.size()), expected)) {
                return {QImage(), true, "the scan was cancelled"};
            }
            SANE_Int length = 0;
            const SANE_Status s =
                calls.sane_read(open.Handle(), buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) {
                return {QImage(), s == SANE_STATUS_CANCELLED,
                        std::string("the scan failed: ") + calls.sane_strstatus(s)};
            }
            if (frame.bytes.size() + static_cast<size_t>(length) > kMostFrameBytes) {
                return {QImage(), false, "the scanned picture is too large"};
            }
            frame.bytes.insert(frame.bytes.end(), buffer.begin(), buffer.begin() + length);
        }
        const bool last = frame.parameters.lastFrame;
        frames.push_back(std::move(frame));
        if (last) break;
    }
    ScanDecodeResult decoded = DecodeScanFrames(frames);
    if (decoded.image.isNull()) return {QImage(), false, "the scanned picture could not be read: " + decoded.error};
    return {decoded.image, false, {}};
}

}  // namespace dw
