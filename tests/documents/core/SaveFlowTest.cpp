#include "documents/core/SaveFlow.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;

TEST(SaveFileName, CutsTheFileNameBeforeItsFirstDot) {
    EXPECT_EQ(SaveFileName("a.b.c", ".vim"), "a.vim");
    EXPECT_EQ(SaveFileName("/tmp/pic", ".dwr"), "/tmp/pic.dwr");
    EXPECT_EQ(SaveFileName("/tmp/pic.bmp", ".bmp"), "/tmp/pic.bmp");
    EXPECT_EQ(SaveFileName("", ".vim"), "");
}

TEST(SaveFileName, FolderNamesKeepTheirDots) {
    EXPECT_EQ(SaveFileName("/home/ann.lee/pic", ".vim"), "/home/ann.lee/pic.vim");
    EXPECT_EQ(SaveFileName("/home/ann.lee/pic.old.txt", ".dwr"), "/home/ann.lee/pic.dwr");
    EXPECT_EQ(SaveFileName("./my.files/map", ".bmp"), "./my.files/map.bmp");
}

TEST(SaveFileFlow, WritesANewFileWithoutAskingAndReportsCancelAndFailure) {
    TempFolder folder;
    int asked = 0;
    const SaveOutcome outcome = SaveFileFlow(folder.File("page.txt"), ".vim", "abc", [&](const std::string&) {
        ++asked;
        return true;
    });
    EXPECT_EQ(outcome.Result, SaveResult::Written);
    EXPECT_EQ(outcome.Path, folder.File("page.vim"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ReadWholeFile(folder.File("page.vim")), "abc");

    EXPECT_EQ(SaveFileFlow("", ".vim", "x", nullptr).Result, SaveResult::Cancelled);
    EXPECT_EQ(SaveFileFlow(folder.File("gone/pic"), ".bmp", "x", nullptr).Result, SaveResult::WriteFailed);
    EXPECT_FALSE(PathExists(folder.File("gone/pic.bmp")));
}

TEST(SaveFileFlow, AsksBeforeReplacingAndNoLeavesTheFileUntouched) {
    TempFolder folder;
    const std::string path = folder.File("page.dwr");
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

TEST(PrintStatement, NumbersAndZones) {
    EXPECT_EQ(PrintNumber(-3), "-3 ");
    // An item that fills its zone exactly is followed by the next zone at once.
    std::string full = "ab\r\n" + std::string(14, 'x');
    PrintToNextZone(full);
    EXPECT_EQ(full.size(), 18u);
}

TEST(FileStatus, MessageNamesTheFileAndTheReason) {
    const FileStatus status = FileFailure(FileError::BadContent, "it is empty", "/tmp/a.dwr");
    EXPECT_FALSE(status.Ok());
    EXPECT_EQ(status.Message(), "The file \"/tmp/a.dwr\" could not be read: it is empty");
    EXPECT_EQ(FileStatus{}.Message(), "");
}

}  // namespace
}  // namespace dw
