// The requests to end the program that the system sends it: SIGTERM (a
// log-off, `kill`), SIGINT and SIGHUP. They are read as data, never caught:
// the signals stay blocked in every thread, so a library that resets their
// handlers (the scanner library's reader threads set SIGTERM back to its
// default) cannot let one end the process without the shutdown.
#pragma once

namespace dw {

class EndRequests {
public:
    // Blocks the three signals in the calling thread and opens a descriptor
    // that reads them. Made first thing in main(), before any other thread
    // starts, so that every thread inherits the block. A process forked
    // later (a library's helper) starts with them unblocked again.
    EndRequests();
    ~EndRequests();
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

    // Readable while a request is pending; -1 when no descriptor could be
    // opened, and then the signals are left unblocked (they end the program
    // as by default).
    int Descriptor() const { return fd_; }
    // Takes every pending request: true when there was at least one.
    bool Take();

private:
    int fd_ = -1;
};

}  // namespace dw
