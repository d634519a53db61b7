// The printer ports an embosser can hang on: "LPT1:", "LPT2:", "COM1:" and
// "COM2:" name device files, /dev/usb/lp0, /dev/usb/lp1, /dev/ttyS0 and
// /dev/ttyS1 unless the settings store maps them elsewhere (section PORTS,
// keys LPT1, LPT2, COM1, COM2).
#pragma once

#include <string>
#include <string_view>

#include "documents/core/EmbossStream.h"
#include "platform/SettingsStore.h"

namespace dw {

inline constexpr const char* kPortsSection = "PORTS";

// The device file of a port name (matched without case), "" for a name that
// is not one of the four ports.
std::string PortDevicePath(SettingsStore& store, std::string_view port);

// Writes the bytes to the device of the port. The device must already exist:
// it is never created or emptied, so a missing device cannot turn into a
// regular file. A terminal is put in raw mode first so that every byte passes
// unchanged. On failure the message names the port and the device.
EmbossStatus WriteToPort(SettingsStore& store, std::string_view port, std::string_view bytes);

}  // namespace dw
