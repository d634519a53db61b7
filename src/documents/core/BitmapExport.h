// The bitmap export: the page as a Windows bitmap file (BMP) with one bit per
// pixel and one pixel per dot, white paper and black dots.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "page/core/PageOfDots.h"

namespace dw {

inline constexpr std::string_view kBitmapExtension = ".bmp";
inline constexpr const char* kBitmapFilter = "Bitmap (*.bmp)|*.bmp";
inline constexpr const char* kErrorSavingBitmap = "Error Saving Bitmap";

// Offset of the pixel data: the 14-byte file header, the 40-byte information
// header and two colour-table entries (index 0 white, index 1 black).
inline constexpr int kBitmapPixelOffset = 62;

// The bytes of the page's bitmap, PageMaxX + 1 pixels wide and PageMaxY + 1
// high, rows stored bottom-up, each padded with zero bytes to a multiple of 4;
// the leftmost dot of a byte is its bit 128, and a bit is 1 (black) for a cell
// above 0. The header carries the real file size and 2 colours used.
// Nothing ("Error Saving Bitmap") when the page has no bounds or its array has
// more rows than PageMaxY + 1; columns past PageMaxX are not exported.
std::optional<std::string> BitmapFileBytes(const PageOfDots& page);

}  // namespace dw
