// Fuzz harness for the decoding of scanned frames. The input is a scan as a
// device could send it: a byte with the number of frames, then for each frame
// its parameters (format, last-frame flag, bytes per line, pixels per line,
// lines, depth, each little-endian) and the length of its data, then the data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/core/ScanFrames.h"

namespace dw::fuzz {

inline void DecodeScanFramesInput(const uint8_t* data, size_t size) {
    size_t at = 0;
    auto byte = [&]() -> uint32_t { return at < size ? data[at++] : 0; };
    auto word = [&]() -> uint32_t { return byte() | byte() << 8; };
    std::vector<ScanFrame> frames(byte() % 4);
    for (ScanFrame& frame : frames) {
        ScanFrameParameters& p = frame.parameters;
        p.format = static_cast<ScanFrameFormat>(byte() % 5);
        p.lastFrame = byte() & 1;
        p.bytesPerLine = static_cast<int>(word());
        p.pixelsPerLine = static_cast<int>(word());
        p.lines = static_cast<int16_t>(word());
        p.depth = static_cast<int>(byte());
        const size_t length = word();
        const size_t take = at < size ? std::min(length, size - at) : 0;
        frame.bytes.assign(data + at, data + at + take);
        at += take;
    }
    const ScanDecodeResult r = DecodeScanFrames(frames);
    // Touch the picture so a bad size shows up under the sanitizers.
    if (!r.image.isNull()) (void)r.image.pixel(r.image.width() - 1, r.image.height() - 1);
}

}  // namespace dw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dw::fuzz::DecodeScanFramesInput(data, size);
    return 0;
}
