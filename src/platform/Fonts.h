// Makes the tactile fonts of the application folder available to the program.
#pragma once

#include <string>

namespace dw {

// Registers a font file for this run. The family it provides, or "" when the
// file is missing or holds no font.
std::string RegisterFontFile(const std::string& path);

// True when text drawn in the family gets that family, not a substitute.
bool FontFamilyAvailable(const std::string& family);

}  // namespace dw
