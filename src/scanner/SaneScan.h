// The scanner program's talk with SANE: the devices it finds, and one
// picture read from a device, each sent as the records of a reply
// (platform/ScanReply.h) as they come. One command a process: SANE is
// started once and ended once.
#pragma once

#include <functional>
#include <string>

#include "platform/DeviceStop.h"

namespace dw {

// Takes each record of the reply as it is made.
using ReplySink = std::function<void(const std::string& record)>;

// Sends a record of each device SANE finds, then the end.
void SendDevices(const ReplySink& send);

// Reads one picture from the device of that name, or from the first device
// SANE lists when the name is "", with the device's own settings: sends that
// it opened, each frame's parameters and bytes, then the end (done, failed
// with the reason, or cancelled).
void SendScan(const std::string& device, DeviceStop& stop, const ReplySink& send);

}  // namespace dw
