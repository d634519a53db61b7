#include "ground/core/ProfileFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "ground/core/AsciiText.h"
#include "ground/core/FileIo.h"

namespace dw {

namespace {

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// One line of the text: where it starts, its content without the line end,
// and where the next line starts.
struct Line {
    size_t start;
    std::string_view content;
    size_t next;
};

// Lines end at CR LF, a lone LF or a lone CR.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.push_back({pos, text.substr(pos), text.size()});
            break;
        }
        size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        lines.push_back({pos, text.substr(pos, end - pos), next});
        pos = next;
    }
    return lines;
}

// A value that begins or ends with a blank, or is wrapped in quotation
// marks, is written between quotation marks, which reading takes off again:
// the blanks around a value are not part of it otherwise.
bool NeedsQuotes(std::string_view value) {
    if (value.empty()) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return blank(value.front()) || blank(value.back()) ||
           (value.size() >= 2 && value.front() == '"' && value.back() == '"');
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// The name of a section header line, or nothing.
bool SectionName(std::string_view line, std::string_view* name) {
    const std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    const size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line, or nothing.
bool KeyValue(std::string_view line, std::string_view* key, std::string_view* value) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';') return false;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    *key = Trim(line.substr(0, eq));
    *value = Unquoted(Trim(line.substr(eq + 1)));
    return true;
}

}  // namespace

bool ProfileFile::Find(std::string_view text, std::string_view section, std::string_view key,
                       std::string* value) {
    bool inSection = false;
    for (const Line& line : SplitLines(text)) {
        std::string_view name, k, v;
        if (SectionName(line.content, &name)) {
            inSection = SameIgnoringCase(name, section);
        } else if (inSection && KeyValue(line.content, &k, &v) && SameIgnoringCase(k, key)) {
            *value = std::string(v);
            return true;
        }
    }
    return false;
}

bool ProfileFile::CanHold(std::string_view value) { return value.find_first_of("\r\n") == std::string_view::npos; }

std::string ProfileFile::WithValue(std::string_view text, std::string_view section, std::string_view key,
                                   std::string_view value) {
    if (!CanHold(value)) return std::string(text);
    const std::vector<Line> lines = SplitLines(text);
    const bool lfOnly = text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos;
    const std::string eol = lfOnly ? "\n" : "\r\n";
    const std::string entry =
        std::string(key) + "=" + (NeedsQuotes(value) ? "\"" + std::string(value) + "\"" : std::string(value));

    bool inSection = false;
    bool sectionFound = false;
    size_t insertAt = std::string_view::npos;  // after the section's last key line
    for (const Line& line : lines) {
        std::string_view name, k, v;
        if (SectionName(line.content, &name)) {
            if (inSection) break;
            inSection = SameIgnoringCase(name, section);
            if (inSection) {
                sectionFound = true;
                insertAt = line.next;
            }
        } else if (inSection && KeyValue(line.content, &k, &v)) {
            if (SameIgnoringCase(k, key)) {
                // Replace the line's content, keep its line end.
                std::string out(text.substr(0, line.start));
                out += entry;
                out += text.substr(line.start + line.content.size());
                return out;
            }
            insertAt = line.next;
        }
    }

    std::string out(text);
    // The last line of the text may have no line end, or a lone CR that
    // becomes CR LF, so that what follows is a line of its own.
    const auto endLastLine = [&out, &eol] {
        if (out.empty() || out.back() == '\n') return;
        if (out.back() == '\r') {
            if (eol == "\r\n") out += '\n';
            return;
        }
        out += eol;
    };
    if (sectionFound) {
        if (insertAt == out.size()) {
            endLastLine();
            insertAt = out.size();
        }
        out.insert(insertAt, entry + eol);
        return out;
    }
    endLastLine();
    out += "[" + std::string(section) + "]" + eol + entry + eol;
    return out;
}

std::string ProfileFile::Read(const std::string& path, std::string_view section, std::string_view key) {
    const auto text = ReadWholeFile(path, kMaxProfileFileBytes);
    std::string value;
    if (!text || !Find(*text, section, key, &value)) return {};
    return value;
}

bool ProfileFile::Write(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value, std::string* why) {
    auto refused = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!CanHold(value)) return refused("the value holds a line break");
    FileBytes old = ReadRegularFile(path, kMaxProfileFileBytes);
    // A file that is there but cannot be read is never replaced by a new one,
    // and none is made that could not be read again.
    if (!old.Ok() && PathExists(path)) return refused(ReadFailureReason(path, old));
    const std::string text = WithValue(old.Bytes, section, key, value);
    if (text.size() > kMaxProfileFileBytes) return refused(std::strerror(EFBIG));
    return WriteFileReplacing(path, text, why);
}

std::string ProfileFile::ReadProblem(const std::string& path) {
    const FileBytes read = ReadRegularFile(path, kMaxProfileFileBytes);
    // No file (or no folder for it) is no problem: nothing was kept yet.
    if (read.Ok() || (read.Failure == ReadFailure::CannotOpen && (read.Error == ENOENT || read.Error == ENOTDIR))) {
        return {};
    }
    return ReadFailureReason(path, read);
}

}  // namespace dw
