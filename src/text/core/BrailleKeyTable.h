// The six-key table: the character that each six-key chord types, read from
// the first line of brlkey.tbl in the application folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dw {

inline constexpr const char* kBrailleKeyTableFile = "brlkey.tbl";

// Character codes indexed by chord mask (bit 0 … bit 5 = dots 1 … 6).
using BrailleKeyTable = std::array<uint8_t, 64>;

enum class KeyTableStatus { Ok, Unreadable, TooShort };

// Reads the table from the file's first line, which ends at the first CR or
// LF (CR LF, LF or a lone CR); characters after the 64th are ignored, so only
// the start of a file of any size is read.
KeyTableStatus ReadBrailleKeyTable(const std::string& path, BrailleKeyTable* table);

}  // namespace dw
