/*
 * Reads and writes whole files as raw bytes through POSIX calls. Every read goes through
 * ReadRegularFileUpTo, which checks that the path is a regular file both before and after opening
 * it, then either refuses a file past the byte limit or cuts it there. ReadWholeFile flattens that
 * result to an optional, and ReadFailureReason turns a failure into text. WriteFileReplacing
 * writes a temporary file beside the target and renames it over it. ReplacingWriteProblem uses it
 * to test whether a path can be replaced, by writing back the file's own bytes.
 */
#include "app/core/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dw {

namespace {

// What a read does with a file that holds more than the reader takes.
enum class PastTheLimit { Refuse, Cut };

// Example: a 10-byte file with maxBytes 4 gives TooLarge under Refuse, and under Cut a 4-byte
// buffer, filled and then left at the break at the limit.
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
    // Checked again on the open descriptor, because the name may have been replaced by something
    // else after the stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.Failure = ReadFailure::NotARegularFile;
        return result;
    }
    // Cut skips this check and reads only the first maxBytes.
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
            // Under Refuse, a buffer filled to the limit is followed by a one-byte probe, which
            // tells whether the file grew past the limit after fstat.
            if (bytes.size() >= maxBytes) {
                if (pastTheLimit == PastTheLimit::Cut) break;
                char probe;
                const ssize_t more = ::read(fd, &probe, 1);
                if (more < 0 && errno == EINTR) continue;
                if (more > 0) {
                    ::close(fd);
                    // The probe found more data: TooLarge with error 0 and no bytes.
                    return FileBytes{ReadFailure::TooLarge, 0, {}};
                }
                break;
            }
            // A file that fstat reports as 0 bytes but that holds data starts with an empty
            // buffer. That buffer grows to 65536 bytes, then doubles, never past maxBytes.
            bytes.resize(std::min(maxBytes, std::max<size_t>(bytes.size() * 2, 65536)));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        // End of file: a file that shrank after fstat is trimmed to the bytes actually read by the
        // resize below.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            // A failed read is reported as CannotOpen, with its errno.
            return FileBytes{ReadFailure::CannotOpen, error, {}};
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return result;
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

// Empty text for no failure. Example: "/a/b" that is neither a folder nor a regular file gives "b
// is not a regular file"; with no slash, rfind's npos plus 1 is 0 and the whole path is used.
std::string ReadFailureReason(const std::string& path, const FileBytes& read) {
    switch (read.Failure) {
        case ReadFailure::None:
            break;
        case ReadFailure::CannotOpen:
            return std::strerror(read.Error);
        case ReadFailure::NotARegularFile: {
            struct stat st {};
            // lstat does not follow a link, so only a real folder gives the EISDIR text.
            if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
            return path.substr(path.rfind('/') + 1) + " is not a regular file";
        }
        case ReadFailure::TooLarge:
            return std::strerror(EFBIG);
    }
    return {};
}

// stat follows links, so a link to a regular file counts.
bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Example: "/d/f" gives the temporary "/d/.f.XXXXXX"; a bare "f" gives "./.f.XXXXXX". On any
// failure the temporary is removed, the old file is untouched and why, when given, gets the error
// text.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* why) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = JoinPath(folder, "." + base + ".XXXXXX");
    auto failed = [why](int error) {
        if (why) *why = std::strerror(error);
        return false;
    };
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failed(errno);
    // A new file gets the permissions an ordinary create would give it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat old {};
    // An existing file keeps its permission bits; a new one with umask 022 gets 0666 & ~022 =
    // 0644.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask);
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    // The rename happens only after every byte is written and the close succeeded.
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) return true;
    ::unlink(temp.c_str());
    return failed(error);
}

// Returns "" when the path can be replaced, or else the reason. An existing file is read and
// written back unchanged; a missing one is created empty, then removed again when missing is
// IfMissing::Remove.
std::string ReplacingWriteProblem(const std::string& path, IfMissing missing) {
    struct stat st {};
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    // Any lstat failure other than "no such file" is reported at once.
    if (!existed && errno != ENOENT) return std::strerror(errno);
    std::string bytes;
    if (existed) {
        FileBytes old = ReadRegularFile(path, kDefaultReadLimit);
        if (!old.Ok()) return ReadFailureReason(path, old);
        bytes = std::move(old.Bytes);
    }
    std::string why;
    if (!WriteFileReplacing(path, bytes, &why)) return why;
    if (!existed && missing == IfMissing::Remove) ::unlink(path.c_str());
    return {};
}

// stat follows links, so a dangling link counts as missing.
bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Example: "a/b/c" tries mkdir on "a", "a/b" and "a/b/c", each with mode 0700. Starting at
// position 1 skips the empty prefix of an absolute path.
bool MakeFolders(const std::string& path, std::string* why) {
    auto failed = [why](int error) {
        if (why) *why = std::strerror(error);
        return false;
    };
    if (path.empty()) return failed(ENOENT);
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            const std::string part = path.substr(0, pos);
            // EEXIST is passed over here, so the stat below confirms that a folder, not a file, is
            // at the path.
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
    // An empty folder gives the name alone; "d" or "d/" with "f" both give "d/f".
    if (path.empty()) return std::string(name);
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace dw
