/*
 * Tests the two file readers. ReadRegularFile reads a whole regular file only when it fits the
 * limit, while ReadFileStart returns at most the first limit bytes of a file of any size. Both
 * refuse folders and FIFOs, and ReadRegularFile also refuses devices. Each table of cases runs in
 * a loop, and a failure prints the path and limit.
 */
#include "app/core/FileIo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestSupport.h"

namespace dw {
namespace {

using test::TempFolder;

TEST(FileIo, OnlyARegularFileWithinTheLimitIsRead) {
    TempFolder folder;
    // Ten bytes, so a limit of 10 is exactly enough and 9 is one too few.
    ASSERT_TRUE(WriteFileReplacing(folder.File("ten"), "0123456789"));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    // The link points at ten, and the table expects it to be read like the file itself.
    ASSERT_EQ(::symlink(folder.File("ten").c_str(), folder.File("link").c_str()), 0);
    const struct {
        std::string path;
        size_t limit;
        ReadFailure failure;
    } cases[] = {
        {folder.File("ten"), 10, ReadFailure::None},
        {folder.File("link"), 10, ReadFailure::None},
        {folder.File("ten"), 9, ReadFailure::TooLarge},
        {folder.File("missing"), 10, ReadFailure::CannotOpen},
        // Never opened: a FIFO without a writer would make the open wait.
        {folder.File("fifo"), 10, ReadFailure::NotARegularFile},
        {folder.Path(), 10, ReadFailure::NotARegularFile},
        {"/dev/zero", 10, ReadFailure::NotARegularFile},
    };
    for (const auto& c : cases) {
        const FileBytes read = ReadRegularFile(c.path, c.limit);
        EXPECT_EQ(read.Failure, c.failure) << c.path << " limit " << c.limit;
        // A failed read must leave Bytes empty; a successful one gives all ten bytes.
        EXPECT_EQ(read.Bytes, read.Ok() ? "0123456789" : "") << c.path;
        // Only the paths naming ten or link lead to a regular file; the folder, FIFO, device and
        // missing path do not.
        EXPECT_EQ(IsRegularFile(c.path), c.path.find("ten") != std::string::npos ||
                                             c.path.find("link") != std::string::npos)
            << c.path;
    }
}

TEST(FileIo, TheStartOfAFileIsReadWhateverItsSize) {
    TempFolder folder;
    ASSERT_TRUE(WriteFileReplacing(folder.File("ten"), "0123456789"));
    // A file of 2^20 bytes, far past the limits used; ReadFileStart still succeeds and returns
    // only its first three bytes.
    ASSERT_TRUE(WriteFileReplacing(folder.File("big"), std::string(size_t{1} << 20, 'b')));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    const struct {
        std::string path;
        size_t limit;
        ReadFailure failure;
        std::string bytes;
    } cases[] = {
        {folder.File("ten"), 4, ReadFailure::None, "0123"},
        {folder.File("ten"), 10, ReadFailure::None, "0123456789"},
        {folder.File("ten"), 64, ReadFailure::None, "0123456789"},
        {folder.File("ten"), 0, ReadFailure::None, ""},
        {folder.File("big"), 3, ReadFailure::None, "bbb"},
        {folder.File("missing"), 4, ReadFailure::CannotOpen, ""},
        {folder.File("fifo"), 4, ReadFailure::NotARegularFile, ""},
        {folder.Path(), 4, ReadFailure::NotARegularFile, ""},
    };
    for (const auto& c : cases) {
        const FileBytes read = ReadFileStart(c.path, c.limit);
        EXPECT_EQ(read.Failure, c.failure) << c.path << " limit " << c.limit;
        EXPECT_EQ(read.Bytes, c.bytes) << c.path << " limit " << c.limit;
    }
}

}  // namespace
}  // namespace dw
