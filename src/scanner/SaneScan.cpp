/*
 * Runs SANE for one command and turns what it returns into reply records sent through a ReplySink.
 * SaneSession loads the library once per process, starts SANE and ends it when destroyed.
 * OpenDevice holds a device handle for one scan and lets a DeviceStop cancel it from another
 * thread. SendScan picks and opens the device, then SendFrames repeats sane_start,
 * sane_get_parameters and sane_read for each frame until the last frame, a failure or a stop. In
 * both commands one end record goes out on each path, before OpenDevice and SaneSession are
 * destroyed.
 */
#include "scanner/SaneScan.h"

#include <sane/sane.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/ScanReply.h"
#include "platform/SharedLibrary.h"

namespace dw {

namespace {

// The scanner library's functions, loaded by the first command.
struct Sane {
    // The library is opened first, and each member below is then looked up by name; a missing one
    // makes Usable() false.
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

#if defined(__SANITIZE_ADDRESS__)
// Keeps every SANE backend loaded until the process ends: sane_exit unloads
// them, and the leak check at the end could then name no library for what
// they left, so their leaks could not be told from ours.
void KeepBackendsLoaded() {
    std::vector<std::string> backends;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/sane/libsane-")) {
                static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &backends);
    for (const std::string& backend : backends) dlopen(backend.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepBackendsLoaded() {}
#endif

// SANE from sane_init to sane_exit.
class SaneSession {
public:
    SaneSession() {
        // Because this is static, the library is opened and its functions looked up at most once
        // per process, by the first session; a failed load is kept and reported by every later
        // session.
        static const Sane library;
        if (!library.library.Usable()) {
            error_ = "the scanner library could not be loaded: " + library.library.Error();
            return;
        }
        sane_ = &library;
        // Both arguments are null, so no version code is asked for and no authorization callback
        // is given.
        ok_ = sane_->sane_init(nullptr, nullptr) == SANE_STATUS_GOOD;
        if (!ok_) error_ = "the scanner library could not start";
    }
    ~SaneSession() {
        if (!ok_) return;
        // This runs before sane_exit, while the backends are still mapped, so they can still be
        // found and pinned.
        KeepBackendsLoaded();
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
        // SANE_FALSE asks for network devices as well as local ones.
        if (!ok_ || sane_->sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) return list;
        auto text = [](const char* s) { return std::string(s ? s : ""); };
        // The list ends with a null entry, and null strings become "" so that a record never holds
        // a null.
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

// An open device, cancelled and closed at the end. While it is open a stop
// tells it at once.
class OpenDevice {
public:
    OpenDevice(const Sane& sane, const std::string& name, DeviceStop& stop) : sane_(sane), stop_(stop) {
        status_ = sane_.sane_open(name.c_str(), &handle_);
        if (status_ == SANE_STATUS_GOOD) {
            // The handle is captured by value, and sane refers to the static Sane, so the
            // callback's target outlives the device.
            stop_.Opened([&sane, handle = handle_] { sane.sane_cancel(handle); });
        }
    }
    ~OpenDevice() {
        if (status_ == SANE_STATUS_GOOD) {
            stop_.Closing();
            // sane_cancel before sane_close also ends a scan still running when SendFrames
            // returned early.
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
    DeviceStop& stop_;
    SANE_Handle handle_ = nullptr;
    SANE_Status status_ = SANE_STATUS_INVAL;
};

ScanFrameFormat FormatOf(SANE_Frame f) {
    switch (f) {
        case SANE_FRAME_RGB: return ScanFrameFormat::Rgb;
        case SANE_FRAME_RED: return ScanFrameFormat::Red;
        case SANE_FRAME_GREEN: return ScanFrameFormat::Green;
        case SANE_FRAME_BLUE: return ScanFrameFormat::Blue;
        // Gray covers SANE_FRAME_GRAY and any other frame type.
        default: return ScanFrameFormat::Gray;
    }
}

// The scan's end: done, failed or cancelled. Its record goes out before the
// device is closed and SANE ends.
struct ScanEnd {
    ScanReplyEnd how;
    std::string text;
};

ScanEnd Failed(const std::string& why) { return {ScanReplyEnd::Failed, why}; }
ScanEnd Cancelled() { return {ScanReplyEnd::Cancelled, "the scan was cancelled"}; }

// The frames of one picture from the open device, sent as they come.
ScanEnd SendFrames(const Sane& calls, const OpenDevice& open, const DeviceStop& stop, const ReplySink& send) {
    // Reads use a 64 KiB buffer, and the bytes of each read are sent as one record.
    std::vector<uint8_t> buffer(64 * 1024);
    // This counts the frames started; the check runs before each start, so at most kMostFrames
    // frames are read before the scan fails.
    for (int frames = 0;; ++frames) {
        if (frames == kMostFrames) return Failed("the scanner sent too many frames");
        if (stop.Asked()) return Cancelled();
        const SANE_Status started = calls.sane_start(open.Handle());
        // A device told to cancel meanwhile may answer anything.
        if (stop.Asked()) return Cancelled();
        if (started == SANE_STATUS_CANCELLED) return Cancelled();
        if (started != SANE_STATUS_GOOD) {
            return Failed(std::string("the scan did not start: ") + calls.sane_strstatus(started));
        }
        SANE_Parameters p{};
        if (const SANE_Status s = calls.sane_get_parameters(open.Handle(), &p); s != SANE_STATUS_GOOD) {
            return Failed(std::string("the scanner gave no picture size: ") + calls.sane_strstatus(s));
        }
        // A frame's parameters go out before any of its bytes, so the reader knows the size of
        // what follows.
        send(ReplyFrame(
            {FormatOf(p.format), p.last_frame != SANE_FALSE, p.bytes_per_line, p.pixels_per_line, p.lines, p.depth}));
        while (true) {
            if (stop.Asked()) return Cancelled();
            SANE_Int length = 0;
            const SANE_Status s =
                calls.sane_read(open.Handle(), buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
            // A cancel ends a read early, with an end of file or an error.
            if (stop.Asked() || s == SANE_STATUS_CANCELLED) return Cancelled();
            // An end of file ends this frame, not the scan; a scan of several frames then starts
            // the next one.
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) return Failed(std::string("the scan failed: ") + calls.sane_strstatus(s));
            if (length > 0) send(ReplyBytes(buffer.data(), static_cast<size_t>(length)));
        }
        // last_frame decides when to stop, so separate red, green and blue frames take three
        // passes of this loop.
        if (p.last_frame != SANE_FALSE) return {ScanReplyEnd::Done, {}};
    }
}

}  // namespace

void SendDevices(const ReplySink& send) {
    SaneSession sane;
    if (!sane.Ok()) return send(ReplyEnd(ScanReplyEnd::Failed, sane.Error()));
    for (const ScannerDevice& device : sane.Devices()) send(ReplyDevice(device));
    send(ReplyEnd(ScanReplyEnd::Done, {}));
}

void SendScan(const std::string& device, DeviceStop& stop, const ReplySink& send) {
    SaneSession sane;
    if (!sane.Ok()) return send(ReplyEnd(ScanReplyEnd::Failed, sane.Error()));
    const Sane& calls = sane.Calls();
    std::string name = device;
    // An empty name means the first device SANE lists; with none found, the scan fails before any
    // device is opened.
    if (name.empty()) {
        const std::vector<ScannerDevice> devices = sane.Devices();
        if (devices.empty()) return send(ReplyEnd(ScanReplyEnd::Failed, "no scanner was found"));
        name = devices.front().name;
    }
    OpenDevice open(calls, name, stop);
    if (open.Status() != SANE_STATUS_GOOD) {
        return send(ReplyEnd(ScanReplyEnd::Failed,
                             std::string("the scanner could not be opened: ") + calls.sane_strstatus(open.Status())));
    }
    // This is sent only after the open succeeded, with the name actually used, which may be the
    // first device's.
    send(ReplyOpened(name));
    const ScanEnd end = SendFrames(calls, open, stop, send);
    send(ReplyEnd(end.how, end.text));
}

}  // namespace dw
