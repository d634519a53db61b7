/*
 * Folds the case of the ASCII letters alone by shifting a to z and A to Z by 32, leaving every
 * other byte unchanged, including bytes of multi-byte UTF-8 characters.
 */
#include "app/core/AsciiText.h"

namespace dw {

namespace {
char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char Down(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
}  // namespace

std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Up(c);
    return out;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Down(c);
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Strings of different byte lengths never match; otherwise both sides fold up byte by byte, so
    // "Key" matches "KEY".
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Up(a[i]) != Up(b[i])) return false;
    }
    return true;
}

}  // namespace dw
