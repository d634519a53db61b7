// What every save command shares: the name a save
// command writes, the existence question before a file is replaced, and the
// print-statement rules that the text files are written with.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ground/core/FileIo.h"
#include "ground/core/FileStatus.h"

namespace dw {

inline constexpr const char* kFileExistsReplace = "File Exists - Replace?";

// The path a save command writes for the name its file dialog returned: the
// file's own name (the part after the last "/") cut before its first ".",
// then the extension (".vim", ".dwr", ".bmp") appended. Folder names keep
// their dots. "" when the dialog returned "" (the command ends there).
std::string SaveFileName(std::string_view chosenName, std::string_view extension);

// True when something is already at the path, so "File Exists - Replace?" is
// asked first. A file that exists but cannot be read counts as existing.
bool SaveTargetExists(const std::string& path);

enum class SaveResult {
    // The dialog returned "": nothing was written.
    Cancelled,
    // The user answered No to "File Exists - Replace?": the file is untouched.
    NotReplaced,
    Written,
    // Writing failed; an older file at the path is left as it was.
    WriteFailed,
};

struct SaveOutcome {
    SaveResult Result = SaveResult::Cancelled;
    // The path that was (or would have been) written; "" when cancelled.
    std::string Path;
    // Why the write failed, in the system's words ("No space left on device").
    std::string Reason;
};

// Called with the target path when a file is there already; true for Yes.
using ReplaceQuestion = std::function<bool(const std::string& path)>;

// The save flow after the file dialog: the name rule, the question when the
// file exists, then the bytes written whole (a file that was longer before
// ends up exactly as long as the new bytes).
SaveOutcome SaveFileFlow(std::string_view chosenName, std::string_view extension, std::string_view bytes,
                         const ReplaceQuestion& askReplace);

// Print-statement text: a number is its sign position (a blank, or "-"), its
// digits and one trailing blank: 639 gives " 639 ", -3 gives "-3 ".
std::string PrintNumber(long long value);

// Print zones are 14 columns wide and start at columns 1, 15, 29 ... of each
// line. An item followed by a comma is followed by blanks up to the next zone:
// this appends them to text, counting columns from its last line end. An
// item that ends exactly at a zone's end needs none.
inline constexpr int kPrintZoneWidth = 14;
void PrintToNextZone(std::string& text);

// The line end of a print statement without a trailing comma or semicolon.
inline constexpr std::string_view kPrintLineEnd = "\r\n";

}  // namespace dw
