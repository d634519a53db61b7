/*
 * Tests the ProfileFile reader and writer for sectioned key=value text. Find looks up a key within
 * a section, matching names without regard to case. WithValue returns new text with a key set: it
 * changes only that key's line, or adds the key to its section, or adds a new section at the end,
 * following the line ends the text already uses. Read and Write do the same on a file path, using
 * TempFolder for scratch files. They refuse values holding a line break, and they never write a
 * file past kMaxProfileFileBytes.
 */
#include "ground/core/ProfileFile.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ground/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;

// Uses CR LF line ends and a control value holding an escape byte, so lookups must keep raw
// control bytes within a value.
const char* kDefinition =
    "[FORMAT]\r\nHORIZONTAL=120\r\nVERTICAL=100\r\n"
    "[NAME]\r\nDESCRIPTION=Old text\r\n"
    "[EMBOSSER CONTROL]\r\nGRAPHICS ON={\x1b" "G}\r\n";

TEST(ProfileFile, NamesMatchWithoutCase) {
    std::string value;
    ASSERT_TRUE(ProfileFile::Find(kDefinition, "embosser control", "graphics on", &value));
    EXPECT_EQ(value, "{\x1b" "G}");
    ASSERT_TRUE(ProfileFile::Find(kDefinition, "Format", "Vertical", &value));
    EXPECT_EQ(value, "100");
    // DESCRIPTION lives under NAME, so looking for it under FORMAT fails; keys do not match across
    // sections.
    EXPECT_FALSE(ProfileFile::Find(kDefinition, "FORMAT", "DESCRIPTION", &value));
    EXPECT_FALSE(ProfileFile::Find(kDefinition, "MISSING", "HORIZONTAL", &value));
}

TEST(ProfileFile, ReadsValuesWithBlanksAroundTheEqualsSignAndLfLines) {
    std::string value;
    // Blanks around the '=' and at the end of the line are dropped, and only the first '=' splits
    // key from value.
    ASSERT_TRUE(ProfileFile::Find("[A]\nkey = some value \n", "A", "KEY", &value));
    EXPECT_EQ(value, "some value");
    ASSERT_TRUE(ProfileFile::Find("[A]\nK=a=b", "A", "K", &value));
    EXPECT_EQ(value, "a=b");
    ASSERT_TRUE(ProfileFile::Find("[A]\nK=", "A", "K", &value));
    EXPECT_EQ(value, "");
    // A line starting with ';' is a comment, so its key is not found.
    EXPECT_FALSE(ProfileFile::Find("[A]\n;K=1\n", "A", "K", &value));
}

TEST(ProfileFile, ReplacingAValueChangesOnlyItsLine) {
    const std::string out = ProfileFile::WithValue(kDefinition, "NAME", "DESCRIPTION", "New text");
    std::string expected = kDefinition;
    // 8 is the length of "Old text"; the rest of the text must stay byte for byte the same.
    expected.replace(expected.find("Old text"), 8, "New text");
    EXPECT_EQ(out, expected);
}

TEST(ProfileFile, NewKeysAndSectionsAreAppendedInTheOrderWritten) {
    std::string text;
    for (const auto& [section, key] : std::vector<std::pair<const char*, const char*>>{
             {"FORMAT", "HORIZONTAL"}, {"FORMAT", "VERTICAL"}, {"NAME", "DESCRIPTION"},
             {"EMBOSSER CONTROL", "GRAPHICS ON"}, {"FORMAT", "RESOLUTION"}}) {
        // Starting from empty text, lines end in CR LF, and RESOLUTION joins the FORMAT section
        // already there rather than starting a second one.
        text = ProfileFile::WithValue(text, section, key, "v");
    }
    EXPECT_EQ(text,
              "[FORMAT]\r\nHORIZONTAL=v\r\nVERTICAL=v\r\nRESOLUTION=v\r\n"
              "[NAME]\r\nDESCRIPTION=v\r\n"
              "[EMBOSSER CONTROL]\r\nGRAPHICS ON=v\r\n");
}

TEST(ProfileFile, KeepsTheLineEndsAndBlankLinesOfTheFile) {
    // The new key goes after the section's last key, before the blank line. A last line with no
    // end gets the file's own line end first, text with no line end at all gets CR LF, and LF text
    // gives LF for a new section too.
    EXPECT_EQ(ProfileFile::WithValue("[A]\nX=1\n\n[B]\nY=2\n", "A", "Z", "3"), "[A]\nX=1\nZ=3\n\n[B]\nY=2\n");
    EXPECT_EQ(ProfileFile::WithValue("[A]\r\nX=1", "A", "Y", "2"), "[A]\r\nX=1\r\nY=2\r\n");
    EXPECT_EQ(ProfileFile::WithValue("[A]", "A", "Y", "2"), "[A]\r\nY=2\r\n");
    EXPECT_EQ(ProfileFile::WithValue("[A]\nX=1", "B", "Y", "2"), "[A]\nX=1\n[B]\nY=2\n");
}

TEST(ProfileFile, KeepsEveryByteOfTheValue) {
    TempFolder folder;
    const std::string path = folder.File("x.EDF");
    // Holds bytes above 0x7F and control bytes; the names are written in upper case and read back
    // in lower case.
    const std::string control = "{\x1b\x01\xff\xe9}";
    ASSERT_TRUE(ProfileFile::Write(path, "EMBOSSER CONTROL", "RESOLUTION1", control));
    EXPECT_EQ(ProfileFile::Read(path, "embosser control", "resolution1"), control);
}

// Whatever the text around it and whatever a one-line value holds, a value
// written reads back exactly and every other key keeps its value.
TEST(ProfileFile, AValueWrittenReadsBackAsItWasAndLeavesTheOthersAlone) {
    // Covers empty text, a trailing lone CR, a missing final line end, CR-only lines and blank
    // lines between sections.
    const char* texts[] = {
        "",
        "[SETTINGS]\r\nSIXKEY=True\r",  // a last line ending in a lone CR
        "[SETTINGS]\nSIXKEY=True",        // no line end at all
        "[SETTINGS]\rSIXKEY=True\r[NAME]\rX=1\r",
        "[SETTINGS]\r\nSIXKEY=True\r\n\r\n[NAME]\r\nX=1\r\n",
    };
    // Includes values that Find would otherwise trim, unquote, take as a comment or take as a
    // section header; each must still read back exactly.
    const char* values[] = {"True", "", " leading", "trailing ", " both\t", "\"quoted\"", "\"", "\"\"",
                            "a=b",  ";not a comment", "[NOT A SECTION]", "{\x1b\x01 }", "\xff\xe9"};
    for (const char* text : texts) {
        std::string before;
        // Empty text has no SIXKEY, so the check that it is left alone is skipped for it.
        const bool hadSixKey = ProfileFile::Find(text, "SETTINGS", "SIXKEY", &before);
        for (const char* value : values) {
            std::string out = ProfileFile::WithValue(text, "SETTINGS", "EMBOSSER", value);
            out = ProfileFile::WithValue(out, "NAME", "DESCRIPTION", value);
            std::string read;
            ASSERT_TRUE(ProfileFile::Find(out, "settings", "embosser", &read)) << text;
            EXPECT_EQ(read, value) << text;
            ASSERT_TRUE(ProfileFile::Find(out, "name", "description", &read)) << text;
            EXPECT_EQ(read, value) << text;
            if (hadSixKey) {
                ASSERT_TRUE(ProfileFile::Find(out, "settings", "sixkey", &read));
                EXPECT_EQ(read, before) << "after writing [" << value << "] into [" << text << "]";
            }
        }
    }
}

TEST(ProfileFile, AValueWithALineBreakIsNeverWritten) {
    TempFolder folder;
    const std::string path = folder.File("Dotwright.ini");
    const std::string text = "[SETTINGS]\r\nSIXKEY=False\r\n";
    ASSERT_TRUE(WriteFileReplacing(path, text));
    // Each value holds a CR or LF; written raw, the first would add a second SIXKEY line.
    for (const char* value : {"/home/a\nSIXKEY=True", "x\r", "\r\n[SETTINGS]", "\n"}) {
        EXPECT_FALSE(ProfileFile::CanHold(value));
        // A refused value leaves WithValue's text unchanged instead of writing part of it.
        EXPECT_EQ(ProfileFile::WithValue(text, "SETTINGS", "DOTWRIGHTPATH", value), text);
        EXPECT_FALSE(ProfileFile::Write(path, "SETTINGS", "DOTWRIGHTPATH", value));
        EXPECT_EQ(ReadWholeFile(path), text);
    }
}

// A file within the read limit stays readable: a value that would take it
// past the limit is refused and the file is left as it was, one that keeps
// it within the limit is written; a file past the limit is never written.
TEST(ProfileFile, AFileIsNeverWrittenPastTheSizeThatIsRead) {
    TempFolder folder;
    const std::string path = folder.File("Dotwright.ini");
    // The head sits after the blank padding, so its keys stay in place while the file length
    // changes.
    const std::string head = "[SETTINGS]\r\nSIXKEY=False\r\n";
    struct Case {
        size_t fileBytes;
        const char* value;
        bool written;
    };
    // "DEVICE=" and CR LF add 9 bytes to the value's.
    for (const Case& c : {Case{kMaxProfileFileBytes - 10, "P", true}, Case{kMaxProfileFileBytes - 10, "PQ", false},
                          Case{kMaxProfileFileBytes, "", false}, Case{kMaxProfileFileBytes + 1, "P", false}}) {
        SCOPED_TRACE(c.fileBytes);
        // Pads with blanks so the file is exactly fileBytes long. Adding "DEVICE=P" and CR LF adds
        // 10 bytes and reaches the limit exactly, so it is written; "PQ" would pass it by 1. An
        // empty value still adds 9, and a file already over the limit is refused whatever the
        // value.
        const std::string text = std::string(c.fileBytes - head.size(), ' ') + head;
        ASSERT_TRUE(WriteFileReplacing(path, text));
        EXPECT_EQ(ProfileFile::Write(path, "SETTINGS", "DEVICE", c.value), c.written);
        if (c.written) {
            EXPECT_EQ(ProfileFile::Read(path, "SETTINGS", "DEVICE"), c.value);
        } else {
            // Compared without printing a megabyte of blanks.
            EXPECT_TRUE(ReadWholeFile(path) == text);
        }
        // A file past the limit is not checked for readability, since the limit bounds what is
        // read.
        if (c.fileBytes <= kMaxProfileFileBytes) {
            EXPECT_EQ(ProfileFile::Read(path, "SETTINGS", "SIXKEY"), "False");
        }
    }
}

TEST(ProfileFile, MissingFilesReadEmptyAndUnwritableOnesAreLeftAlone) {
    TempFolder folder;
    EXPECT_EQ(ProfileFile::Read(folder.File("none.EDF"), "FORMAT", "HORIZONTAL"), "");
    // The parent folders are missing, so Write fails.
    EXPECT_FALSE(ProfileFile::Write(folder.File("no/such/folder.EDF"), "FORMAT", "HORIZONTAL", "1"));
    // A folder where the file should be: nothing is written.
    ASSERT_TRUE(MakeFolders(folder.File("dir.EDF")));
    // A folder already sits at the file's path, so Write must fail rather than replace it.
    EXPECT_FALSE(ProfileFile::Write(folder.File("dir.EDF"), "FORMAT", "HORIZONTAL", "1"));
}

}  // namespace
}  // namespace dw
