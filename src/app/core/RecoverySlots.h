// The recovery files of the copies of the program that share one backup
// folder. Each running copy holds a slot of the folder for its whole run: an
// exclusive lock (flock) on the slot's lock file, which the system lets go
// when the copy ends, however it ends. Slot 1 is recover.vim, slot n
// "recover-n.vim"; a lock file is named after its recovery file with
// ".lock" added. A recovery file whose lock no copy holds belongs to a run
// that did not shut down, and is the next starting copy's to restore; no copy
// reads, writes or removes the recovery file of a slot another copy holds.
#pragma once

#include <string>

namespace dw {

// The most slots a backup folder has: copies past that many run without a
// lock, on the last slot.
inline constexpr int kMostRecoverySlots = 999;

// The recovery file of a slot: "recover.vim", "recover-2.vim", ...
std::string RecoveryFileName(int slot);
// Its lock file: "recover.vim.lock", "recover-2.vim.lock", ...
std::string RecoveryLockName(int slot);

class RecoverySlot {
public:
    // Which slot Claim takes.
    enum class Want {
        // The lowest slot no running copy holds, whether or not a recovery
        // file is there: at start-up, a file there is this run's to restore.
        Any,
        // The lowest slot no running copy holds and no recovery file is in:
        // for a folder chosen during the run, whose recovery files are for
        // the copies that start there later.
        Empty,
    };

    // Slot 1 without a lock.
    RecoverySlot() = default;
    // Takes a slot of the folder and holds its lock. Where no lock file can
    // be made or locked (a missing or read-only folder: no recovery file can
    // be written there either) the slot is the lowest one no copy holds, or
    // slot 1, without a lock.
    static RecoverySlot Claim(const std::string& folder, Want want);

    RecoverySlot(RecoverySlot&& other) noexcept;
    RecoverySlot& operator=(RecoverySlot&& other) noexcept;
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;
    // Lets the lock go and leaves the lock file, as a copy that is killed
    // does: the slot's recovery file is then a starting copy's to restore.
    ~RecoverySlot();

    int Number() const { return number_; }
    bool Locked() const { return fd_ >= 0; }
    std::string FileName() const { return RecoveryFileName(number_); }

    // The run is over and leaves the slot: its lock file is removed (while
    // still locked) and the lock let go.
    void Leave();

private:
    RecoverySlot(std::string folder, int number, int fd);

    std::string folder_;
    int number_ = 1;
    int fd_ = -1;
};

// At start-up, when the slot holds no recovery file: the recovery file of
// the lowest other slot of the folder whose copy no longer runs becomes the
// slot's own (renamed, under that slot's lock, which is then removed), to be
// restored. True when one was taken. Further such files stay where they are,
// one for each copy that starts later.
bool TakeOverOrphanedRecoveryFile(const std::string& folder, const RecoverySlot& slot);

}  // namespace dw
