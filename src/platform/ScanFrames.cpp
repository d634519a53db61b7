/*
 * Turns the frames of one scan into an RGB32 QImage. DecodeScanFrames checks each frame again with
 * ScanFrameRefusal against those before it, files it under the channel it fills, and takes the
 * height as the fewest whole lines any frame holds. Sample then reads each pixel's samples as 0 to
 * 255. A grey frame gives one sample for all three channels, a full-colour frame gives three
 * interleaved samples, and three single-colour frames give one sample each.
 */
#include "platform/ScanFrames.h"

#include <algorithm>
#include <cstring>

namespace dw {

namespace {

// Sample s of a line as 0 (black) to 255 (white).
uint8_t Sample(const uint8_t* line, int64_t s, int depth) {
    switch (depth) {
        // Bit s sits in byte s>>3, counted from the top bit; s = 10 reads byte 1 under mask 0x20,
        // and a set bit gives black.
        case 1: return (line[s >> 3] >> (7 - (s & 7))) & 1 ? 0 : 255;
        case 8: return line[s];
        default: {
            uint16_t v;
            // memcpy reads the two bytes whatever their alignment, in the machine's order, and the
            // shift keeps the high byte.
            std::memcpy(&v, line + 2 * s, 2);
            return static_cast<uint8_t>(v >> 8);
        }
    }
}

// The lines of a frame: its line count when known, else as many whole lines
// as arrived; a frame that stopped short keeps the lines that did arrive.
int64_t ScanFrameLines(const ScanFrame& frame) {
    const ScanFrameParameters& p = frame.parameters;
    if (p.bytesPerLine <= 0) return 0;
    // Only whole lines count, so padding or a cut-off last line is dropped; 250 bytes at 100 bytes
    // per line give 2 lines.
    const int64_t arrived = static_cast<int64_t>(frame.bytes.size()) / p.bytesPerLine;
    // A known count caps the lines, so bytes beyond it are ignored.
    return p.lines >= 0 ? std::min<int64_t>(p.lines, arrived) : arrived;
}

}  // namespace

ScanDecodeResult DecodeScanFrames(const std::vector<ScanFrame>& frames, int64_t mostPixels) {
    if (frames.empty()) return {QImage(), "no frame"};
    // The first frame decides the kind; ScanFrameRefusal refuses any frame beside a grey or
    // full-colour one.
    const bool single = frames[0].parameters.format == ScanFrameFormat::Gray ||
                        frames[0].parameters.format == ScanFrameFormat::Rgb;
    // The three colour frames, or the one frame, by the channel they fill.
    const ScanFrame* byChannel[3] = {nullptr, nullptr, nullptr};
    int64_t height = -1;
    // Later frames share this width, since ScanFrameRefusal refuses a different one.
    const int width = frames[0].parameters.pixelsPerLine;
    for (size_t i = 0; i < frames.size(); ++i) {
        const ScanFrame& frame = frames[i];
        const ScanFrameParameters& p = frame.parameters;
        const std::span<const ScanFrame> earlier(frames.data(), i);
        if (std::string why = ScanFrameRefusal(p, earlier, mostPixels); !why.empty()) return {QImage(), why};
        const int64_t lines = ScanFrameLines(frame);
        // The smallest count across frames, so every channel has a line for each row.
        height = height < 0 ? lines : std::min(height, lines);
        const int channel = single                              ? 0
                            : p.format == ScanFrameFormat::Red   ? 0
                            : p.format == ScanFrameFormat::Green ? 1
                                                                 : 2;
        // A repeated colour is refused above, so each slot is filled at most once.
        byChannel[channel] = &frame;
    }
    if (!single && !(byChannel[0] && byChannel[1] && byChannel[2])) return {QImage(), "a colour frame is missing"};
    if (height <= 0) return {QImage(), "no whole line arrived"};
    // Needed for frames of unknown length, whose lines ScanFrameRefusal could not count; the
    // product is taken in 64 bits.
    if (height > kMostScanPixelsPerSide || height * width > mostPixels) return {QImage(), "picture too large"};

    QImage image(width, static_cast<int>(height), QImage::Format_RGB32);
    // QImage gives a null image when it cannot allocate the pixels.
    if (image.isNull()) return {QImage(), "not enough memory for the picture"};
    for (int y = 0; y < image.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (single) {
            const ScanFrameParameters& p = byChannel[0]->parameters;
            // Rows start bytesPerLine apart, which skips any padding; the offset is computed in 64
            // bits.
            const uint8_t* line = byChannel[0]->bytes.data() + int64_t{y} * p.bytesPerLine;
            for (int x = 0; x < width; ++x) {
                if (p.format == ScanFrameFormat::Gray) {
                    const uint8_t g = Sample(line, x, p.depth);
                    out[x] = qRgb(g, g, g);
                } else {
                    out[x] = qRgb(Sample(line, 3 * int64_t{x}, p.depth), Sample(line, 3 * int64_t{x} + 1, p.depth),
                                  Sample(line, 3 * int64_t{x} + 2, p.depth));
                }
            }
        } else {
            const uint8_t* lines[3];
            // Each colour frame keeps its own line length and depth, so each is stepped
            // separately.
            for (int c = 0; c < 3; ++c) lines[c] = byChannel[c]->bytes.data() + int64_t{y} * byChannel[c]->parameters.bytesPerLine;
            for (int x = 0; x < width; ++x) {
                out[x] = qRgb(Sample(lines[0], x, byChannel[0]->parameters.depth),
                              Sample(lines[1], x, byChannel[1]->parameters.depth),
                              Sample(lines[2], x, byChannel[2]->parameters.depth));
            }
        }
    }
    return {image, {}};
}

}  // namespace dw
