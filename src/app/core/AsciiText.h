// Case folding of the ASCII letters only, the way setting keys, profile
// section names and key names are compared.
#pragma once

#include <string>
#include <string_view>

namespace dw {

std::string AsciiUpper(std::string_view s);
std::string AsciiLower(std::string_view s);
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace dw
