/*
 * Words for the user about one file's outcome: Message builds the sentence from a FileStatus, and
 * ReadFailureStatus turns a ReadFailure into a status whose reason explains it, leaving Path for
 * the caller.
 */
#include "ground/core/FileStatus.h"

namespace dw {

std::string FileStatus::Message() const {
    if (Ok()) return {};
    const char* verb = Error == FileError::CannotWrite ? "written" : "read";
    // With Path "a.txt" and Reason "no room" this reads: The file "a.txt" could not be read: no
    // room; an empty Path reads as "chosen".
    std::string text = "The file " + (Path.empty() ? std::string("chosen") : "\"" + Path + "\"") +
                       " could not be " + verb;
    if (!Reason.empty()) text += ": " + Reason;
    return text;
}

FileStatus FileFailure(FileError error, std::string reason, std::string path) {
    return FileStatus{error, std::move(path), std::move(reason)};
}

FileStatus ReadFailureStatus(ReadFailure failure, size_t maxBytes) {
    switch (failure) {
        case ReadFailure::NotARegularFile:
            return FileFailure(FileError::CannotRead, "it is not a file but a folder, a device or a pipe");
        case ReadFailure::TooLarge:
            return FileFailure(FileError::TooLarge, "it is larger than the " + std::to_string(maxBytes) +
                                                        " bytes that a file of this kind can hold");
        case ReadFailure::None:
        case ReadFailure::CannotOpen:
            break;
    }
    return FileFailure(FileError::CannotRead, "it does not exist or cannot be opened");
}

}  // namespace dw
