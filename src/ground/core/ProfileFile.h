// Profile (INI) files on raw bytes: "[section]" lines open sections, "key=value"
// lines set keys. Section and key names match without regard to case, the
// value is the rest of its line with the blanks around it removed, and
// without the quotation marks around it, if any. Lines end in CR LF, LF or a
// lone CR. A write replaces the value of a key in place, or appends the key to
// its section (and the section to the file) when it is not there yet, and
// keeps every other line as it was. A value is written so that it reads back
// exactly (between quotation marks when it begins or ends with a blank); a
// value holding a line break cannot be written at all, since its second line
// would read as a key or a section of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dw {

// The largest profile file that is read; a larger one reads as missing and
// is never written over.
inline constexpr size_t kMaxProfileFileBytes = size_t{1} << 20;

class ProfileFile {
public:
    // The value of the key in the section of the profile text; nothing when
    // the section or the key is missing.
    static bool Find(std::string_view text, std::string_view section, std::string_view key,
                     std::string* value);

    // True when the value can be written: it holds no CR and no LF.
    static bool CanHold(std::string_view value);

    // The profile text with the key set to the value. New lines use the line
    // end the text already uses (CR LF for a new text). A value that cannot
    // be held leaves the text as it was.
    static std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                                 std::string_view value);

    // The value of the key in the file; "" when the file, the section or the
    // key is missing.
    static std::string Read(const std::string& path, std::string_view section, std::string_view key);

    // Sets the key in the file, creating the file, the section or the key as
    // needed. False when the file cannot be read or written, the value cannot
    // be held, or the file would grow past kMaxProfileFileBytes (so it could
    // no longer be read); the file is then unchanged, and `why` says why.
    static bool Write(const std::string& path, std::string_view section, std::string_view key,
                      std::string_view value, std::string* why = nullptr);

    // Why the file is there but is not read (it cannot be opened, is not a
    // regular file, or is larger than kMaxProfileFileBytes); "" when it is
    // read or there is no file yet.
    static std::string ReadProblem(const std::string& path);
};

}  // namespace dw
