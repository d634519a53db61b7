// A scanned picture from the frames a scanner sends: one grey or colour frame,
// or three single-colour frames. Each frame is a run of lines of a fixed
// number of bytes; a line may carry padding after its pixels, and a frame of
// unknown length ends when the device stops sending.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ScanFrame.h"

namespace dw {

// The largest picture a scan may give, in pixels a side and in all.
inline constexpr int kMostScanPixelsPerSide = 100000;
inline constexpr int64_t kMostScanPixels = int64_t{1} << 28;

struct ScanDecodeResult {
    QImage image;        // RGB32; null on failure
    std::string error;   // why it failed, "" on success
};

// Decodes the frames of one scan into a picture. 8-bit and 16-bit samples are
// read in the machine's byte order (16-bit samples keep their high byte);
// 1-bit samples are packed from the most significant bit. Fails, with the
// reason, for an unknown depth, lines too short for their pixels, a picture
// larger than the limits above or with no whole line, three-colour frames
// that do not agree in size or lack a colour, or a grey or full-colour frame
// mixed with others.
ScanDecodeResult DecodeScanFrames(const std::vector<ScanFrame>& frames);

}  // namespace dw
