/*
 * Byte-wise text helpers: case changes and comparison that touch only the ASCII letters and leave
 * every other byte, UTF-8 bytes included, as it is, and QuotedValue, which shows a byte string
 * between quotes for a message. QuotedValue passes printable ASCII through and keeps well-formed
 * UTF-8 characters that show as text whole. It writes every other byte as a backslash escape, so
 * the result stays on one line.
 */
#include "ground/core/AsciiText.h"

namespace dw {

namespace {
char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char Down(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The length of the UTF-8 character at the start of the bytes when it is a
// well-formed one that shows as text (not a C1 control, not a line or
// paragraph separator); 0 otherwise.
size_t ShownCharacterLength(std::string_view bytes) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = b(0);
    size_t n = 0;
    unsigned int cp = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The second-byte bounds rule out overlong forms, and after ED the bound rules out surrogates
    // (U+D800 to U+DFFF). After F4 the bound keeps the code point at most U+10FFFF.
    if (bytes.size() < n || b(1) < low || b(1) > high) return 0;
    for (size_t i = 1; i < n; ++i) {
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // The lead bytes C2 and up make the smallest code point 0x80, so this drops the C1 controls;
    // for example C2 85 gives 0x85 and returns 0, and E2 80 A8 gives 0x2028 and returns 0.
    if (cp <= 0x9F || cp == 0x2028 || cp == 0x2029) return 0;
    return n;
}

std::string Escaped(unsigned char c) {
    switch (c) {
        case '\0':
            return "\\0";
        case '\t':
            return "\\t";
        case '\r':
            return "\\r";
        case '\n':
            return "\\n";
        case '\\':
            return "\\\\";
        default:
            break;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Any other byte becomes \x with two upper-case hex digits, e.g. 0x1B gives "\x1B".
    return {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
}
}  // namespace

std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Up(c);
    return out;
}

std::string Capitalised(std::string text) {
    // Only the first byte changes, so a text starting with a UTF-8 lead byte comes back unchanged.
    if (!text.empty()) text[0] = Up(text[0]);
    return text;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Down(c);
    return out;
}

std::string QuotedValue(std::string_view value, size_t most) {
    std::string text = "\"";
    size_t shown = 0, i = 0;
    // `most` counts shown characters, not bytes: an escape or a whole UTF-8 character counts as
    // one. For "abcd" with most 2 the result is "ab..." in quotes.
    while (i < value.size() && shown < most) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // The backslash is kept out of the plain range so it is written as "\\" and escapes stay
        // unambiguous.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += value[i++];
        } else if (const size_t n = c >= 0x80 ? ShownCharacterLength(value.substr(i)) : 0) {
            text += value.substr(i, n);
            i += n;
        } else {
            text += Escaped(c);
            ++i;
        }
        ++shown;
    }
    if (i < value.size()) text += "...";
    return text + "\"";
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters fold, so the UTF-8 forms of "é" and "É" compare unequal.
        if (Up(a[i]) != Up(b[i])) return false;
    }
    return true;
}

}  // namespace dw
