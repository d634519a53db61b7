// A frame as a scanner sends it: its parameters and its bytes, how many
// frames one picture may take, and the rules a frame keeps to make a
// picture. The reader of the scanner program's reply checks each frame as it
// begins and its bytes as they come, and the decoder checks the frames again,
// by the same rules. Plain C++, so that the scanner program builds without
// Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dw {

enum class ScanFrameFormat { Gray, Rgb, Red, Green, Blue };

// A frame as the device describes it.
struct ScanFrameParameters {
    ScanFrameFormat format = ScanFrameFormat::Gray;
    bool lastFrame = true;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    // Lines in the frame; -1 (any negative number) when the device does not
    // know beforehand.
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
// The most pixels a side of a scanned picture may have.
inline constexpr int kMostScanPixelsPerSide = 100000;

// The most bytes the frames of one picture may bring in all, for a picture
// of at most `mostPixels` pixels: each pixel in three colours of 16 bits.
constexpr int64_t MostScanBytes(int64_t mostPixels) { return mostPixels * 6; }

// Why a frame that begins after `earlier` (the frames of the same picture
// that came before it) can never be part of a picture of at most
// `mostPixels` pixels; "" when it can. Refused: a depth other than 1, 8 or
// 16; a line width outside 1 to kMostScanPixelsPerSide; no line length, or
// lines shorter than their pixels; a declared line count of 0, or past
// kMostScanPixelsPerSide, or making more than `mostPixels` pixels; a grey or
// full-colour frame with others; a colour that came already; a width other
// than the earlier frames'; declared lines that would bring the frames' bytes
// past MostScanBytes.
std::string ScanFrameRefusal(const ScanFrameParameters& frame, std::span<const ScanFrame> earlier,
                             int64_t mostPixels);

// The most bytes a frame that ScanFrameRefusal accepts may bring: its line
// length times its declared line count, or, when the count is unknown, the
// most lines the picture may have at its width.
int64_t MostScanFrameBytes(const ScanFrameParameters& frame, int64_t mostPixels);

}  // namespace dw
