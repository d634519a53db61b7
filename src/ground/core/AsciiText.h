// Case folding of the ASCII letters only, the way setting keys, profile
// section names and key names are compared; and the form in which a message
// quotes a value that came from a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dw {

std::string AsciiUpper(std::string_view s);
std::string AsciiLower(std::string_view s);
bool SameIgnoringCase(std::string_view a, std::string_view b);
// The text with its first character made a capital where it is an ASCII
// letter: a reason that begins a sentence.
std::string Capitalised(std::string text);

// How many characters of a value QuotedValue shows by default, and for a
// path or a name, which only a long one loses.
inline constexpr size_t kQuotedValueMost = 20;
inline constexpr size_t kQuotedPathMost = 200;

// A value read from a file (or the settings) as a message quotes it, so the
// message reads whole, on screen and aloud, whatever the value holds: in
// double quotes, its first `most` characters followed by "..." when there
// are more, with NUL, every other control character, the backslash and each
// byte that is not part of a UTF-8 character escaped: \0 \t \r \n \\, and
// \xNN for the others (ESC is \x1B), and for each byte of a C1 control and
// of the line and paragraph separators.
std::string QuotedValue(std::string_view value, size_t most = kQuotedValueMost);

}  // namespace dw
