// The decoding of scanned frames. The input is a scan as a device could send
// it: a byte with the number of frames (0 to 3), then for each frame its
// parameters (format and last-frame flag, a byte each; bytes per line, pixels
// per line, lines (-1 for unknown) and depth, four bytes each, little-endian)
// and the length of its data (four bytes), then the data, cut where the input
// ends. A scan that breaks a rule of the frames gives no picture and a
// reason: a depth other than 1, 8 or 16, a line width outside 1 to
// kMostScanPixelsPerSide, lines shorter than their pixels, a declared line
// count of 0, past kMostScanPixelsPerSide, of more pixels than
// kMostPicturePixels or of more bytes than are left of MostScanBytes after
// the frames before it, frames of different widths, a grey or colour frame
// with others, colour frames that are not one each of red, green and blue,
// no whole line, or a picture higher than kMostScanPixelsPerSide or of more
// than kMostPicturePixels. Any other scan gives a picture as wide as the
// frames' lines and as high as the fewest lines a frame brought (no more
// than its line count when known), in whose four corners stand the samples
// the frames hold there.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "platform/ScanFrames.h"

namespace {

using namespace dw;

int Channels(ScanFrameFormat f) { return f == ScanFrameFormat::Rgb ? 3 : 1; }

// The picture a scan must give, by the rules above: its size, or 0 by 0.
QSize ExpectedSize(const std::vector<ScanFrame>& frames) {
    if (frames.empty()) return {};
    const bool single = frames[0].parameters.format == ScanFrameFormat::Gray ||
                        frames[0].parameters.format == ScanFrameFormat::Rgb;
    if (single && frames.size() != 1) return {};
    int reds = 0, greens = 0, blues = 0;
    int64_t height = INT64_MAX, bytesBefore = 0;
    for (const ScanFrame& frame : frames) {
        const ScanFrameParameters& p = frame.parameters;
        if (p.depth != 1 && p.depth != 8 && p.depth != 16) return {};
        if (p.pixelsPerLine < 1 || p.pixelsPerLine > kMostScanPixelsPerSide) return {};
        if (p.pixelsPerLine != frames[0].parameters.pixelsPerLine) return {};
        if (p.bytesPerLine < 1 || int64_t{p.bytesPerLine} * 8 < int64_t{p.pixelsPerLine} * Channels(p.format) * p.depth)
            return {};
        if (p.lines == 0 || p.lines > kMostScanPixelsPerSide || int64_t{p.lines} * p.pixelsPerLine > kMostPicturePixels)
            return {};
        if (p.lines > 0 && int64_t{p.lines} * p.bytesPerLine > 6 * kMostPicturePixels - bytesBefore) return {};
        bytesBefore += static_cast<int64_t>(frame.bytes.size());
        reds += p.format == ScanFrameFormat::Red;
        greens += p.format == ScanFrameFormat::Green;
        blues += p.format == ScanFrameFormat::Blue;
        int64_t lines = static_cast<int64_t>(frame.bytes.size()) / p.bytesPerLine;
        if (p.lines >= 0) lines = std::min<int64_t>(lines, p.lines);
        height = std::min(height, lines);
    }
    if (!single && (reds != 1 || greens != 1 || blues != 1 || frames.size() != 3)) return {};
    const int width = frames[0].parameters.pixelsPerLine;
    if (height < 1 || height > kMostScanPixelsPerSide || height * width > kMostPicturePixels) return {};
    return {width, static_cast<int>(height)};
}

// Sample s of line y of a frame, as 0 (black) to 255 (white): a 1-bit sample
// of 1 is black, a 16-bit sample gives its high byte.
int SampleAt(const ScanFrame& frame, int y, int64_t s) {
    const ScanFrameParameters& p = frame.parameters;
    const uint8_t* line = frame.bytes.data() + int64_t{y} * p.bytesPerLine;
    switch (p.depth) {
        case 1: return line[s / 8] & 0x80 >> s % 8 ? 0 : 255;
        case 8: return line[s];
        default: return line[2 * s + (std::endian::native == std::endian::little ? 1 : 0)];
    }
}

QRgb PixelAt(const std::vector<ScanFrame>& frames, int x, int y) {
    const ScanFrame& first = frames[0];
    switch (first.parameters.format) {
        case ScanFrameFormat::Gray: {
            const int g = SampleAt(first, y, x);
            return qRgb(g, g, g);
        }
        case ScanFrameFormat::Rgb:
            return qRgb(SampleAt(first, y, 3 * int64_t{x}), SampleAt(first, y, 3 * int64_t{x} + 1),
                        SampleAt(first, y, 3 * int64_t{x} + 2));
        default: {
            int rgb[3] = {};
            for (const ScanFrame& frame : frames) {
                const int channel = frame.parameters.format == ScanFrameFormat::Red     ? 0
                                    : frame.parameters.format == ScanFrameFormat::Green ? 1
                                                                                        : 2;
                rgb[channel] = SampleAt(frame, y, x);
            }
            return qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t at = 0;
    auto byte = [&]() -> uint32_t { return at < size ? data[at++] : 0; };
    auto word = [&]() -> uint32_t { return byte() | byte() << 8 | byte() << 16 | byte() << 24; };
    std::vector<ScanFrame> frames(byte() % 4);
    for (ScanFrame& frame : frames) {
        ScanFrameParameters& p = frame.parameters;
        p.format = static_cast<ScanFrameFormat>(byte() % 5);
        p.lastFrame = byte() & 1;
        p.bytesPerLine = static_cast<int>(word());
        p.pixelsPerLine = static_cast<int>(word());
        p.lines = static_cast<int>(word());
        p.depth = static_cast<int>(word());
        const size_t length = word();
        const size_t take = at < size ? std::min(length, size - at) : 0;
        frame.bytes.assign(data + at, data + at + take);
        at += take;
    }
    const ScanDecodeResult r = DecodeScanFrames(frames);
    const QSize expected = ExpectedSize(frames);
    if (expected.isEmpty()) {
        DW_FUZZ_CHECK(r.image.isNull());
        DW_FUZZ_CHECK(!r.error.empty());
        return 0;
    }
    DW_FUZZ_CHECK(r.error.empty());
    DW_FUZZ_CHECK(r.image.size() == expected);
    DW_FUZZ_CHECK(r.image.format() == QImage::Format_RGB32);
    const int right = expected.width() - 1, bottom = expected.height() - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
        DW_FUZZ_CHECK(r.image.pixel(x, y) == PixelAt(frames, x, y));
    }
    return 0;
}
