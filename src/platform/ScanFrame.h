// A frame as a scanner sends it: its parameters and its bytes, and how many
// frames and bytes one picture may take. Plain C++, so that the scanner
// program builds without Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw {

enum class ScanFrameFormat { Gray, Rgb, Red, Green, Blue };

// A frame as the device describes it.
struct ScanFrameParameters {
    ScanFrameFormat format = ScanFrameFormat::Gray;
    bool lastFrame = true;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    // Lines in the frame; -1 when the device does not know beforehand.
    int lines = 0;
    // Bits per sample: 1, 8 or 16. A 1-bit sample of 1 is black.
    int depth = 8;

    bool operator==(const ScanFrameParameters&) const = default;
};

struct ScanFrame {
    ScanFrameParameters parameters;
    std::vector<uint8_t> bytes;

    bool operator==(const ScanFrame&) const = default;
};

// At most this many frames make one picture (three-colour scans send three).
inline constexpr int kMostFrames = 3;
// A frame that goes on past this is refused rather than filling the memory.
inline constexpr size_t kMostFrameBytes = size_t{1} << 30;

}  // namespace dw
