/*
 * Checks the undo history and the recovery file that SaveUndoAndRecovery keeps side by side. Each
 * call snapshots the page into six undo copies before an edit and writes the same page to
 * recover.vim in the backup folder. UndoStep steps back through the copies. A failed recovery
 * write only sets RecoveryFileError; the page and its undo copies are kept as they are.
 */
#include "app/core/UndoHistory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestSupport.h"
#include "app/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;

// Draws a dot in column n of row 0 and records the edit as the canvas does:
// the snapshot first, then the change.
void Edit(PageOfDots& page, RecoveryState& recovery, int n) {
    // The snapshot has to come before the dot is set, so that an undo restores the page as it was
    // before this edit.
    SaveUndoAndRecovery(page, recovery, false);
    page.PageDots.At(n, 0) = 1;
}

DotGrid PageAfterEdits(int count) {
    DotGrid grid(10, 3);
    for (int n = 0; n < count; ++n) grid.At(n, 0) = 1;
    return grid;
}

TEST(Undo, SevenEditsThenSevenUndosEndOnTheOldestPage) {
    TempFolder folder;
    PageOfDots page;
    MakeNewPage(page, 10, 3);
    // The folder to write recover.vim into, and an error flag that starts cleared.
    RecoveryState recovery{folder.Path(), false};
    for (int n = 0; n < 7; ++n) Edit(page, recovery, n);
    // Seven snapshots hold pages with 0 to 6 dots. Only six are kept, so the count stops at 6 and
    // the empty page drops out.
    EXPECT_EQ(page.undo.UndoCount, 6);
    ASSERT_EQ(page.PageDots, PageAfterEdits(7));

    for (int step = 1; step <= 6; ++step) {
        UndoStep(page);
        EXPECT_EQ(page.PageDots, PageAfterEdits(7 - step)) << "undo " << step;
        EXPECT_EQ(page.undo.UndoCount, 6 - step);
    }
    // All six copies now hold the oldest page; a seventh undo gives it again.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(page.undo.UndoPage(n), PageAfterEdits(1)) << n;
    // At count 0 an undo still restores copy 1, here the one-dot page, and the count stays at 0.
    UndoStep(page);
    EXPECT_EQ(page.PageDots, PageAfterEdits(1));
    EXPECT_EQ(page.undo.UndoCount, 0);
    EXPECT_FALSE(recovery.RecoveryFileError);
}

TEST(Undo, AtCountZeroStillRestoresUndoPage1) {
    PageOfDots page;
    MakeNewPage(page, 4, 3);
    page.PageDots.At(1, 1) = 1;
    UndoStep(page);
    EXPECT_EQ(page.PageDots, DotGrid(4, 3));
    EXPECT_EQ(page.undo.UndoCount, 0);
}

TEST(Undo, RestoresTheBoundsOfTheCopyButNotThePageMaximum) {
    PageOfDots page;
    MakeNewPage(page, 4, 3);
    // A state made with no folder, so the recovery write fails and sets the flag without stopping
    // the undo snapshot.
    RecoveryState recovery;  // no folder: the recovery write fails
    SaveUndoAndRecovery(page, recovery, false);
    page.PageDots = DotGrid(8, 9);  // a paste larger than the page
    UndoStep(page);
    EXPECT_EQ(page.PageDots.Width(), 4);
    // The grid goes back to the copy's width of 4, but PageMaxX is not taken from the copy.
    EXPECT_EQ(page.PageMaxX, 3);
    EXPECT_TRUE(recovery.RecoveryFileError);
}

TEST(Undo, AfterNewPageEachStepGivesTheEmptyNewPage) {
    TempFolder folder;
    PageOfDots page;
    MakeNewPage(page, 10, 3);
    RecoveryState recovery{folder.Path(), false};
    for (int n = 0; n < 3; ++n) Edit(page, recovery, n);
    // A new page leaves the count at 3, but every copy now holds the empty 6 x 6 page.
    MakeNewPage(page, 6, 6);
    EXPECT_EQ(page.undo.UndoCount, 3);
    for (int step = 0; step < 3; ++step) {
        page.PageDots.At(0, 0) = 1;
        UndoStep(page);
        EXPECT_EQ(page.PageDots, DotGrid(6, 6));
    }
    EXPECT_EQ(page.undo.UndoCount, 0);
}

TEST(RecoveryFile, HoldsThePageAsItWasBeforeTheEdit) {
    TempFolder folder;
    PageOfDots page;
    MakeNewPage(page, 4, 3);
    RecoveryState recovery{folder.Path(), false};
    SaveUndoAndRecovery(page, recovery, false);
    // The first file is ESC "1" CR LF followed by one row: 2 characters and CR LF for 4 x 3 dots,
    // 8 bytes in all.
    EXPECT_EQ(ReadWholeFile(folder.File("recover.vim")), "\x1b" "1\r\n  \r\n");
    page.PageDots.At(0, 0) = 1;
    // Passing true leaves out the four-byte header, so the file is 2 characters and CR LF, 6
    // bytes.
    SaveUndoAndRecovery(page, recovery, true);
    EXPECT_EQ(ReadWholeFile(folder.File("recover.vim")), "\r\nA \r\n");
}

TEST(RecoveryFile, IsExactToTheByte) {
    TempFolder folder;
    PageOfDots page;
    MakeNewPage(page, 4, 3);
    RecoveryState recovery{folder.Path(), false};
    SaveUndoAndRecovery(page, recovery, false);
    EXPECT_EQ(ReadWholeFile(folder.File("recover.vim"))->size(), 8u);
    SaveUndoAndRecovery(page, recovery, true);
    EXPECT_EQ(ReadWholeFile(folder.File("recover.vim"))->size(), 6u);
    // 200 x 300 dots: 100 rows of 100 characters and CR LF, behind ESC "1" CR LF.
    MakeNewPage(page, 200, 300);
    SaveUndoAndRecovery(page, recovery, false);
    EXPECT_EQ(ReadWholeFile(folder.File("recover.vim"))->size(), 4u + 100u * 102u);
}

TEST(RecoveryFile, UnwritableFolderSetsTheFlagAndKeepsThePage) {
    TempFolder folder;
    // A folder that is missing, and a "folder" that is a plain file, fail even
    // for root; a read-only folder fails for everybody else.
    std::vector<std::string> folders = {folder.File("missing"), folder.File("plain-file")};
    ASSERT_TRUE(WriteFileReplacing(folder.File("plain-file"), "x"));
    // Root is not held back by permission bits, so the read-only folder is tried only for other
    // users.
    if (geteuid() != 0) {
        folders.push_back(folder.File("locked"));
        ASSERT_EQ(mkdir(folders.back().c_str(), 0500), 0);
    }
    for (const std::string& backup : folders) {
        PageOfDots page;
        MakeNewPage(page, 4, 3);
        page.PageDots.At(2, 1) = 1;
        const DotGrid before = page.PageDots;
        RecoveryState recovery{backup, false};
        SaveUndoAndRecovery(page, recovery, false);
        EXPECT_TRUE(recovery.RecoveryFileError) << backup;
        EXPECT_EQ(page.PageDots, before);
        EXPECT_EQ(page.undo.UndoPage(1), before);
        EXPECT_EQ(page.undo.UndoCount, 1);
        // Nothing is created at the recovery path when the write fails.
        EXPECT_FALSE(PathExists(RecoveryFilePath(backup)));
    }
}

TEST(RecoveryFile, AFailedRewriteLeavesTheLastGoodFile) {
    TempFolder folder;
    PageOfDots page;
    MakeNewPage(page, 4, 3);
    RecoveryState recovery{folder.Path(), false};
    SaveUndoAndRecovery(page, recovery, false);
    const auto good = ReadWholeFile(folder.File("recover.vim"));
    if (geteuid() != 0) {
        // Taking write permission off the folder stops a new file from being put in place. The
        // permission is restored before the checks, so a failed check still leaves the folder
        // removable.
        ASSERT_EQ(chmod(folder.Path().c_str(), 0500), 0);
        page.PageDots.At(0, 0) = 1;
        SaveUndoAndRecovery(page, recovery, false);
        chmod(folder.Path().c_str(), 0700);
        EXPECT_TRUE(recovery.RecoveryFileError);
        EXPECT_EQ(ReadWholeFile(folder.File("recover.vim")), good);
    }
    // No temporary file is left beside it.
    QDir dir(QString::fromStdString(folder.Path()));
    // Hidden files are counted too, so a leftover temporary dot-file would make this more than 1.
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
}  // namespace dw
