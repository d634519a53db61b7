// The printer ports an embosser can hang on: "LPT1:", "LPT2:", "COM1:" and
// "COM2:" name device files, /dev/usb/lp0, /dev/usb/lp1, /dev/ttyS0 and
// /dev/ttyS1 unless the settings store maps them elsewhere (section PORTS,
// keys LPT1, LPT2, COM1, COM2).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/PortOutput.h"
#include "platform/SettingsStore.h"

namespace dw {

inline constexpr const char* kPortsSection = "PORTS";

// The device file of a port name (matched without case), "" for a name that
// is not one of the four ports.
std::string PortDevicePath(SettingsStore& store, std::string_view port);

// Opens the device of the port for one job. The device must already exist:
// it is never created, so a missing device cannot turn into a regular file;
// a port mapped to a regular file has it emptied first. A terminal is put in
// raw mode so that every byte passes unchanged. The device is opened and
// written without waiting: a FIFO without a reader or a line without carrier
// fails or takes nothing instead of hanging. Drop throws away what a serial
// line still holds, so that closing after a cancelled job does not wait for
// it. Nothing, with the
// reason (naming the port and the device) in *failure, when it cannot be
// opened.
std::unique_ptr<PortOutput> OpenPort(SettingsStore& store, std::string_view port, std::string* failure);

}  // namespace dw
