#include "app/core/RecoverySlots.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "ground/core/FileIo.h"
#include "page/core/UndoHistory.h"

namespace dw {

namespace {

constexpr int kHeldElsewhere = -1;
constexpr int kCannotLock = -2;

// The lock of the file at `path`, made when missing: its descriptor, or
// kHeldElsewhere while another copy holds it (or a lock file is there that
// this user may not open: another user's copy's), or kCannotLock where no
// lock can be had (no such folder, a read-only one). A lock file that its
// copy removed between our open and our lock is not the slot's any more; the
// file now at that name is tried instead.
int LockFile(const std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) {
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0 && errno == EACCES) return kHeldElsewhere;
        }
        if (fd < 0) return kCannotLock;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? kHeldElsewhere : kCannotLock;
        }
        struct stat locked {}, named {};
        if (::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino) {
            return fd;
        }
        ::close(fd);
    }
    return kCannotLock;
}

// Removes a lock file while its lock is held, then lets the lock go.
void RemoveLock(const std::string& path, int fd) {
    ::unlink(path.c_str());
    ::close(fd);
}

// The slot whose recovery file has this name, 0 for any other name.
int SlotOfFileName(const std::string& name) {
    if (name == kRecoveryFileName) return 1;
    constexpr std::string_view prefix = "recover-", suffix = ".vim";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    int slot = 0;
    const auto [end, error] = std::from_chars(first, last, slot);
    if (error != std::errc() || end != last || *first == '0' || slot < 2 || slot > kMostRecoverySlots) return 0;
    return slot;
}

}  // namespace

std::string RecoveryFileName(int slot) {
    return slot <= 1 ? std::string(kRecoveryFileName) : "recover-" + std::to_string(slot) + ".vim";
}

std::string RecoveryLockName(int slot) { return RecoveryFileName(slot) + ".lock"; }

RecoverySlot::RecoverySlot(std::string folder, int number, int fd)
    : folder_(std::move(folder)), number_(number), fd_(fd) {}

RecoverySlot RecoverySlot::Claim(const std::string& folder, Want want) {
    for (int slot = 1; slot <= kMostRecoverySlots; ++slot) {
        const std::string lock = JoinPath(folder, RecoveryLockName(slot));
        const int fd = LockFile(lock);
        if (fd == kHeldElsewhere) continue;
        const bool holdsFile = want == Want::Empty && PathExists(JoinPath(folder, RecoveryFileName(slot)));
        // No lock here: the slot is free as far as anyone can tell.
        if (fd == kCannotLock) {
            if (holdsFile) continue;
            return RecoverySlot(folder, slot, -1);
        }
        if (holdsFile) {
            // Another run's recovery file; it needs no lock file while it
            // waits for the copy that restores it.
            RemoveLock(lock, fd);
            continue;
        }
        return RecoverySlot(folder, slot, fd);
    }
    return RecoverySlot(folder, kMostRecoverySlots, -1);
}

RecoverySlot::RecoverySlot(RecoverySlot&& other) noexcept
    : folder_(std::move(other.folder_)), number_(other.number_), fd_(std::exchange(other.fd_, -1)) {}

RecoverySlot& RecoverySlot::operator=(RecoverySlot&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        folder_ = std::move(other.folder_);
        number_ = other.number_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

RecoverySlot::~RecoverySlot() {
    if (fd_ >= 0) ::close(fd_);
}

void RecoverySlot::Leave() {
    if (fd_ < 0) return;
    RemoveLock(JoinPath(folder_, RecoveryLockName(number_)), std::exchange(fd_, -1));
}

bool TakeOverOrphanedRecoveryFile(const std::string& folder, const RecoverySlot& slot) {
    // Without a lock of its own a copy cannot tell whose the files are.
    if (!slot.Locked()) return false;
    const std::string own = JoinPath(folder, slot.FileName());
    if (PathExists(own)) return false;
    std::vector<int> others;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const int other = SlotOfFileName(entry.path().filename().string());
        if (other != 0 && other != slot.Number()) others.push_back(other);
    }
    std::sort(others.begin(), others.end());
    for (const int other : others) {
        const std::string lock = JoinPath(folder, RecoveryLockName(other));
        const int fd = LockFile(lock);
        if (fd < 0) continue;
        // Another copy starting now may have taken it first.
        const bool taken = std::rename(JoinPath(folder, RecoveryFileName(other)).c_str(), own.c_str()) == 0;
        RemoveLock(lock, fd);
        if (taken) return true;
    }
    return false;
}

}  // namespace dw
