/*
 * Converts between braille-ASCII characters and cell masks, and turns a dot grid into
 * braille-ASCII text. A reverse table of 256 entries is built at compile time from
 * BrailleAsciiTable, so BrailleCharToMask is a single lookup. The page is walked in blocks of 2
 * columns by 3 rows, and each block's mask is gathered from the column-major cells and written as
 * one character.
 */
#include "page/core/BrailleCells.h"

#include <algorithm>
#include <array>

namespace dw {

namespace {

constexpr std::array<signed char, 256> MakeCharMasks() {
    std::array<signed char, 256> masks{};
    // Every byte the table does not hold stays -1, which BrailleCharToMask hands back as it is.
    for (auto& m : masks) m = -1;
    for (int mask = 0; mask < 64; ++mask) {
        const auto c = static_cast<unsigned char>(BrailleAsciiTable[mask]);
        masks[c] = static_cast<signed char>(mask);
        // Braille ASCII reads codes 96 to 126 like 64 to 94 (lower case letters).
        if (c >= 64 && c <= 94) masks[c + 32] = static_cast<signed char>(mask);
    }
    return masks;
}

constexpr std::array<signed char, 256> kCharMasks = MakeCharMasks();

}  // namespace

int BrailleCharToMask(char c) { return kCharMasks[static_cast<unsigned char>(c)]; }

std::string PageToBrailleText(const DotGrid& page) {
    std::string text;
    if (page.Empty()) return text;
    const int w = page.Width();
    const int h = page.Height();
    // Both counts round up: a width of 5 gives 3 cells, the last with only its left column, and a
    // height of 7 gives 3 cell rows.
    const int cellsAcross = (w + 1) / 2;
    const int cellRows = (h + 2) / 3;
    // Each line is one character per cell plus CR LF, so the string is sized once and then filled
    // through a pointer.
    text.resize(static_cast<size_t>(cellRows) * (cellsAcross + 2));
    char* out = text.data();
    const Cell* cells = page.Cells().data();
    for (int y = 0; y < h; y += kCellHeight) {
        // At the bottom and right edges the block is cut short, and the dots it lacks stay 0 in
        // the mask.
        const int rows = std::min(kCellHeight, h - y);
        for (int x = 0; x < w; x += kCellWidth) {
            int mask = 0;
            const int cols = std::min(kCellWidth, w - x);
            for (int dx = 0; dx < cols; ++dx) {
                const Cell* column = cells + static_cast<size_t>(x + dx) * h + y;
                for (int dy = 0; dy < rows; ++dy) {
                    // Any value above 0, provisional marks included, counts as a raised dot.
                    if (column[dy] > 0) mask |= CellBit(dx, dy);
                }
            }
            *out++ = BrailleAsciiTable[mask];
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

std::string_view BrailleGraphicHeader(bool version106) { return version106 ? "\r\n" : "\x1b" "1\r\n"; }

std::string BrailleGraphicFileText(const DotGrid& grid, bool version106) {
    std::string text(BrailleGraphicHeader(version106));
    text += PageToBrailleText(grid);
    return text;
}

}  // namespace dw
