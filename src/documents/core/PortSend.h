// Sending the emboss stream to a port a piece at a time, so that the window
// never waits on the device: an embosser off line, out of paper or holding
// back behind flow control takes nothing for a while, and a port that takes
// nothing at all must end the job with a message, not freeze the program.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/PortOutput.h"

namespace dw {

enum class SendState {
    Sending,
    // Every byte was handed over and has left the device's queue.
    Sent,
    // The device reported a failure (Error says which).
    Failed,
    // Nothing went out for the stall limit.
    Stalled,
    Cancelled,
};

class PortSend {
public:
    using Clock = std::chrono::steady_clock;

    // The most that one step hands over, so that a step stays short.
    static constexpr size_t kStepBytes = 64 * 1024;

    PortSend(std::string bytes, Clock::duration stallLimit, Clock::time_point start);

    // One step at the time now: hands the port what it takes (up to
    // kStepBytes), then looks at its queue. Handing over bytes or the queue
    // getting shorter is progress; no progress for the stall limit stalls the
    // job. Once the job has ended a step changes nothing.
    SendState Step(PortOutput& port, Clock::time_point now);

    void Cancel();

    SendState State() const { return state_; }
    size_t Total() const { return bytes_.size(); }
    // Bytes handed over and no longer in the device's queue.
    size_t GoneOut() const { return handed_ - queued_; }
    // The device's reason when it failed.
    const std::string& Error() const { return error_; }

private:
    std::string bytes_;
    Clock::duration stallLimit_;
    Clock::time_point lastProgress_;
    size_t handed_ = 0;
    size_t queued_ = 0;
    SendState state_ = SendState::Sending;
    std::string error_;
};

}  // namespace dw
