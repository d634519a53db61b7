// Requests to end the program are read, never caught: whatever a library's
// thread does to the signals' handlers, each request reaches the descriptor
// and ends nothing by itself. Each case runs in a child process of its own,
// so the test program's signals stay as they are.
#include "platform/EndRequests.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace dw::test {
namespace {

// Runs `body` in a forked child; its exit status, or 128 + the signal that
// ended it.
template <typename F>
int InChild(F body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(EndRequests, EachRequestIsReadWhateverALibraryDoesToItsHandler) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        const int status = InChild([sig] {
            EndRequests requests;
            // A library's thread puts the default handler back, as the
            // scanner library's reader thread does with SIGTERM.
            std::thread([sig] { std::signal(sig, SIG_DFL); }).join();
            ::kill(::getpid(), sig);
            pollfd readable{requests.Descriptor(), POLLIN, 0};
            if (::poll(&readable, 1, 5000) != 1) return 2;
            // Read once, and then no more.
            return requests.Take() && !requests.Take() ? 0 : 3;
        });
        EXPECT_EQ(status, 0) << ::strsignal(sig);
    }
}

TEST(EndRequests, AProcessForkedAfterwardsIsEndedBySigtermAsUsual) {
    const int status = InChild([] {
        EndRequests requests;
        const pid_t helper = ::fork();
        if (helper == 0) {
            ::pause();
            ::_exit(0);
        }
        ::kill(helper, SIGTERM);
        int helperStatus = 0;
        ::waitpid(helper, &helperStatus, 0);
        return WIFSIGNALED(helperStatus) && WTERMSIG(helperStatus) == SIGTERM ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace dw::test
