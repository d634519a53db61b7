// The drawing file (.dwr), the program's own document: a header line, a line
// with the page's highest column and row index and the dot spacing, then
// every cell of the page, column by column, as print-statement text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "documents/core/SaveFlow.h"
#include "page/core/DotGrid.h"

namespace dw {

inline constexpr std::string_view kDrawingFileExtension = ".dwr";
inline constexpr const char* kDrawingFileFilter = " Dotwright files (*.dwr)|*.dwr";
inline constexpr std::string_view kDrawingFileHeader = "Dotwright for Windows V1.3";

// The highest column or row index a drawing file may hold: its page must be
// one the page-size boxes can make (1 to 1000 dots).
inline constexpr int kMaxDrawingIndex = 999;

// The dot-spacing text of the checked resolution option of the embosser
// setup: "2.5mm" (LowRes), "2.0mm" (MedRes), "1.6mm" (HiRes), "" for none.
std::string_view DotSpacingText(bool lowRes, bool medRes, bool hiRes);

// The bytes of the drawing file of the page. A cell below 1 is written as 0,
// every other value unchanged. The second line always ends with CR LF, also
// with no spacing text, and the file ends after the last cell's trailing
// blank. Nothing when the page is empty or larger than a drawing file's page
// (more than kMaxDrawingIndex + 1 dots either way), since such a file could
// not be opened again.
std::optional<std::string> DrawingFileBytes(const DotGrid& page, std::string_view dotSpacing);

struct DrawingFileRead {
    FileStatus Status;
    // The page the file holds, bounds and cell values; empty unless Ok.
    DotGrid PageDots;
};

// Reads and checks the whole drawing file before it gives a page: the header
// line and the spacing item are not used, the two bounds must be whole
// numbers from 0 to kMaxDrawingIndex, then exactly (bounds + 1) x (bounds + 1)
// cells, each a whole number that fits a cell, may follow (blanks and line
// ends around them). Any fault gives a BadContent status saying what is
// wrong and no page.
DrawingFileRead DrawingFileFromBytes(std::string_view bytes);

// The largest drawing file that is read: a page of 1000 by 1000 cells, each
// item up to 7 bytes, with room for other blanks and line ends.
inline constexpr size_t kMaxDrawingFileBytes = size_t{16} << 20;

// DrawingFileFromBytes on the file at path, a regular file of at most
// kMaxDrawingFileBytes; the status names the file.
DrawingFileRead ReadDrawingFile(const std::string& path);

}  // namespace dw
