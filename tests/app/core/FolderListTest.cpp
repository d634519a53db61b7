#include "app/core/FolderList.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SystemSupport.h"
#include "TestSupport.h"
#include "ground/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;

// Every kind of entry a folder can hold: only folders and links to folders
// are listed, letters without regard to case first, and no file, FIFO or
// device is opened to find that out (a FIFO without a writer would hold an
// open, and a read, for good).
TEST(FolderList, ListsFoldersAndLinksToFoldersOnly) {
    TempFolder folder;
    for (const char* name : {"b", "B", "A", "_x", ".hidden", "c d", "locked", "two\nlines"}) {
        ASSERT_TRUE(MakeFolders(folder.File(name)));
    }
    ASSERT_TRUE(WriteFileReplacing(folder.File("file"), "x"));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("b", folder.File("toFolder").c_str()), 0);
    ASSERT_EQ(::symlink("file", folder.File("toFile").c_str()), 0);
    ASSERT_EQ(::symlink("fifo", folder.File("toFifo").c_str()), 0);
    ASSERT_EQ(::symlink("missing", folder.File("dangling").c_str()), 0);
    ASSERT_EQ(::symlink("loop", folder.File("loop").c_str()), 0);
    ASSERT_EQ(::chmod(folder.File("locked").c_str(), 0), 0);
    const test::HangGuard guard(std::chrono::seconds(20), "listing a folder that holds a FIFO");
    const FolderListing listing = ListFolders(folder.Path());
    ::chmod(folder.File("locked").c_str(), 0700);
    EXPECT_EQ(listing.Error, 0);
    EXPECT_EQ(listing.Names, (Names{".hidden", "_x", "A", "B", "b", "c d", "locked", "toFolder", "two\nlines"}));
}

TEST(FolderList, AFolderThatCannotBeReadGivesTheReason) {
    TempFolder folder;
    ASSERT_TRUE(WriteFileReplacing(folder.File("file"), "x"));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    ASSERT_TRUE(MakeFolders(folder.File("locked")));
    ASSERT_EQ(::chmod(folder.File("locked").c_str(), 0), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {folder.File("missing"), ENOENT},
        {folder.File("file"), ENOTDIR},
        // Refused before it would be opened: no wait for a writer.
        {folder.File("fifo"), ENOTDIR},
        {folder.File("locked"), EACCES},
        {"", ENOENT},
    };
    const test::HangGuard guard(std::chrono::seconds(20), "listing a FIFO");
    // Someone without the right to read the locked folder.
    const test::FilesAsUser user(test::kNobody);
    for (const auto& c : cases) {
        const FolderListing listing = ListFolders(c.path);
        EXPECT_EQ(listing.Error, c.error) << c.path;
        EXPECT_TRUE(listing.Names.empty()) << c.path;
    }
}

TEST(FolderList, TheMountTableGivesTheMountedFoldersOnce) {
    const std::vector<std::string> folders = MountedFolders();
    EXPECT_EQ(std::count(folders.begin(), folders.end(), "/"), 1);
    EXPECT_EQ(std::count(folders.begin(), folders.end(), "/proc"), 1);
    for (const std::string& folder : folders) {
        EXPECT_EQ(std::count(folders.begin(), folders.end(), folder), 1) << folder;
        EXPECT_EQ(folder.front(), '/') << folder;
    }
}

}  // namespace
}  // namespace dw
