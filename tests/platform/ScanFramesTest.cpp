/*
 * Checks DecodeScanFrames: frames built from their parameters and raw bytes are decoded, and each
 * picture is compared pixel by pixel as text. The first test covers the depths and layouts that
 * must decode; the second gives frame sets that must yield a null image with a non-empty error.
 */
#include "platform/ScanFrames.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dw {
namespace {

using F = ScanFrameFormat;

// Takes the fields in the order format, bytes per line, pixels, lines, depth, and puts last second
// for the aggregate; last defaults to true, so a lone frame is complete.
ScanFrame Frame(F format, int bytesPerLine, int pixels, int lines, int depth, std::vector<uint8_t> bytes,
                bool last = true) {
    return ScanFrame{{format, last, bytesPerLine, pixels, lines, depth}, std::move(bytes)};
}

// Copies 16-bit values in the machine's byte order, so the decoder reads back the same words; grey
// 0x80ff must come out as 0x80, its high byte.
std::vector<uint8_t> Words(std::initializer_list<uint16_t> values) {
    std::vector<uint8_t> bytes(values.size() * 2);
    std::memcpy(bytes.data(), std::data(values), bytes.size());  // the machine's byte order
    return bytes;
}

// The picture's pixels as grey levels, or as "rrggbb" where any pixel is not grey.
std::vector<std::string> Pixels(const QImage& image) {
    // A grey pixel becomes two hex digits and a space, any other six, so qRgb(16, 32, 48) gives
    // "102030 "; every row keeps its trailing space, as the expected rows do.
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            char text[16];
            if (qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) {
                std::snprintf(text, sizeof text, "%02x ", qRed(c));
            } else {
                std::snprintf(text, sizeof text, "%02x%02x%02x ", qRed(c), qGreen(c), qBlue(c));
            }
            row += text;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(DecodeScanFrames, EveryDepthAndLayout) {
    struct Case {
        const char* name;
        std::vector<ScanFrame> frames;
        std::vector<std::string> expected;
    };
    // Traced examples: in grey 1, 0b10100000 gives black, white, black, then whites; the second
    // byte's top bits 0b01 give white, black; its padding byte is skipped. In colour 1, 0b11001100
    // gives R and G black and B white, so 0000ff, then ff0000. In colour 16 the high bytes 12, ff,
    // 00 make 12ff00. With lines -1 or too few bytes, five bytes at two per line give two lines
    // and the fifth is dropped.
    const std::vector<Case> cases = {
        {"grey 8, padded lines", {Frame(F::Gray, 4, 3, 2, 8, {0x00, 0x80, 0xff, 0x99, 0x10, 0x20, 0x30, 0x99})},
         {"00 80 ff ", "10 20 30 "}},
        // 1 is black; the leftmost pixel in the highest bit; a padding byte.
        {"grey 1", {Frame(F::Gray, 2, 10, 2, 1, {0b10100000, 0b01000000, 0xff, 0xff})},
         {"00 ff 00 ff ff ff ff ff ff 00 ", "00 00 00 00 00 00 00 00 00 00 "}},
        {"grey 16 keeps the high byte", {Frame(F::Gray, 6, 3, 1, 16, Words({0x0000, 0x80ff, 0xffff}))},
         {"00 80 ff "}},
        {"colour 8", {Frame(F::Rgb, 6, 2, 1, 8, {0xff, 0x00, 0x00, 0x01, 0x02, 0x03})}, {"ff0000 010203 "}},
        {"colour 16", {Frame(F::Rgb, 6, 1, 1, 16, Words({0x1234, 0xff00, 0x00ff}))}, {"12ff00 "}},
        {"colour 1", {Frame(F::Rgb, 1, 2, 1, 1, {0b11001100})}, {"0000ff ff0000 "}},
        {"three frames in any order",
         {Frame(F::Blue, 2, 2, 1, 8, {0x30, 0x31}, false), Frame(F::Red, 2, 2, 1, 8, {0x10, 0x11}, false),
          Frame(F::Green, 2, 2, 1, 8, {0x20, 0x21})},
         {"102030 112131 "}},
        {"unknown line count reads the whole lines that came",
         {Frame(F::Gray, 2, 2, -1, 8, {1, 1, 2, 2, 3})}, {"01 01 ", "02 02 "}},
        {"a frame that stopped short keeps its whole lines",
         {Frame(F::Gray, 2, 2, 5, 8, {1, 1, 2, 2, 3})}, {"01 01 ", "02 02 "}},
        {"bytes past the line count are left", {Frame(F::Gray, 1, 1, 1, 8, {7, 8, 9})}, {"07 "}},
    };
    for (const Case& c : cases) {
        // Each case must decode to a picture with an empty error; a null image stops the test with
        // the case's name and reason.
        const ScanDecodeResult r = DecodeScanFrames(c.frames);
        ASSERT_FALSE(r.image.isNull()) << c.name << ": " << r.error;
        EXPECT_EQ(r.error, "") << c.name;
        EXPECT_EQ(Pixels(r.image), c.expected) << c.name;
    }
}

TEST(DecodeScanFrames, FramesThatCannotMakeAPictureAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::vector<ScanFrame> frames;
    };
    // Among the refusals: RGB at 8 bits needs 6 bytes for 2 pixels but declares 5 a line; 2000
    // pixels by 75001 declared lines make 150,002,000 pixels, refused though only one line came;
    // the too-wide frame carries no bytes at all, so its width alone refuses it.
    const std::vector<Case> cases = {
        {"no frame", {}},
        {"depth 4", {Frame(F::Gray, 2, 4, 1, 4, {0, 0})}},
        {"lines shorter than their pixels", {Frame(F::Rgb, 5, 2, 1, 8, {0, 0, 0, 0, 0})}},
        {"no pixels", {Frame(F::Gray, 1, 0, 1, 8, {0})}},
        {"no line length", {Frame(F::Gray, 0, 1, 1, 8, {0})}},
        {"no whole line", {Frame(F::Gray, 4, 4, 2, 8, {0, 0, 0})}},
        {"a colour missing", {Frame(F::Red, 1, 1, 1, 8, {0}, false), Frame(F::Green, 1, 1, 1, 8, {0})}},
        {"a colour twice",
         {Frame(F::Red, 1, 1, 1, 8, {0}, false), Frame(F::Red, 1, 1, 1, 8, {0}, false), Frame(F::Blue, 1, 1, 1, 8, {0})}},
        {"colours of different widths",
         {Frame(F::Red, 2, 1, 1, 8, {0, 0}, false), Frame(F::Green, 2, 2, 1, 8, {0, 0}, false),
          Frame(F::Blue, 2, 2, 1, 8, {0, 0})}},
        {"grey among colours", {Frame(F::Gray, 1, 1, 1, 8, {0}, false), Frame(F::Red, 1, 1, 1, 8, {0})}},
        {"colour among single colours", {Frame(F::Red, 1, 1, 1, 8, {0}, false), Frame(F::Rgb, 3, 1, 1, 8, {0, 0, 0})}},
        {"too wide", {Frame(F::Gray, kMostScanPixelsPerSide + 1, kMostScanPixelsPerSide + 1, 1, 8, {})}},
        // However few of them came, the lines it declares make a picture too
        // large.
        {"declared too high", {Frame(F::Gray, 1, 1, kMostScanPixelsPerSide + 1, 8, {0})}},
        {"declared past the most pixels", {Frame(F::Gray, 2000, 2000, 75001, 8, std::vector<uint8_t>(2000))}},
        {"no lines declared", {Frame(F::Gray, 1, 1, 0, 8, {0})}},
    };
    for (const Case& c : cases) {
        // A refusal must leave the image null and give a non-empty reason.
        const ScanDecodeResult r = DecodeScanFrames(c.frames);
        EXPECT_TRUE(r.image.isNull()) << c.name;
        EXPECT_NE(r.error, "") << c.name;
    }
}

}  // namespace
}  // namespace dw
