// Whole-file reads and writes on raw bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// Why a file gave no bytes.
enum class ReadFailure {
    None,
    // It does not exist, or it cannot be opened or read.
    CannotOpen,
    // It is a folder, a FIFO, a device or a socket.
    NotARegularFile,
    // It holds more than the reader takes.
    TooLarge,
};

struct FileBytes {
    ReadFailure Failure = ReadFailure::None;
    // The system's error number of a CannotOpen.
    int Error = 0;
    std::string Bytes;

    bool Ok() const { return Failure == ReadFailure::None; }
};

// The bytes of a regular file of at most maxBytes. Anything else is never
// read: a FIFO or a device is not even opened (so a FIFO without a writer
// cannot hang the caller), and a file that grows past maxBytes is refused
// after maxBytes + 1 bytes, so no reader takes more memory than its format
// allows.
FileBytes ReadRegularFile(const std::string& path, size_t maxBytes);

// The first bytes of a regular file of any size, at most maxBytes of them
// (all of a shorter file): for a reader that looks only at the start of its
// file. Anything but a regular file is refused as by ReadRegularFile.
FileBytes ReadFileStart(const std::string& path, size_t maxBytes);

// The largest file that a reader without a format limit of its own takes.
inline constexpr size_t kDefaultReadLimit = size_t{64} << 20;

// The bytes of a regular file of at most maxBytes; nothing otherwise.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = kDefaultReadLimit);

// Why a read of the file gave no bytes, in the system's words ("Permission
// denied", "Is a directory", "File too large"); "" when it gave them.
std::string ReadFailureReason(const std::string& path, const FileBytes& read);

// True when the path names a regular file (or a link to one).
bool IsRegularFile(const std::string& path);

// The calls of a replacing write after which a disk can still report that
// the bytes did not get there (a full quota, a network folder), and the road
// it takes. The program uses the system's own; a check puts its own in to see
// each such failure handled.
struct ReplacingWriteCalls {
    // True: the new file is written without a name (O_TMPFILE) where the file
    // system allows it, and named only for the rename. False: the road of a
    // file system that does not, a hidden named file from the start.
    bool UnnamedTemporary = true;
    // fsync() and close() when empty.
    std::function<int(int fd)> Fsync;
    std::function<int(int fd)> Close;
};

// Writes the file whole through a temporary file in the same folder that is
// renamed over the old one, so a reader (or a crash) never sees it half
// written. The file is synced before the rename and its folder after it. A
// symbolic link is followed to the file at the end of its chain, which is
// written (made when missing) while the link stays. The temporary has a short
// hidden name of its own, the same at every save of one file, so any name the
// folder takes can be saved, and the next save of a file takes over what a
// save killed halfway left. Returns false, leaving any old file as it was, on
// failure; `why` then says what went wrong, in the system's words ("No space
// left on device").
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* why = nullptr,
                        const ReplacingWriteCalls& calls = {});

// What a check does with the file it had to make because there was none.
enum class IfMissing { Keep, Remove };

// Why WriteFileReplacing could not write the file, in the system's words; ""
// when it can. Found by taking that road: the file (at the end of a link) is
// written anew with its own bytes, so an existing file keeps its content and
// mode; a missing one is made empty, and with IfMissing::Remove removed
// again. Nothing else is left in the folder. An existing file that cannot be
// read, or is too large to be kept in memory, is left alone and refused: a
// check never loses a file.
std::string ReplacingWriteProblem(const std::string& path, IfMissing missing);

// True when something (a file, a folder) exists at the path.
bool PathExists(const std::string& path);

// Creates the folder and the folders above it that are missing, each one
// private to the user (0700: the program's own folders hold the user's work
// and choices); folders that exist keep their permissions. True when it
// exists afterwards; otherwise `why` says why, in the system's words.
bool MakeFolders(const std::string& path, std::string* why = nullptr);

// Joins a folder and a file name with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace dw
