#include "page/core/UndoHistory.h"

#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "SystemSupport.h"
#include "TestSupport.h"
#include "ground/core/FileIo.h"
#include "page/core/BrailleCells.h"

namespace dw {
namespace {

using test::TempFolder;

// Draws a dot in column n of row 0 and records the edit as the canvas does:
// the snapshot first, then the change.
void Edit(PageOfDots& page, RecoveryState& recovery, int n) {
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
    RecoveryState recovery{folder.Path(), false};
    for (int n = 0; n < 7; ++n) Edit(page, recovery, n);
    EXPECT_EQ(page.undo.UndoCount, 6);
    ASSERT_EQ(page.PageDots, PageAfterEdits(7));

    for (int step = 1; step <= 6; ++step) {
        UndoStep(page);
        EXPECT_EQ(page.PageDots, PageAfterEdits(7 - step)) << "undo " << step;
        EXPECT_EQ(page.undo.UndoCount, 6 - step);
    }
    // All six copies now hold the oldest page; a seventh undo gives it again.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(page.undo.UndoPage(n), PageAfterEdits(1)) << n;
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
    RecoveryState recovery;  // no folder: the recovery write fails
    SaveUndoAndRecovery(page, recovery, false);
    page.PageDots = DotGrid(8, 9);  // a paste larger than the page
    UndoStep(page);
    EXPECT_EQ(page.PageDots.Width(), 4);
    EXPECT_EQ(page.PageMaxX, 3);
    EXPECT_TRUE(recovery.RecoveryFileError);
}

TEST(Undo, AfterNewPageEachStepGivesTheEmptyNewPage) {
    TempFolder folder;
    PageOfDots page;
    MakeNewPage(page, 10, 3);
    RecoveryState recovery{folder.Path(), false};
    for (int n = 0; n < 3; ++n) Edit(page, recovery, n);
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
    EXPECT_EQ(ReadWholeFile(folder.File("recover.vim")), "\x1b" "1\r\n  \r\n");
    page.PageDots.At(0, 0) = 1;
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
        EXPECT_FALSE(PathExists(RecoveryFilePath(backup)));
    }
}

// The end of an edit writes the page as it then stands, in the file's own
// bytes, unless the file holds those bytes already; a failure is flagged and
// the file's last good bytes are still what the run takes it to hold.
TEST(RecoveryFile, AnEditsEndWritesThePageWhenTheFileHoldsAnother) {
    TempFolder folder;
    PageOfDots page;
    MakeNewPage(page, 4, 3);
    RecoveryState recovery{folder.Path(), false};
    SaveUndoAndRecovery(page, recovery, false);
    const struct {
        const char* what;
        std::function<void()> change;
        bool version106;
        KeptPage kept;
    } steps[] = {
        {"the page as the snapshot wrote it", [] {}, false, KeptPage::AsItWas},
        {"a dot drawn since", [&] { page.PageDots.At(3, 2) = 1; }, false, KeptPage::Written},
        {"the same page again", [] {}, false, KeptPage::AsItWas},
        {"the export version changed", [] {}, true, KeptPage::Written},
        {"a missing folder", [&] { recovery.BackupFolder = folder.File("missing"); page.PageDots.At(0, 0) = 1; },
         true, KeptPage::Failed},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const std::string held = recovery.FileHolds;
        EXPECT_EQ(KeepRecoveryFile(page.PageDots, recovery, step.version106), step.kept);
        EXPECT_EQ(recovery.RecoveryFileError, step.kept == KeptPage::Failed);
        if (step.kept == KeptPage::Failed) {
            EXPECT_EQ(recovery.FileHolds, held);
        } else {
            EXPECT_EQ(ReadWholeFile(RecoveryFilePath(recovery)), BrailleGraphicFileText(page.PageDots, step.version106));
            EXPECT_EQ(recovery.FileHolds, ReadWholeFile(RecoveryFilePath(recovery)));
        }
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
        ASSERT_EQ(chmod(folder.Path().c_str(), 0500), 0);
        page.PageDots.At(0, 0) = 1;
        SaveUndoAndRecovery(page, recovery, false);
        chmod(folder.Path().c_str(), 0700);
        EXPECT_TRUE(recovery.RecoveryFileError);
        EXPECT_EQ(ReadWholeFile(folder.File("recover.vim")), good);
    }
    // No temporary file is left beside it.
    QDir dir(QString::fromStdString(folder.Path()));
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden).size(), 1);
}


// The check of a backup folder takes the road every write of the recovery
// file takes, as the user who runs the program: it passes exactly where that
// write succeeds in the same folder, but for what it cannot keep (a FIFO, a
// file it cannot read), which it refuses rather than replace; it keeps an
// existing recovery file's bytes and permissions; with IfMissing::Remove it
// leaves the folder as it was, and with IfMissing::Keep it adds only an empty
// recovery file where there was none; a file of any other name is never
// touched.
TEST(RecoveryFile, TheFolderCheckTakesTheRoadOfTheRecoveryWrite) {
    using test::kOtherUser;
    const std::string old = "\x1b" "1\r\n  \r\n";
    struct Case {
        const char* what;
        mode_t folderMode;
        // Whose folder it is, and whose recovery file; 0 for the user's.
        uid_t folderOwner;
        // The recovery file's bytes, "" for none; "<folder>" and "<fifo>" for
        // a folder and a FIFO of its name.
        std::string recovery;
        mode_t recoveryMode;
        uid_t recoveryOwner;
        // "" where the check passes.
        const char* why;
        // The write succeeds where the check refuses to lose what is there.
        bool writeOnly = false;
    };
    const Case cases[] = {
        {"an empty folder", 0755, 0, "", 0, 0, ""},
        {"a folder holding a recovery file", 0755, 0, old, 0640, 0, ""},
        {"a folder holding a read-only recovery file", 0755, 0, old, 0444, 0, ""},
        {"a read-only folder", 0555, 0, "", 0, 0, "Permission denied"},
        {"a read-only folder holding a writable recovery file", 0555, 0, old, 0666, 0, "Permission denied"},
        {"a shared folder holding another user's recovery file", 01777, kOtherUser, old, 0644, kOtherUser,
         "Operation not permitted"},
        {"a shared folder holding the user's own recovery file", 01777, kOtherUser, old, 0644, 0, ""},
        {"a missing folder", 0, 0, "", 0, 0, "No such file or directory"},
        {"a folder holding a folder named recover.vim", 0755, 0, "<folder>", 0755, 0, "Is a directory"},
        {"a folder holding another user's recovery file that only its owner can read", 0777, kOtherUser, old,
         0600, kOtherUser, "Permission denied", true},
        {"a folder holding a FIFO named recover.vim", 0755, 0, "<fifo>", 0644, 0,
         "recover.vim is not a regular file", true},
    };
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? test::kNobody : ::geteuid();
    const auto owner = [&](uid_t who) { return who == 0 ? user : who; };
    // The set-up of a case, made by root where it belongs to others.
    const auto make = [&](const Case& c, const std::string& folder) {
        if (c.folderMode == 0) return;
        ASSERT_TRUE(MakeFolders(folder));
        ASSERT_TRUE(WriteFileReplacing(JoinPath(folder, ".dotwright-write-test"), "the user's own"));
        const std::string recovery = RecoveryFilePath(folder);
        if (c.recovery == "<folder>") {
            ASSERT_TRUE(MakeFolders(recovery));
        } else if (c.recovery == "<fifo>") {
            ASSERT_EQ(::mkfifo(recovery.c_str(), c.recoveryMode), 0);
        } else if (!c.recovery.empty()) {
            ASSERT_TRUE(WriteFileReplacing(recovery, c.recovery));
            ASSERT_EQ(::chmod(recovery.c_str(), c.recoveryMode), 0);
        }
        if (root) {
            const std::string own = JoinPath(folder, ".dotwright-write-test");
            for (const auto& [path, who] :
                 {std::pair(folder, c.folderOwner), std::pair(recovery, c.recoveryOwner), std::pair(own, uid_t{0})}) {
                if (PathExists(path)) {
                    ASSERT_EQ(::lchown(path.c_str(), owner(who), owner(who)), 0);
                }
            }
        }
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    };
    for (const IfMissing missing : {IfMissing::Remove, IfMissing::Keep}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (missing == IfMissing::Keep ? ", made kept" : ", made removed"));
            if ((c.folderOwner != 0 || c.recoveryOwner != 0) && !root) continue;
            TempFolder parent;
            ASSERT_EQ(::chmod(parent.Path().c_str(), 0755), 0);
            // Two folders alike: one for the check, one for the write itself.
            const std::string checked = parent.File("checked"), written = parent.File("written");
            make(c, checked);
            make(c, written);
            const auto before = test::FolderContent(checked);
            std::string why;
            bool wrote = false;
            {
                const test::HangGuard guard(std::chrono::seconds(20), "checking a folder holding a FIFO");
                const test::FilesAsUser as(user);
                why = RecoveryFolderProblem(RecoveryState{checked}, missing);
                wrote = WriteRecoveryFile(RecoveryState{written}, DotGrid(4, 3), false);
            }
            EXPECT_EQ(why, c.why);
            EXPECT_EQ(why.empty() || c.writeOnly, wrote) << "the check says \"" << why << "\"";
            auto expected = before;
            if (missing == IfMissing::Keep && why.empty() && c.recovery.empty()) {
                expected["recover.vim"] =
                    test::FileEntry(user, 0666 & ~test::CurrentUmask(), "");
            }
            EXPECT_EQ(test::FolderContent(checked), expected);
            ::chmod(checked.c_str(), 0755);
            ::chmod(written.c_str(), 0755);
        }
    }
}

}  // namespace
}  // namespace dw
