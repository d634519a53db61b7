// The braille cell code: a cell is 2 columns by 3 rows of page dots, its mask
// adds 1, 2, 4 for the left column top to bottom and 8, 16, 32 for the right
// column, and each of the 64 masks has one braille-ASCII character.
#pragma once

#include <string>
#include <string_view>

#include "page/core/DotGrid.h"

namespace dw {

// North American Braille ASCII ordered by cell mask: the character at index
// mask stands for the cell with exactly those dots (0 the space, 1 "A",
// 32 ",", 63 "="). It holds each of the character codes 32 to 95 once.
inline constexpr std::string_view BrailleAsciiTable =
    " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)=";

static_assert(BrailleAsciiTable.size() == 64);

inline constexpr int kCellWidth = 2;
inline constexpr int kCellHeight = 3;

// The bit value of the dot at column dx (0 or 1), row dy (0 to 2) of a cell.
constexpr int CellBit(int dx, int dy) { return 1 << (dx * 3 + dy); }

// The character of a mask 0 to 63.
inline char MaskToBrailleChar(int mask) { return BrailleAsciiTable[mask & 63]; }

// The mask of a braille-ASCII character, lower case read like upper case;
// -1 for a character that is not in the table.
int BrailleCharToMask(char c);

// The grid as braille-ASCII text: one line per row of cells, top row first,
// one character per cell left to right, CR LF after every line.
std::string PageToBrailleText(const DotGrid& page);

// The first line of a braille-graphic file: ESC "1" CR LF, or CR LF alone
// when the "Version 10.6/10.7" export is chosen.
std::string_view BrailleGraphicHeader(bool version106);

// A whole braille-graphic file: the header line, then PageToBrailleText.
std::string BrailleGraphicFileText(const DotGrid& grid, bool version106);

}  // namespace dw
