/*
 * The save path that every save command shares. SaveFileName builds the target path, and
 * SaveFileFlow asks before an existing file is replaced, then writes the bytes. The two print
 * helpers format numbers and pad text to 14-column zones.
 */
#include "documents/core/SaveFlow.h"

#include "ground/core/FileIo.h"
#include "ground/core/Numbers.h"

namespace dw {

std::string SaveFileName(std::string_view chosenName, std::string_view extension) {
    if (chosenName.empty()) return {};
    const size_t slash = chosenName.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // The dot is searched for only within the file's own name, so "a.b/report.txt" with ".vim"
    // gives "a.b/report.vim". A name with no dot is kept whole, because substr with npos takes
    // everything.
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
    // With no question callback, an existing file is never replaced.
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
    // For "ab\r\nHELLO", lineEnd is 3 and column is 9-3-1 = 5, so used is 5 and 9 blanks are
    // appended, which ends the text at the end of the first zone.
    const size_t column = lineEnd == std::string::npos ? text.size() : text.size() - lineEnd - 1;
    const size_t used = column % kPrintZoneWidth;
    if (used != 0) text.append(kPrintZoneWidth - used, ' ');
}

}  // namespace dw
