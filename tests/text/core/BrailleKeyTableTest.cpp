/*
 * Checks ReadBrailleKeyTable against files with different first lines. When the first line has at
 * least 64 characters, the table gets them in order and the call returns Ok, whatever follows and
 * however large the file. The line may end with CR LF, LF, a lone CR or the end of the file. A
 * shorter first line gives TooShort, and a missing file or a folder gives Unreadable.
 */
#include "text/core/BrailleKeyTable.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ground/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;

// 64 characters, each different, as a first line of the table.
std::string SixtyFour() {
    std::string line;
    // The codes run from 32 to 95, so no character of the line is a CR or an LF; every line end
    // comes from the case's own bytes.
    for (int k = 0; k < 64; ++k) line += static_cast<char>(' ' + k);
    return line;
}

TEST(BrailleKeyTable, TheFirstLineEndsAtCrLfLfOrALoneCrInAFileOfAnySize) {
    const std::string line = SixtyFour();
    const std::string shortLine = line.substr(0, 40);
    // The lone-CR cases show that a CR ends the line only where it stands: after 64 characters the
    // table is already full, but at character 40 the line is too short.
    const struct {
        const char* what;
        std::string bytes;
        KeyTableStatus status;
    } cases[] = {
        {"CR LF", line + "\r\n", KeyTableStatus::Ok},
        {"LF", line + "\nmore", KeyTableStatus::Ok},
        {"no line end", line, KeyTableStatus::Ok},
        {"a longer line", line + "xyz\r\n", KeyTableStatus::Ok},
        {"a lone CR after 64", line + "\r" + std::string(70, 'z'), KeyTableStatus::Ok},
        {"over 64 KiB", line + "\r\n" + std::string(size_t{1} << 20, 'z'), KeyTableStatus::Ok},
        {"a lone CR", shortLine + "\r" + line, KeyTableStatus::TooShort},
        {"CR LF early", shortLine + "\r\n" + line, KeyTableStatus::TooShort},
        {"LF early", shortLine + "\n" + line, KeyTableStatus::TooShort},
        {"63 characters", line.substr(0, 63), KeyTableStatus::TooShort},
        {"empty", "", KeyTableStatus::TooShort},
        {"over 64 KiB, short line", shortLine + "\n" + std::string(size_t{1} << 20, 'z'),
         KeyTableStatus::TooShort},
    };
    BrailleKeyTable expected{};
    // The table is built from the line itself, so a longer first line must give this same table:
    // characters past the table are dropped.
    for (size_t k = 0; k < expected.size(); ++k) expected[k] = static_cast<uint8_t>(line[k]);
    TempFolder folder;
    for (const auto& c : cases) {
        // Each case rewrites the same file, so every read sees only that case's bytes.
        const std::string path = folder.File(kBrailleKeyTableFile);
        ASSERT_TRUE(WriteFileReplacing(path, c.bytes));
        BrailleKeyTable table{};
        EXPECT_EQ(ReadBrailleKeyTable(path, &table), c.status) << c.what;
        if (c.status == KeyTableStatus::Ok) {
            EXPECT_EQ(table, expected) << c.what;
        }
    }
    BrailleKeyTable table{};
    EXPECT_EQ(ReadBrailleKeyTable(folder.File("missing"), &table), KeyTableStatus::Unreadable);
    EXPECT_EQ(ReadBrailleKeyTable(folder.Path(), &table), KeyTableStatus::Unreadable);
}

}  // namespace
}  // namespace dw
