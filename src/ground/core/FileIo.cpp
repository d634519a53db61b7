#include "ground/core/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dw {

namespace {

// What a read does with a file that holds more than the reader takes.
enum class PastTheLimit { Refuse, Cut };

FileBytes ReadRegularFileUpTo(const std::string& path, size_t maxBytes, PastTheLimit pastTheLimit) {
    FileBytes result;
    // Looked at before it is opened: opening a FIFO waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        result.Failure = ReadFailure::CannotOpen;
        result.Error = errno;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.Failure = ReadFailure::NotARegularFile;
        return result;
    }
    // O_NONBLOCK in case something else took the name meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.Failure = ReadFailure::CannotOpen;
        result.Error = errno;
        return result;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.Failure = ReadFailure::NotARegularFile;
        return result;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes && pastTheLimit == PastTheLimit::Refuse) {
        ::close(fd);
        result.Failure = ReadFailure::TooLarge;
        return result;
    }
    // Read straight into a buffer of the file's size; one that grows while
    // it is read is stopped at the limit.
    std::string& bytes = result.Bytes;
    bytes.resize(static_cast<size_t>(std::min<unsigned long long>(st.st_size, maxBytes)));
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() >= maxBytes) {
                if (pastTheLimit == PastTheLimit::Cut) break;
                char probe;
                const ssize_t more = ::read(fd, &probe, 1);
                if (more < 0 && errno == EINTR) continue;
                if (more > 0) {
                    ::close(fd);
                    return FileBytes{ReadFailure::TooLarge, 0, {}};
                }
                break;
            }
            bytes.resize(std::min(maxBytes, std::max<size_t>(bytes.size() * 2, 65536)));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return FileBytes{ReadFailure::CannotOpen, error, {}};
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return result;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Why something that is not a regular file cannot be read or written as one.
std::string NotAFileReason(const std::string& path, const struct stat& st) {
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : NameOf(path) + " is not a regular file";
}

}  // namespace

FileBytes ReadRegularFile(const std::string& path, size_t maxBytes) {
    return ReadRegularFileUpTo(path, maxBytes, PastTheLimit::Refuse);
}

FileBytes ReadFileStart(const std::string& path, size_t maxBytes) {
    return ReadRegularFileUpTo(path, maxBytes, PastTheLimit::Cut);
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileBytes read = ReadRegularFile(path, maxBytes);
    if (!read.Ok()) return std::nullopt;
    return std::move(read.Bytes);
}

std::string ReadFailureReason(const std::string& path, const FileBytes& read) {
    switch (read.Failure) {
        case ReadFailure::None:
            break;
        case ReadFailure::CannotOpen:
            return std::strerror(read.Error);
        case ReadFailure::NotARegularFile: {
            struct stat st {};
            ::lstat(path.c_str(), &st);
            return NotAFileReason(path, st);
        }
        case ReadFailure::TooLarge:
            return std::strerror(EFBIG);
    }
    return {};
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// The longest chain of links followed, as the system's own path lookup.
constexpr int kMostLinks = 40;

// How often a save tries again to take the temporary's name, and how long it
// waits for another program's save of the same file to end.
constexpr int kMostTries = 8;
constexpr int kWaitSteps = 500;
constexpr std::chrono::milliseconds kWaitStep{10};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write to the path lands in: the path itself, or for a symbolic
// link the end of its chain, which need not exist yet. 0, or the error.
int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        if (links == kMostLinks) return ELOOP;
        std::string to(std::max<size_t>(static_cast<size_t>(st.st_size) + 1, 256), '\0');
        for (;;) {
            const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
            if (n < 0) return errno;
            if (static_cast<size_t>(n) < to.size()) {
                to.resize(static_cast<size_t>(n));
                break;
            }
            to.resize(to.size() * 2);
        }
        target = to.front() == '/' ? to : JoinPath(FolderOf(target), to);
    }
}

// The temporary's name for the file `name`: hidden, short enough to stand
// beside a name of the longest length, and the same at every save of that
// file, so the next save finds what a killed one left.
std::string TemporaryName(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[32];
    std::snprintf(text, sizeof text, ".dw-save-%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Takes the lock that tells a save at work from one that was killed: it is
// the open file's, so it goes with the process. False only when another
// process holds it; a file system without locks gives every save its way.
bool LockForSave(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

// Makes way for a new temporary named `temp`: a file that a killed save left
// there is removed; one that a save at work holds is waited for, up to a limit
// (EWOULDBLOCK). 0, or the error.
int ClearLeftover(const std::string& temp) {
    for (int step = 0;; ++step) {
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT ? 0 : errno;
        int error = 0;
        if (LockForSave(fd)) {
            // Removed only when the name still holds the file that was
            // locked: the save that held it may have renamed it meanwhile.
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::lstat(temp.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino && ::unlink(temp.c_str()) != 0 && errno != ENOENT) {
                error = errno;
            }
        } else if (step == kWaitSteps) {
            error = EWOULDBLOCK;
        } else {
            std::this_thread::sleep_for(kWaitStep);
        }
        ::close(fd);
        if (error != 0) return error;
    }
}

// The file being written, and a second descriptor of the same open file
// that keeps its lock from the close of the first until the rename is done.
struct Temporary {
    int fd = -1;
    int hold = -1;
    // Its name in the folder; "" while it has none.
    std::string name;
};

// A name of this save's own beside the temporary's.
std::string OwnName(const std::string& temp) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char text[16];
    std::snprintf(text, sizeof text, ".%08llx", static_cast<unsigned long long>(random() & 0xffffffffu));
    return temp + text;
}

// Gives the temporary a name through `take`, which makes or links the file
// at the name it is given (0, or the error): the temporary's own name,
// cleared of what a killed save left, or where a file that this user may not
// remove holds it (another user's, in a shared folder), a name of this save's
// own beside it.
int TakeName(const std::string& temp, const std::function<int(const std::string&)>& take, std::string& taken) {
    std::string name = temp;
    for (int tries = 0; tries < kMostTries; ++tries) {
        if (name == temp) {
            const int error = ClearLeftover(temp);
            if (error == EACCES || error == EPERM) {
                name = OwnName(temp);
            } else if (error != 0) {
                return error;
            }
        }
        const int error = take(name);
        if (error == 0) {
            taken = name;
            return 0;
        }
        if (error != EEXIST) return error;
        if (name != temp) name = OwnName(temp);
    }
    return EEXIST;
}

// A hidden named file, made anew and locked.
int OpenNamedTemporary(const std::string& temp, mode_t mode, Temporary& t) {
    return TakeName(
        temp,
        [&](const std::string& name) {
            const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd < 0) return errno;
            // Another save may have taken it for a leftover in the moment
            // before the lock, and removed it: then it is made again.
            struct stat st {};
            if (!LockForSave(fd) || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
                ::close(fd);
                return EEXIST;
            }
            t.fd = fd;
            return 0;
        },
        t.name);
}

// Where the file system allows it, a file without a name in the folder, so
// that a kill while it is written leaves nothing; otherwise a named one.
int OpenTemporary(const std::string& folder, const std::string& temp, mode_t mode, bool unnamed, Temporary& t) {
    // The unnamed file gets its name through its entry in /proc.
    static const bool procFds = ::access("/proc/self/fd", F_OK) == 0;
    if (unnamed && procFds) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (fd >= 0) {
            LockForSave(fd);
            t.fd = fd;
            return 0;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
    return OpenNamedTemporary(temp, mode, t);
}

// Gives the unnamed file a name, for the rename.
int NameTemporary(Temporary& t, const std::string& temp) {
    const std::string entry = "/proc/self/fd/" + std::to_string(t.hold);
    return TakeName(
        temp,
        [&](const std::string& name) {
            return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        },
        t.name);
}

// The reason of a failed save in the system's words.
std::string Reason(int error) {
    return error == EWOULDBLOCK ? "another program is saving this file" : std::strerror(error);
}

int WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* why,
                        const ReplacingWriteCalls& calls) {
    auto failed = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::string target;
    if (const int error = FollowLinks(path, target)) return failed(Reason(error));
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // A device or a FIFO at the end of a link is not replaced by a file (a
    // FIFO of the file's own name is, as a stale one is in the backup folder).
    if (replacing && !S_ISREG(old.st_mode) && target != path) return failed(NotAFileReason(target, old));
    const std::string folder = FolderOf(target);
    const std::string temp = JoinPath(folder, TemporaryName(NameOf(target)));
    // A new file gets the permissions an ordinary create gives it; the
    // replacement of an old one stays the owner's until it has the old mode.
    Temporary t;
    int error = OpenTemporary(folder, temp, replacing ? 0600 : 0666, calls.UnnamedTemporary, t);
    if (error != 0) return failed(Reason(error));
    t.hold = ::fcntl(t.fd, F_DUPFD_CLOEXEC, 0);
    if (t.hold < 0) error = errno;
    if (error == 0) error = WriteAll(t.fd, bytes);
    if (error == 0 && replacing && ::fchmod(t.fd, old.st_mode & 07777) != 0) error = errno;
    if (error == 0 && (calls.Fsync ? calls.Fsync(t.fd) : ::fsync(t.fd)) != 0) error = errno;
    // A network folder may tell of a failed write only when the file closes.
    if ((calls.Close ? calls.Close(t.fd) : ::close(t.fd)) != 0 && error == 0) error = errno;
    if (error == 0 && t.name.empty()) error = NameTemporary(t, temp);
    if (error == 0 && ::rename(t.name.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0 && !t.name.empty()) ::unlink(t.name.c_str());
    if (t.hold >= 0) ::close(t.hold);
    if (error != 0) return failed(Reason(error));
    // The new name in the folder, on the disk as well. The file is in place
    // whatever this gives: a save that is there is not told as failed.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        calls.Fsync ? calls.Fsync(dir) : ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string ReplacingWriteProblem(const std::string& path, IfMissing missing) {
    // A link is checked at the file it leads to, the one a write replaces.
    std::string target;
    if (const int error = FollowLinks(path, target)) return Reason(error);
    struct stat st {};
    const bool existed = ::lstat(target.c_str(), &st) == 0;
    if (!existed && errno != ENOENT) return std::strerror(errno);
    std::string bytes;
    if (existed) {
        FileBytes old = ReadRegularFile(target, kDefaultReadLimit);
        if (!old.Ok()) return ReadFailureReason(target, old);
        bytes = std::move(old.Bytes);
    }
    std::string why;
    if (!WriteFileReplacing(target, bytes, &why)) return why;
    if (!existed && missing == IfMissing::Remove) ::unlink(target.c_str());
    return {};
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool MakeFolders(const std::string& path, std::string* why) {
    auto failed = [why](int error) {
        if (why) *why = std::strerror(error);
        return false;
    };
    if (path.empty()) return failed(ENOENT);
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            const std::string part = path.substr(0, pos);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return failed(errno);
        }
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failed(errno);
    if (!S_ISDIR(st.st_mode)) return failed(ENOTDIR);
    return true;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty()) return std::string(name);
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace dw
