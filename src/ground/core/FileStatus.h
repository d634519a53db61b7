// The outcome of reading or writing one file, in words for the user, and the
// whole-file read that every file format shares.
#pragma once

#include <string>

#include "ground/core/FileIo.h"

namespace dw {

enum class FileError {
    None,
    // The file could not be opened or read.
    CannotRead,
    // The file could not be written (no room, no rights, no such folder).
    CannotWrite,
    // The bytes are not what the format holds.
    BadContent,
    // The content is larger than a page, a dot clipboard or a picture can be.
    TooLarge,
};

// The outcome of reading or writing one file. Reason says why it failed, in
// words for the user.
struct FileStatus {
    FileError Error = FileError::None;
    std::string Path;
    std::string Reason;

    bool Ok() const { return Error == FileError::None; }
    // "The file <path> could not be read: <reason>" (or "written"); "" when Ok.
    std::string Message() const;
};

FileStatus FileFailure(FileError error, std::string reason, std::string path = {});

// The status of a file that gave no bytes (ReadRegularFile), for a format
// whose files hold at most maxBytes.
FileStatus ReadFailureStatus(ReadFailure failure, size_t maxBytes);

// Reads the file at path whole, if it is a regular file of at most maxBytes
// (the most its format can hold), and hands its bytes to parse, which returns
// a result with a Status; any other file gives CannotRead or TooLarge. Either
// way the status names the file.
template <typename Result, typename Parse>
Result ReadFileWith(const std::string& path, size_t maxBytes, Parse parse) {
    FileBytes bytes = ReadRegularFile(path, maxBytes);
    Result read;
    if (!bytes.Ok()) {
        read.Status = ReadFailureStatus(bytes.Failure, maxBytes);
    } else {
        read = parse(bytes.Bytes);
    }
    read.Status.Path = path;
    return read;
}

}  // namespace dw
