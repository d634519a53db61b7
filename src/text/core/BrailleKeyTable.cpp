/*
 * Fills a braille key table from the first line of a file, one byte per entry.
 */
#include "text/core/BrailleKeyTable.h"

#include <string_view>

#include "ground/core/FileIo.h"

namespace dw {

KeyTableStatus ReadBrailleKeyTable(const std::string& path, BrailleKeyTable* table) {
    const FileBytes start = ReadFileStart(path, table->size());
    if (!start.Ok()) return KeyTableStatus::Unreadable;
    // Only the bytes before the first CR or LF count, so "ab\ncd" is too short for a table of four
    // entries.
    const std::string_view line = std::string_view(start.Bytes).substr(0, start.Bytes.find_first_of("\r\n"));
    if (line.size() < table->size()) return KeyTableStatus::TooShort;
    for (size_t k = 0; k < table->size(); ++k) (*table)[k] = static_cast<uint8_t>(line[k]);
    return KeyTableStatus::Ok;
}

}  // namespace dw
