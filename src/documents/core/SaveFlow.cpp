#include "documents/core/SaveFlow.h"

#include "app/core/FileIo.h"
#include "app/core/Numbers.h"

namespace dw {

std::string FileStatus::Message() const {
    if (Ok()) return {};
    const char* verb = Error == FileError::CannotWrite ? "written" : "read";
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

std::string SaveFileName(std::string_view chosenName, std::string_view extension) {
    if (chosenName.empty()) return {};
    const size_t slash = chosenName.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = chosenName.find('.', nameStart);
    std::string path(chosenName.substr(0, dot));
    path += extension;
    return path;
}

bool SaveTargetExists(const std::string& path) { return PathExists(path); }

SaveOutcome SaveFileFlow(std::string_view chosenName, std::string_view extension, std::string_view bytes,
                         const ReplaceQuestion& askReplace) {
    SaveOutcome outcome;
    outcome.Path = SaveFileName(chosenName, extension);
    if (outcome.Path.empty()) return outcome;
    if (SaveTargetExists(outcome.Path) && !(askReplace && askReplace(outcome.Path))) {
        outcome.Result = SaveResult::NotReplaced;
        return outcome;
    }
    outcome.Result =
        WriteFileReplacing(outcome.Path, bytes, &outcome.Reason) ? SaveResult::Written : SaveResult::WriteFailed;
    return outcome;
}

std::string PrintNumber(long long value) { return SignedText(value) + ' '; }

void PrintToNextZone(std::string& text) {
    const size_t lineEnd = text.find_last_of("\r\n");
    const size_t column = lineEnd == std::string::npos ? text.size() : text.size() - lineEnd - 1;
    const size_t used = column % kPrintZoneWidth;
    if (used != 0) text.append(kPrintZoneWidth - used, ' ');
}

}  // namespace dw
