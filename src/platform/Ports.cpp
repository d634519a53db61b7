#include "platform/Ports.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/core/AsciiText.h"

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
    return "the embosser port " + std::string(port) + " (" + device + ")";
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

}  // namespace

std::string PortDevicePath(SettingsStore& store, std::string_view port) {
    for (const PortDefault& p : kPorts) {
        if (!SameIgnoringCase(port, p.port)) continue;
        std::string mapped = store.Read(kPortsSection, p.key);
        return mapped.empty() ? std::string(p.device) : mapped;
    }
    return {};
}

EmbossStatus WriteToPort(SettingsStore& store, std::string_view port, std::string_view bytes) {
    const std::string device = PortDevicePath(store, port);
    if (device.empty()) {
        return EmbossStatus::Failure("\"" + std::string(port) + "\" is not an embosser port.");
    }
    // No O_CREAT or O_TRUNC: only a device (or a file that is already there)
    // is written. O_NONBLOCK keeps a serial line without carrier or a pipe
    // without a reader from hanging the open; writes block again below.
    const int fd = open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return EmbossStatus::Failure("Could not open " + Describe(port, device) + ": " + SystemError(error));
    }
    auto fail = [&](const char* what) {
        const int error = errno;
        close(fd);
        return EmbossStatus::Failure(std::string(what) + " " + Describe(port, device) +
                                     " failed: " + SystemError(error));
    };
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) return fail("Setting up");
    if (isatty(fd) && !MakeRaw(fd)) return fail("Setting up");
    // A port mapped to an ordinary file gets exactly the job, never the
    // tail of a longer one before it.
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) return fail("Emptying");

    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return fail("Writing to");
        }
        done += static_cast<size_t>(n);
    }
    if (close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        return EmbossStatus::Failure("Writing to " + Describe(port, device) +
                                     " failed: " + SystemError(error));
    }
    return EmbossStatus::Success();
}

}  // namespace dw
