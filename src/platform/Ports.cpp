#include "platform/Ports.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ground/core/AsciiText.h"

namespace dw {

namespace {

struct PortDefault {
    const char* port;
    const char* key;
    const char* device;
};

constexpr PortDefault kPorts[] = {
    {"LPT1:", "LPT1", "/dev/usb/lp0"},
    {"LPT2:", "LPT2", "/dev/usb/lp1"},
    {"COM1:", "COM1", "/dev/ttyS0"},
    {"COM2:", "COM2", "/dev/ttyS1"},
};

std::string Describe(std::string_view port, const std::string& device) {
    // The port is one of the four known names; the device comes from the settings.
    return "the embosser port " + std::string(port) + " (" + QuotedValue(device, kQuotedPathMost) + ")";
}

std::string SystemError(int error) { return std::strerror(error); }

// Every byte unchanged, no modem lines waited for.
bool MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// A device opened O_NONBLOCK: a write takes what the device takes now.
class DevicePort : public PortOutput {
public:
    DevicePort(int fd, bool terminal, std::string name) : fd_(fd), terminal_(terminal), name_(std::move(name)) {}
    ~DevicePort() override { close(fd_); }

    // A terminal would hold its close until its queue drained, which an
    // embosser off line never does.
    void Drop() override {
        if (terminal_) tcflush(fd_, TCOFLUSH);
    }

    long Write(std::string_view bytes, std::string* error) override {
        for (;;) {
            const ssize_t n = write(fd_, bytes.data(), bytes.size());
            if (n >= 0) return static_cast<long>(n);
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
            *error = "Writing to " + name_ + " failed: " + SystemError(errno);
            return -1;
        }
    }

    long Queued() override {
        int queued = 0;
        if (!terminal_ || ioctl(fd_, TIOCOUTQ, &queued) != 0) return 0;
        return queued;
    }

    std::string Name() const override { return name_; }

private:
    int fd_;
    bool terminal_;
    std::string name_;
};

}  // namespace

std::string PortDevicePath(SettingsStore& store, std::string_view port) {
    for (const PortDefault& p : kPorts) {
        if (!SameIgnoringCase(port, p.port)) continue;
        std::string mapped = store.Read(kPortsSection, p.key);
        return mapped.empty() ? std::string(p.device) : mapped;
    }
    return {};
}

std::unique_ptr<PortOutput> OpenPort(SettingsStore& store, std::string_view port, std::string* failure) {
    const std::string device = PortDevicePath(store, port);
    if (device.empty()) {
        *failure = QuotedValue(port) + " is not an embosser port.";
        return nullptr;
    }
    // No O_CREAT or O_TRUNC: only a device (or a file that is already there)
    // is written.
    const int fd = open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *failure = "Could not open " + Describe(port, device) + ": " + SystemError(errno);
        return nullptr;
    }
    const auto fail = [&](const char* what) {
        *failure = std::string(what) + " " + Describe(port, device) + " failed: " + SystemError(errno);
        close(fd);
        return nullptr;
    };
    const bool terminal = isatty(fd);
    if (terminal && !MakeRaw(fd)) return fail("Setting up");
    // A port mapped to an ordinary file gets exactly the job, never the
    // tail of a longer one before it.
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) return fail("Emptying");
    return std::make_unique<DevicePort>(fd, terminal, Describe(port, device));
}

}  // namespace dw
