/*
 * Blocks the three end signals and reads them from a nonblocking signalfd, so Take drains requests
 * as data. A fork handler unblocks them in children.
 */
#include "platform/EndRequests.h"

#include <csignal>
#include <initializer_list>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace dw {

namespace {

sigset_t EndSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, sig);
    return set;
}

// In a forked child: a library's helper process expects to be ended by
// SIGTERM, as a process normally is.
void UnblockInChild() {
    const sigset_t set = EndSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

EndRequests::EndRequests() {
    const sigset_t set = EndSignals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
    fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) {
        // Without a descriptor the block would swallow every request, so the signals get their
        // default action back.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    // Static, so the fork handler is registered once per process, however many instances are made.
    static const bool registered = pthread_atfork(nullptr, nullptr, UnblockInChild) == 0;
    (void)registered;
}

EndRequests::~EndRequests() {
    if (fd_ >= 0) ::close(fd_);
}

bool EndRequests::Take() {
    bool any = false;
    signalfd_siginfo info;
    while (fd_ >= 0 && ::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) any = true;
    return any;
}

}  // namespace dw
