/*
 * Keeps the six undo snapshots and the recovery file in step. Snapshots move by rotating the
 * array, so only the page itself is copied. SaveUndoAndRecovery pushes a snapshot and then
 * rewrites the file. KeepRecoveryFile writes only when the bytes differ from FileHolds. FileHolds
 * changes only on a successful write, and a failed write sets RecoveryFileError.
 */
#include "page/core/UndoHistory.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ground/core/FileIo.h"
#include "page/core/BrailleCells.h"

namespace dw {

std::string RecoveryFilePath(const std::string& backupFolder) {
    return JoinPath(backupFolder, kRecoveryFileName);
}

std::string RecoveryFilePath(const RecoveryState& recovery) {
    return JoinPath(recovery.BackupFolder, recovery.RecoveryFileName);
}

std::string SetAsideRecoveryFile(const RecoveryState& recovery) {
    const std::string& backupFolder = recovery.BackupFolder;
    // Tries recover-set-aside.vim, then recover-set-aside-2.vim and so on up to -999. It renames
    // to the first name not present, and the rename result decides between that path and an empty
    // string.
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? "recover-set-aside.vim" : "recover-set-aside-" + std::to_string(n) + ".vim";
        const std::string path = JoinPath(backupFolder, name);
        if (PathExists(path)) continue;
        return std::rename(RecoveryFilePath(recovery).c_str(), path.c_str()) == 0 ? path : std::string();
    }
    return {};
}

void ShiftUndo(PageOfDots& page) {
    auto& pages = page.undo.pages;
    // UndoPage6's storage comes to the front and is overwritten with the page.
    std::rotate(pages.rbegin(), pages.rbegin() + 1, pages.rend());
    pages.front().CopyFrom(page.PageDots);
}

void PushUndo(PageOfDots& page) {
    ShiftUndo(page);
    if (page.undo.UndoCount < kUndoSteps) ++page.undo.UndoCount;
}

void RestoreNewestUndo(PageOfDots& page) {
    auto& pages = page.undo.pages;
    // The page takes UndoPage1's content; its old storage goes to the back of
    // the history and becomes the copy of UndoPage5 that UndoPage6 keeps.
    std::swap(page.PageDots, pages.front());
    // With copies A..F, the swap leaves the old page at the front, and rotating left sends it to
    // the back: B C D E F old.
    std::rotate(pages.begin(), pages.begin() + 1, pages.end());
    // The old page's storage is overwritten with F, so UndoPage5 and UndoPage6 then hold the same
    // content.
    pages.back().CopyFrom(pages[kUndoSteps - 2]);
}

void UndoStep(PageOfDots& page) {
    RestoreNewestUndo(page);
    if (page.undo.UndoCount > 0) --page.undo.UndoCount;
}

std::string RecoveryFolderProblem(const RecoveryState& recovery, IfMissing missing) {
    if (recovery.BackupFolder.empty()) return "no backup folder is set";
    return ReplacingWriteProblem(RecoveryFilePath(recovery), missing);
}

namespace {

bool WriteRecoveryBytes(const RecoveryState& recovery, const std::string& bytes, std::string* why) {
    if (recovery.BackupFolder.empty()) {
        if (why) *why = "no backup folder is set";
        return false;
    }
    return WriteFileReplacing(RecoveryFilePath(recovery), bytes, why);
}

// Writes the bytes and notes them as the file's; a failure sets the flag.
bool RecordRecoveryBytes(RecoveryState& recovery, std::string bytes, std::string* why) {
    // FileHolds keeps the older bytes on failure, so the next KeepRecoveryFile sees a difference
    // and tries the write again.
    if (!WriteRecoveryBytes(recovery, bytes, why)) {
        recovery.RecoveryFileError = true;
        return false;
    }
    recovery.FileHolds = std::move(bytes);
    return true;
}

}  // namespace

bool WriteRecoveryFile(const RecoveryState& recovery, const DotGrid& page, bool version106, std::string* why) {
    return WriteRecoveryBytes(recovery, BrailleGraphicFileText(page, version106), why);
}

KeptPage KeepRecoveryFile(const DotGrid& page, RecoveryState& recovery, bool version106, std::string* why) {
    std::string bytes = BrailleGraphicFileText(page, version106);
    // A page that matches what was last written, or what start-up left, causes no write.
    if (bytes == recovery.FileHolds) return KeptPage::AsItWas;
    return RecordRecoveryBytes(recovery, std::move(bytes), why) ? KeptPage::Written : KeptPage::Failed;
}

bool SaveUndoAndRecovery(PageOfDots& page, RecoveryState& recovery, bool version106, std::string* why) {
    PushUndo(page);
    return RecordRecoveryBytes(recovery, BrailleGraphicFileText(page.PageDots, version106), why);
}

}  // namespace dw
