/*
 * Fills a fixed-size key table from the first line of a file read whole within
 * kMaxBrailleKeyTableBytes, one byte per entry in order; characters past the table's size are
 * ignored.
 */
#include "app/core/BrailleKeyTable.h"

#include "app/core/FileIo.h"

namespace dw {

KeyTableStatus ReadBrailleKeyTable(const std::string& path, BrailleKeyTable* table) {
    const auto bytes = ReadWholeFile(path, kMaxBrailleKeyTableBytes);
    if (!bytes) return KeyTableStatus::Unreadable;
    // With no line feed, find gives npos and the whole file is the line.
    std::string line = bytes->substr(0, bytes->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A short line returns before any entry is written, so the table keeps its old contents.
    if (line.size() < table->size()) return KeyTableStatus::TooShort;
    for (size_t k = 0; k < table->size(); ++k) (*table)[k] = static_cast<uint8_t>(line[k]);
    return KeyTableStatus::Ok;
}

}  // namespace dw
