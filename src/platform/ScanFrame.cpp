/*
 * Decides from a frame's declared parameters alone, together with the byte counts of the picture's
 * earlier frames, whether the frame can belong to a picture within a pixel limit, and how many
 * bytes it may bring. ScanFrameRefusal and MostScanFrameBytes need no bytes of the new frame, so
 * the reply reader can call them as the frame begins, and the decoder can call them again.
 */
#include "platform/ScanFrame.h"

#include <algorithm>

namespace dw {

namespace {

// The number of samples a frame carries for each pixel.
int Channels(ScanFrameFormat f) { return f == ScanFrameFormat::Rgb ? 3 : 1; }

// A grey or full-colour frame makes a whole picture by itself.
bool Single(ScanFrameFormat f) { return f == ScanFrameFormat::Gray || f == ScanFrameFormat::Rgb; }

}  // namespace

std::string ScanFrameRefusal(const ScanFrameParameters& p, std::span<const ScanFrame> earlier, int64_t mostPixels) {
    if (p.depth != 1 && p.depth != 8 && p.depth != 16) return "unsupported depth " + std::to_string(p.depth);
    if (p.pixelsPerLine <= 0 || p.pixelsPerLine > kMostScanPixelsPerSide) return "no usable line width";
    if (p.bytesPerLine <= 0) return "no usable line length";
    // Bits one line needs; 100 RGB pixels at 16 bits give 100*3*16 = 4800 bits, so bytesPerLine
    // must be at least 600.
    const int64_t bits = int64_t{p.pixelsPerLine} * Channels(p.format) * p.depth;
    if (int64_t{p.bytesPerLine} * 8 < bits) return "lines shorter than their pixels";
    if (p.lines == 0) return "no lines";
    // A negative (unknown) line count passes these checks; the byte check below also applies only
    // to known counts.
    if (p.lines > kMostScanPixelsPerSide || int64_t{p.lines} * p.pixelsPerLine > mostPixels) {
        return "picture too large";
    }
    int64_t bytesBefore = 0;
    for (const ScanFrame& frame : earlier) {
        const ScanFrameParameters& e = frame.parameters;
        // Any earlier frame means both frames must be single colours.
        if (Single(e.format) || Single(p.format)) return "a grey or colour frame among others";
        if (e.format == p.format) return "colour frames that do not fit together";
        if (e.pixelsPerLine != p.pixelsPerLine) return "colour frames of different widths";
        bytesBefore += static_cast<int64_t>(frame.bytes.size());
    }
    // The bytes the earlier frames already brought are taken from the whole picture's allowance.
    if (p.lines > 0 && int64_t{p.lines} * p.bytesPerLine > MostScanBytes(mostPixels) - bytesBefore) {
        return "picture too large";
    }
    return {};
}

int64_t MostScanFrameBytes(const ScanFrameParameters& p, int64_t mostPixels) {
    if (p.bytesPerLine <= 0 || p.pixelsPerLine <= 0) return 0;
    // With an unknown count, width 1000 and mostPixels 10,000,000 allow min(100000, 10000) = 10000
    // lines.
    const int64_t lines = p.lines >= 0 ? p.lines
                                       : std::min<int64_t>(kMostScanPixelsPerSide, mostPixels / p.pixelsPerLine);
    return lines * p.bytesPerLine;
}

}  // namespace dw
