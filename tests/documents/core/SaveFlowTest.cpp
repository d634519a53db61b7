/*
 * Tests the saving steps: how the file name takes the chosen extension, how the save asks before
 * replacing an existing file, and two helpers for print-statement text and file error messages.
 * SaveFileFlow takes a requested path, an extension, the contents and a callback that answers
 * whether to replace a file. Its outcome carries a result, the path it used and, on failure, the
 * system's reason text. Each test writes into a temporary folder and checks the bytes on disk,
 * including through a symbolic link.
 */
#include "documents/core/SaveFlow.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestSupport.h"
#include "ground/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;

TEST(SaveFileName, CutsTheFileNameBeforeItsFirstDot) {
    // Everything from the first dot of the file name is replaced, so "a.b.c" loses ".b.c" and not
    // just ".c".
    EXPECT_EQ(SaveFileName("a.b.c", ".vim"), "a.vim");
    EXPECT_EQ(SaveFileName("/tmp/pic", ".dwr"), "/tmp/pic.dwr");
    EXPECT_EQ(SaveFileName("/tmp/pic.bmp", ".bmp"), "/tmp/pic.bmp");
    // An empty name stays empty instead of becoming ".vim"; the save flow treats it as a cancel.
    EXPECT_EQ(SaveFileName("", ".vim"), "");
}

TEST(SaveFileName, FolderNamesKeepTheirDots) {
    // Only the last path component is cut, so dots in folder names stay.
    EXPECT_EQ(SaveFileName("/home/ann.lee/pic", ".vim"), "/home/ann.lee/pic.vim");
    EXPECT_EQ(SaveFileName("/home/ann.lee/pic.old.txt", ".dwr"), "/home/ann.lee/pic.dwr");
    EXPECT_EQ(SaveFileName("./my.files/map", ".bmp"), "./my.files/map.bmp");
}

TEST(SaveFileFlow, WritesANewFileWithoutAskingAndReportsCancelAndFailure) {
    TempFolder folder;
    int asked = 0;
    // The callback counts its calls; a file that does not exist yet needs no question.
    const SaveOutcome outcome = SaveFileFlow(folder.File("page.txt"), ".vim", "abc", [&](const std::string&) {
        ++asked;
        return true;
    });
    EXPECT_EQ(outcome.Result, SaveResult::Written);
    // The outcome gives the derived name page.vim, not the page.txt that was passed in.
    EXPECT_EQ(outcome.Path, folder.File("page.vim"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ReadWholeFile(folder.File("page.vim")), "abc");

    EXPECT_EQ(SaveFileFlow("", ".vim", "x", nullptr).Result, SaveResult::Cancelled);
    // A missing folder gives WriteFailed with the text of strerror(ENOENT), and no file is
    // created.
    const SaveOutcome failed = SaveFileFlow(folder.File("gone/pic"), ".bmp", "x", nullptr);
    EXPECT_EQ(failed.Result, SaveResult::WriteFailed);
    EXPECT_EQ(failed.Reason, std::strerror(ENOENT));
    EXPECT_FALSE(PathExists(folder.File("gone/pic.bmp")));
}

TEST(SaveFileFlow, AsksBeforeReplacingAndNoLeavesTheFileUntouched) {
    TempFolder folder;
    const std::string path = folder.File("page.dwr");
    // The old contents are longer than the new, so the later read shows the file is cut to the new
    // length and no old tail remains.
    ASSERT_TRUE(WriteFileReplacing(path, "old contents, longer"));
    std::string askedFor;
    const auto no = [&](const std::string& p) {
        askedFor = p;
        return false;
    };
    EXPECT_EQ(SaveFileFlow(path, ".dwr", "new", no).Result, SaveResult::NotReplaced);
    EXPECT_EQ(askedFor, path);
    EXPECT_EQ(ReadWholeFile(path), "old contents, longer");

    const auto yes = [](const std::string&) { return true; };
    EXPECT_EQ(SaveFileFlow(path, ".dwr", "new", yes).Result, SaveResult::Written);
    EXPECT_EQ(ReadWholeFile(path), "new");
}

// A save through a symbolic link asks about the file the link leads to and
// writes that file; a link whose file is missing leads to a new file, written
// without the question. The link stays.
TEST(SaveFileFlow, ASaveThroughALinkAsksAboutAndWritesTheFileItLeadsTo) {
    for (const bool targetThere : {true, false}) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(targetThere ? "a link to a file" : "a link whose file is missing") +
                         (yes ? ", Yes" : ", No"));
            TempFolder folder;
            ASSERT_TRUE(MakeFolders(folder.File("drawings")));
            const std::string target = folder.File("drawings/map.dwr"), link = folder.File("map.dwr");
            if (targetThere) {
                ASSERT_TRUE(WriteFileReplacing(target, "old map"));
            }
            // The link target is relative, so it is resolved from the link's own folder.
            ASSERT_EQ(::symlink("drawings/map.dwr", link.c_str()), 0);
            int asked = 0;
            const SaveOutcome outcome = SaveFileFlow(link, ".dwr", "new map", [&](const std::string& path) {
                ++asked;
                // The question names the link path, not the file it leads to.
                EXPECT_EQ(path, link);
                return yes;
            });
            EXPECT_EQ(asked, targetThere ? 1 : 0);
            // The file is written when it did not exist (no question is asked) or when the answer
            // is yes.
            const bool written = !targetThere || yes;
            EXPECT_EQ(outcome.Result, written ? SaveResult::Written : SaveResult::NotReplaced);
            EXPECT_EQ(ReadWholeFile(target), written ? "new map" : "old map");
            char text[64] = {};
            // readlink returns 16, the length of "drawings/map.dwr", which shows the link was not
            // replaced by a plain file.
            EXPECT_EQ(::readlink(link.c_str(), text, sizeof text - 1), 16);
            EXPECT_STREQ(text, "drawings/map.dwr");
        }
    }
}

TEST(PrintStatement, NumbersAndZones) {
    EXPECT_EQ(PrintNumber(-3), "-3 ");
    // An item that fills its zone exactly is followed by the next zone at once.
    std::string full = "ab\r\n" + std::string(14, 'x');
    // Counting starts after the last line break, so only the 14 'x' count; they fill the zone,
    // nothing is added, and the length stays 4 + 14 = 18.
    PrintToNextZone(full);
    EXPECT_EQ(full.size(), 18u);
}

TEST(FileStatus, MessageNamesTheFileAndTheReason) {
    const FileStatus status = FileFailure(FileError::BadContent, "it is empty", "/tmp/a.dwr");
    EXPECT_FALSE(status.Ok());
    EXPECT_EQ(status.Message(), "The file \"/tmp/a.dwr\" could not be read: it is empty");
    // A default FileStatus gives an empty message.
    EXPECT_EQ(FileStatus{}.Message(), "");
}

}  // namespace
}  // namespace dw
