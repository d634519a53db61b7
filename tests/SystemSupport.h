// Helpers for tests that meet the system's own folders and its users: a guard
// that ends the test run when something holds the thread under test for good,
// files reached as another user, and a wait on the window's events.
#pragma once

#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <functional>
#include <mutex>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "ground/core/FileIo.h"

namespace dw::test {

// Ends the whole test program, failing, when it is not destroyed within the
// limit: a thread held for good (a read that never returns) cannot fail its
// own test. The limit guards against a hang only; it is far above what the
// work takes.
class HangGuard {
public:
    HangGuard(std::chrono::seconds limit, std::string what) : what_(std::move(what)) {
        watch_ = std::thread([this, limit] {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, limit, [this] { return ended_; })) {
                std::fprintf(stderr, "%s: still held after %lld s\n", what_.c_str(),
                             static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        });
    }
    ~HangGuard() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        done_.notify_all();
        watch_.join();
    }

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool ended_ = false;
    std::thread watch_;
};

// Runs the window's events until the condition holds; false when it still
// does not after the limit, which guards against a hang only.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

// User and group numbers no account of the machine has, and nobody's.
inline constexpr uid_t kNobody = 65534;
inline constexpr uid_t kOtherUser = 54321;

// While it lives, the calling thread reaches files as the user (and the
// group of the same number), with no privilege: when the tests run as root,
// through the thread's own file-system identity, which leaves the program's
// other threads as they are. A test that runs as another user already is
// that user.
class FilesAsUser {
public:
    explicit FilesAsUser(uid_t user) : active_(::geteuid() == 0) {
        if (!active_) return;
        ::setfsgid(user);
        ::setfsuid(user);
    }
    ~FilesAsUser() {
        if (!active_) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }

private:
    bool active_;
};

inline mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A file as FolderContent gives it: "uid mode bytes", the mode in decimal.
inline std::string FileEntry(uid_t owner, mode_t mode, const std::string& bytes) {
    return std::to_string(owner) + " " + std::to_string(mode & 07777) + " " + bytes;
}

// What a folder holds, name by name: a file's owner, permissions and bytes
// (FileEntry); a folder or a FIFO as such.
inline std::map<std::string, std::string> FolderContent(const std::string& folder) {
    std::map<std::string, std::string> content;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return content;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = JoinPath(folder, name);
        struct stat st {};
        ::lstat(path.c_str(), &st);
        std::string& what = content[name];
        if (S_ISDIR(st.st_mode)) {
            what = "folder";
        } else if (S_ISFIFO(st.st_mode)) {
            what = "FIFO";
        } else {
            what = FileEntry(st.st_uid, st.st_mode, ReadWholeFile(path).value_or("(unreadable)"));
        }
    }
    ::closedir(dir);
    return content;
}

}  // namespace dw::test
