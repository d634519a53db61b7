// Scanners through SANE: the list of devices, and one picture read from a
// device. Every call starts SANE and ends it again, so the devices plugged in
// meanwhile are seen and nothing stays open between commands.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace dw {

struct ScannerDevice {
    std::string name;  // what the device is opened by ("test:0")
    std::string vendor;
    std::string model;
    std::string type;
};

// The scanners SANE finds (empty when it finds none or cannot start).
std::vector<ScannerDevice> ListScanners();

// Bytes read so far and the bytes expected (0 while unknown). Returning false
// cancels the scan.
using ScanProgress = std::function<bool(long long bytesRead, long long bytesExpected)>;

struct ScanOutcome {
    QImage image;          // null unless a picture was read whole
    bool cancelled = false;
    std::string error;     // why no picture came, "" on success
};

// Reads one picture from the device of that name, or from the first device
// SANE lists when the name is "". The device's own settings are used.
ScanOutcome ScanOneImage(const std::string& device, const ScanProgress& progress);

}  // namespace dw
