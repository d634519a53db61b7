/*
 * Sends one emboss stream to a port in steps of at most kStepBytes, with each step offering only
 * bytes that were not yet handed over. After writing, each step reads the port's queue length to
 * tell progress from a stall. The state ends at Sent, Failed, Stalled or Cancelled and stays
 * there.
 */
#include "documents/core/PortSend.h"

#include <algorithm>

namespace dw {

PortSend::PortSend(std::string bytes, Clock::duration stallLimit, Clock::time_point start)
    : bytes_(std::move(bytes)), stallLimit_(stallLimit), lastProgress_(start) {}

SendState PortSend::Step(PortOutput& port, Clock::time_point now) {
    if (state_ != SendState::Sending) return state_;
    bool progress = false;
    // With 100000 bytes and handed_ at 65536, stepEnd is min(100000, 131072) = 100000, so this
    // step offers only the last 34464 bytes.
    const size_t stepEnd = std::min(bytes_.size(), handed_ + kStepBytes);
    while (handed_ < stepEnd) {
        const long n = port.Write(std::string_view(bytes_).substr(handed_, stepEnd - handed_), &error_);
        if (n < 0) return state_ = SendState::Failed;
        if (n == 0) break;
        // A port that reports more than it was offered cannot push handed_ past stepEnd.
        handed_ += std::min(static_cast<size_t>(n), stepEnd - handed_);
        progress = true;
    }
    // A negative queue reading counts as 0, and the reading is capped at handed_, so GoneOut can
    // never wrap below zero.
    const size_t queued = std::min(static_cast<size_t>(std::max(port.Queued(), 0L)), handed_);
    if (queued < queued_) progress = true;
    queued_ = queued;
    if (handed_ == bytes_.size() && queued_ == 0) return state_ = SendState::Sent;
    if (progress) {
        lastProgress_ = now;
    } else if (now - lastProgress_ >= stallLimit_) {
        state_ = SendState::Stalled;
    }
    return state_;
}

void PortSend::Cancel() {
    if (state_ == SendState::Sending) state_ = SendState::Cancelled;
}

}  // namespace dw
