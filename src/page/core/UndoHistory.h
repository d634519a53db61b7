// Undo snapshots and the recovery file. The recovery file of a run (recover.vim
// for the first copy of the program running on a backup folder, RecoverySlots.h)
// holds the page as it was just before the latest recorded edit began, and,
// once an edit has ended, the page as it then stands.
#pragma once

#include <string>

#include "ground/core/FileIo.h"
#include "page/core/PageOfDots.h"

namespace dw {

inline constexpr const char* kRecoveryFileName = "recover.vim";

struct RecoveryState {
    // The folder of the recovery file (setting DOTWRIGHTPATH).
    std::string BackupFolder;
    // Set when writing the recovery file failed; reported at exit.
    bool RecoveryFileError = false;
    // This run's recovery file in the folder: recover.vim, or the file of
    // the slot the run holds while other copies run on the folder.
    std::string RecoveryFileName = kRecoveryFileName;
    // The bytes the recovery file holds as far as this run knows: the last
    // ones written, or the page's as start-up left it (restored, or blank
    // with no file, which is nothing to keep). Empty when they are unknown.
    std::string FileHolds = {};
};

// The folder joined with recover.vim, the first copy's recovery file.
std::string RecoveryFilePath(const std::string& backupFolder);
// The run's own recovery file.
std::string RecoveryFilePath(const RecoveryState& recovery);

// Renames the run's recovery file that start-up could not restore to a name
// of its own in the same folder ("recover-set-aside.vim", then "-2", "-3"
// ...), so that it is neither restored again at every start nor overwritten
// by the next edit. The new path; "" when it could not be renamed.
std::string SetAsideRecoveryFile(const RecoveryState& recovery);

// Shifts the history one step (the oldest copy falls out) and puts a copy of
// the page in front; UndoCount stays as it is. The copies move by swapping
// their storage; only the page itself is copied.
void ShiftUndo(PageOfDots& page);

// ShiftUndo, then the step is counted, up to six.
void PushUndo(PageOfDots& page);

// The page becomes a copy of UndoPage1 and the copies move one step forward
// (UndoPage6 keeps its content); UndoCount stays as it is. PageMaxX, PageMaxY
// and the canvas size are left alone.
void RestoreNewestUndo(PageOfDots& page);

// One undo step: RestoreNewestUndo, then the count goes down, not below 0.
void UndoStep(PageOfDots& page);

// Why the run's recovery file cannot be written in its folder, "" when it
// can: the road every write of it takes is tried (ReplacingWriteProblem), so
// an existing recovery file keeps its content, and one made for the check is
// kept or removed as `missing` says.
std::string RecoveryFolderProblem(const RecoveryState& recovery, IfMissing missing);

// Writes the braille-graphic recovery file of the grid as the run's recovery
// file. False on failure, with the reason in `why`; an older recovery file is
// then left as it was.
bool WriteRecoveryFile(const RecoveryState& recovery, const DotGrid& page, bool version106,
                       std::string* why = nullptr);

// What KeepRecoveryFile did.
enum class KeptPage { AsItWas, Written, Failed };

// The end of an edit: the page as it stands goes into the recovery file,
// unless the file holds it already (FileHolds). A failed write sets
// RecoveryFileError, with the reason in `why`.
KeptPage KeepRecoveryFile(const DotGrid& page, RecoveryState& recovery, bool version106, std::string* why = nullptr);

// The snapshot every edit takes before it changes the page: PushUndo, then
// the recovery file rewritten with the page. A failed write sets
// RecoveryFileError and returns false, with the reason in `why`; the
// snapshot stands.
bool SaveUndoAndRecovery(PageOfDots& page, RecoveryState& recovery, bool version106, std::string* why = nullptr);

}  // namespace dw
