#include "documents/core/BitmapExport.h"

#include <algorithm>
#include <cstdint>

namespace dw {

namespace {

void PutU16(std::string& bytes, size_t at, uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xff);
    bytes[at + 1] = static_cast<char>(v >> 8);
}

void PutU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

std::optional<std::string> BitmapFileBytes(const PageOfDots& page) {
    const DotGrid& dots = page.PageDots;
    if (page.PageMaxX < 0 || page.PageMaxY < 0 || dots.Height() > page.PageMaxY + 1) return std::nullopt;
    const int width = page.PageMaxX + 1;
    const int height = page.PageMaxY + 1;
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    const size_t stride = (rowBytes + 3) / 4 * 4;
    const size_t fileSize = kBitmapPixelOffset + stride * height;

    std::string bytes(fileSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<uint32_t>(fileSize));
    PutU32(bytes, 10, kBitmapPixelOffset);
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, static_cast<uint32_t>(width));
    PutU32(bytes, 22, static_cast<uint32_t>(height));
    PutU16(bytes, 26, 1);  // planes
    PutU16(bytes, 28, 1);  // bits per pixel
    PutU32(bytes, 46, 2);  // colours used
    // Colour table: blue, green, red, reserved. Entry 0 white, entry 1 black.
    bytes[54] = bytes[55] = bytes[56] = static_cast<char>(0xff);

    // The page row y is file row height - 1 - y: the bottom row comes first.
    // The walk goes column by column, the order the cells are stored in.
    unsigned char* pixels = reinterpret_cast<unsigned char*>(bytes.data()) + kBitmapPixelOffset;
    const int columns = std::min(width, dots.Width());
    const int rows = std::min(height, dots.Height());
    for (int x = 0; x < columns; ++x) {
        const unsigned char bit = static_cast<unsigned char>(0x80 >> (x % 8));
        const size_t byte = static_cast<size_t>(x / 8);
        for (int y = 0; y < rows; ++y) {
            if (dots.At(x, y) > 0) pixels[stride * (height - 1 - y) + byte] |= bit;
        }
    }
    return bytes;
}

}  // namespace dw
