// What the print-system tests ask of the private cupsd.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <string>
#include <thread>

namespace dw::test {

// The state of the queue's newest job once it has left the pending and
// processing states; IPP_JSTATE_PENDING when it does not within a minute.
inline ipp_jstate_t FinalStateOfNewestJob(const std::string& queue) {
    for (int attempt = 0; attempt < 600; ++attempt) {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
        const cups_job_t* newest = nullptr;
        for (int i = 0; i < n; ++i) {
            if (!newest || jobs[i].id > newest->id) newest = &jobs[i];
        }
        const ipp_jstate_t state = newest ? newest->state : IPP_JSTATE_PENDING;
        cupsFreeJobs(n, jobs);
        if (state >= IPP_JSTATE_STOPPED) return state;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return IPP_JSTATE_PENDING;
}

}  // namespace dw::test
