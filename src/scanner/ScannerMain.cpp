// dotwright-scanner: Dotwright's scanner program. Dotwright starts it for
// each scanner command and reads its reply (platform/ScanReply.h):
//
//   dotwright-scanner list           the devices SANE finds
//   dotwright-scanner scan DEVICE    one picture from DEVICE ("" for the first
//                                    device found)
//
// SANE runs here rather than in Dotwright: its backends keep state of their
// own from sane_init to sane_exit and do not all survive a second start in
// one process, and several keep memory they never free. Here every command
// starts SANE once, ends it once and ends the process.
//
// Anything on standard input, or its end (Dotwright closes it to stop a
// command, and it ends with Dotwright), stops the command: an open device is
// told to cancel and the scan ends with a cancelled reply; with no device
// open the program ends at once.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

#include "platform/ScanReply.h"
#include "scanner/SaneScan.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// How the program ends when it does not end with a whole reply.
constexpr int kWrongArguments = 2;
constexpr int kStopped = 3;
constexpr int kNobodyReads = 4;

// Ends the process without running exit handlers or destructors: what SANE's
// backends left allocated goes back with it, and a backend thread still
// running cannot hold the end. The sanitizer build first checks for leaks,
// which the end skips: what the backends keep is suppressed by their names
// (tests/sanitize/lsan.supp), and a leak of this program's own code ends it
// with the sanitizer's report, which Dotwright logs as a fault.
[[noreturn]] void End(int status) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    _exit(status);
}

void Send(const std::string& record) {
    const char* at = record.data();
    size_t left = record.size();
    while (left > 0) {
        const ssize_t n = write(STDOUT_FILENO, at, left);
        if (n < 0 && errno == EINTR) continue;
        // Dotwright no longer reads: it ended or gave up on this command.
        if (n <= 0) End(kNobodyReads);
        at += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Killed when the Dotwright thread that started it ends, however it ends.
    // (Had it ended already, the end of the standard input stops the command.)
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const std::string command = argc > 1 ? argv[1] : "";
    if (!((command == "list" && argc == 2) || (command == "scan" && argc == 3))) {
        std::fprintf(stderr, "usage: %s list | scan DEVICE\n", argv[0]);
        End(kWrongArguments);
    }
    static dw::DeviceStop stop;
    std::thread([] {
        char byte = 0;
        while (read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
        }
        stop.Mark();
        if (!stop.Tell()) End(kStopped);
    }).detach();
    Send(dw::ReplyStart());
    if (command == "list") {
        dw::SendDevices(Send);
    } else {
        dw::SendScan(argv[2], stop, Send);
    }
    End(0);
}
