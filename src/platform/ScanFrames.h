// A scanned picture from the frames a scanner sends: one grey or colour frame,
// or three single-colour frames. Each frame is a run of lines of a fixed
// number of bytes; a line may carry padding after its pixels, and a frame of
// unknown length ends when the device stops sending.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PictureFiles.h"
#include "platform/ScanFrame.h"

namespace dw {

struct ScanDecodeResult {
    QImage image;        // RGB32; null on failure
    std::string error;   // why it failed, "" on success
};

// Decodes the frames of one scan into a picture of at most `mostPixels`
// pixels (the most any picture may have, as for picture files). 8-bit and
// 16-bit samples are read in the machine's byte order (16-bit samples keep
// their high byte); 1-bit samples are packed from the most significant bit.
// Fails, with the reason, for a frame that ScanFrameRefusal refuses after
// the ones before it, a colour missing from three-colour frames, no whole
// line, or, where the line count was not known, more lines than
// kMostScanPixelsPerSide or more pixels than `mostPixels`.
ScanDecodeResult DecodeScanFrames(const std::vector<ScanFrame>& frames, int64_t mostPixels = kMostPicturePixels);

}  // namespace dw
