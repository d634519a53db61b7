// An embosser port as the sending of a job sees it: bytes handed over a piece
// at a time, and what the device still holds.
#pragma once

#include <string>
#include <string_view>

namespace dw {

// An embosser port opened for one job. No call waits for the device.
class PortOutput {
public:
    virtual ~PortOutput() = default;
    // Hands the device as much of bytes as it takes now and returns how many
    // that was (0 when it takes nothing now); -1 when the device failed, with
    // the reason in *error.
    virtual long Write(std::string_view bytes, std::string* error) = 0;
    // Of the bytes handed over, how many the device still holds to send (a
    // serial line's output queue); 0 when it holds none or cannot say.
    virtual long Queued() = 0;
    // Throws away what the device still holds to send, so that closing it
    // after a cancelled or stalled job does not wait for the device.
    virtual void Drop() {}
    // The port as messages name it: "the embosser port COM1: (/dev/ttyS0)".
    virtual std::string Name() const = 0;
};

}  // namespace dw
