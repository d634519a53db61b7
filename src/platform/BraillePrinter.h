// Printing the embossing stream as text in the braille face "Dotwright" on an
// installed printer, for embossers whose driver takes printed pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/EmbossStatus.h"

namespace dw {

inline constexpr const char* kBrailleFace = "Dotwright";

// The point size of the braille face on the printer road: 21, 17 or 14 for
// RESOLUTION "1", "2" or "3"; 0 (keep the printer's size) for any other.
int PrinterFontSize(std::string_view resolution);

// The names of the installed printers, in the platform's order.
std::vector<std::string> InstalledPrinterNames();

// Prints the stream (8-bit text; CR LF, or LF alone, ends a line) on the
// printer from the top-left corner of its printable area, in the braille face
// at PrinterFontSize(resolution) points (the printer's own size when that is
// 0), starting a new page when a line would not fit, and ends the job so that
// the whole page reaches the printer. Fails with "The Printer Name wasn't
// recognized." and prints nothing when no installed printer has the name; it
// prints nothing either when the braille face is not available.
EmbossStatus PrintBrailleText(const std::string& printerName, std::string_view stream,
                              std::string_view resolution);

}  // namespace dw
