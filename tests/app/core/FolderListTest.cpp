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
#include "app/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;

TEST(FolderList, FoldersAreOrderedByLetterWithoutCaseThenByByte) {
    const struct {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"apple", "Banana", true}, {"Banana", "apple", false}, {"ABC", "abc", true},   {"abc", "ABC", false},
        {"abc", "abc", false},     {"ab", "abc", true},        {".hidden", "a", true}, {"a b", "ab", true},
        {"Z", "a", false},         {"_x", "a", true}, {"a", "_x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderNameLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// Every kind of entry a folder can hold: only folders and links to folders
// are listed, and no file, FIFO or device is opened to find that out (a FIFO
// without a writer would hold an open, and a read, for good).
TEST(FolderList, ListsFoldersAndLinksToFoldersOnly) {
    TempFolder folder;
    for (const char* name : {"b", "A", ".hidden", "c d", "locked", "two\nlines"}) {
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
    EXPECT_EQ(listing.Names, (Names{".hidden", "A", "b", "c d", "locked", "toFolder", "two\nlines"}));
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

// The system's own folders: the kernel's (whose files block a reader, as
// /proc/kmsg does for root), the devices' and the kernel objects'. Each is
// listed without a file being opened, so none holds the caller.
TEST(FolderList, TheSystemsFoldersAreListedWithoutHoldingTheCaller) {
    const struct {
        const char* folder;
        Names some;
        Names none;
    } cases[] = {
        {"/proc", {"self", "sys"}, {"kmsg", "uptime", "mounts"}},
        {"/proc/sys/kernel", {"random"}, {"hostname", "osrelease"}},
        {"/dev", {}, {"null", "zero", "tty"}},
        {"/sys", {"kernel"}, {}},
        {"/", {"proc", "tmp"}, {}},
    };
    const test::HangGuard guard(std::chrono::seconds(20), "listing the system's folders");
    for (const auto& c : cases) {
        const FolderListing listing = ListFolders(c.folder);
        EXPECT_EQ(listing.Error, 0) << c.folder;
        for (const std::string& name : c.some) {
            EXPECT_TRUE(std::count(listing.Names.begin(), listing.Names.end(), name)) << name << " in " << c.folder;
        }
        for (const std::string& name : c.none) {
            EXPECT_FALSE(std::count(listing.Names.begin(), listing.Names.end(), name)) << name << " in " << c.folder;
        }
        EXPECT_TRUE(std::is_sorted(listing.Names.begin(), listing.Names.end(), FolderNameLess)) << c.folder;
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
