#include "documents/core/DrawingFile.h"

#include <algorithm>
#include <array>
#include <limits>

#include "ground/core/AsciiText.h"
#include "ground/core/FileIo.h"

namespace dw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads the items of a drawing file the way they were printed.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // The text up to the next line end, which is passed over (CR LF, CR or
    // LF). Nothing when the bytes end before a line end.
    std::optional<std::string_view> Line() {
        const size_t end = bytes_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (bytes_[end] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        return line;
    }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(bytes_[pos_])) ++pos_;
    }

    void SkipBlanksAndLineEnds() {
        while (!AtEnd() && (IsBlank(bytes_[pos_]) || IsLineEnd(bytes_[pos_]))) ++pos_;
    }

    // One number item: blanks and line ends before it are skipped, it ends
    // at a blank, a comma or a line end, and blanks and one comma after it
    // are passed over. Nothing when the bytes end first.
    std::optional<std::string_view> Item() {
        SkipBlanksAndLineEnds();
        if (AtEnd()) return std::nullopt;
        const size_t start = pos_;
        while (!AtEnd() && !IsBlank(bytes_[pos_]) && !IsLineEnd(bytes_[pos_]) && bytes_[pos_] != ',') ++pos_;
        const std::string_view item = bytes_.substr(start, pos_ - start);
        SkipBlanks();
        if (!AtEnd() && bytes_[pos_] == ',') ++pos_;
        return item;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// The value of a whole number with an optional sign; nothing for any other
// text. Values beyond the 16-bit and page ranges are clamped far outside them,
// so they still read as too large.
std::optional<long long> WholeNumber(std::string_view text) {
    constexpr long long kClamp = 1'000'000'000'000LL;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = std::min(kClamp, value * 10 + (text[i] - '0'));
    }
    return negative ? -value : value;
}

DrawingFileRead Failure(std::string reason) {
    return {FileFailure(FileError::BadContent, std::move(reason)), {}};
}

// The page bound items: a whole number from 0 to kMaxDrawingIndex.
std::optional<int> ReadBound(ItemReader& reader, const char* what, std::string& reason) {
    const std::optional<std::string_view> item = reader.Item();
    if (!item) {
        reason = std::string("it ends before the ") + what;
        return std::nullopt;
    }
    const std::optional<long long> any = WholeNumber(*item);
    if (!any) {
        reason = std::string("the ") + what + " " + QuotedValue(*item) + " is not a whole number";
        return std::nullopt;
    }
    if (*any < 0 || *any > kMaxDrawingIndex) {
        reason = std::string("the ") + what + " " + std::to_string(*any) + " is outside 0 to " +
                 std::to_string(kMaxDrawingIndex);
        return std::nullopt;
    }
    return static_cast<int>(*any);
}

}  // namespace

std::string_view DotSpacingText(bool lowRes, bool medRes, bool hiRes) {
    if (lowRes) return "2.5mm";
    if (medRes) return "2.0mm";
    if (hiRes) return "1.6mm";
    return "";
}

std::optional<std::string> DrawingFileBytes(const DotGrid& page, std::string_view dotSpacing) {
    if (page.Empty() || page.MaxX() > kMaxDrawingIndex || page.MaxY() > kMaxDrawingIndex) return std::nullopt;
    std::string bytes(kDrawingFileHeader);
    bytes += kPrintLineEnd;
    bytes += PrintNumber(page.MaxX());
    PrintToNextZone(bytes);
    bytes += PrintNumber(page.MaxY());
    PrintToNextZone(bytes);
    bytes += dotSpacing;
    bytes += kPrintLineEnd;

    // The cells in storage order are column by column, as the file has them.
    static const std::array<std::string, 10> kSmall = [] {
        std::array<std::string, 10> items;
        for (int v = 0; v < 10; ++v) items[v] = PrintNumber(v);
        return items;
    }();
    bytes.reserve(bytes.size() + page.Cells().size() * 3);
    for (const Cell cell : page.Cells()) {
        const int value = cell < 1 ? 0 : cell;
        if (value < 10) {
            bytes += kSmall[value];
        } else {
            bytes += PrintNumber(value);
        }
    }
    return bytes;
}

DrawingFileRead DrawingFileFromBytes(std::string_view bytes) {
    if (bytes.empty()) return Failure("it is empty");
    ItemReader reader(bytes);
    if (!reader.Line()) return Failure("it ends within its first line");

    std::string reason;
    const std::optional<int> maxX = ReadBound(reader, "highest column index", reason);
    if (!maxX) return Failure(reason);
    const std::optional<int> maxY = ReadBound(reader, "highest row index", reason);
    if (!maxY) return Failure(reason);
    // The dot spacing: the rest of the second line, not used.
    reader.SkipBlanks();
    if (!reader.Line()) return Failure("it ends before its cells");

    DrawingFileRead read;
    DotGrid& page = read.PageDots;
    page = DotGrid(*maxX + 1, *maxY + 1);
    const long long total = static_cast<long long>(page.Width()) * page.Height();
    long long done = 0;
    constexpr long long kCellLow = std::numeric_limits<Cell>::min();
    constexpr long long kCellHigh = std::numeric_limits<Cell>::max();
    for (int x = 0; x <= *maxX; ++x) {
        for (int y = 0; y <= *maxY; ++y, ++done) {
            const std::optional<std::string_view> item = reader.Item();
            if (!item) {
                return Failure("it ends after " + std::to_string(done) + " of its " + std::to_string(total) +
                               " cells");
            }
            const std::optional<long long> value = WholeNumber(*item);
            if (!value || *value < kCellLow || *value > kCellHigh) {
                return Failure("the cell at column " + std::to_string(x) + ", row " + std::to_string(y) +
                               " " + QuotedValue(*item) + " is not a whole number of 16 bits");
            }
            page.At(x, y) = static_cast<Cell>(*value);
        }
    }
    reader.SkipBlanksAndLineEnds();
    if (!reader.AtEnd()) {
        return Failure("it holds more than the " + std::to_string(total) + " cells of its page of " +
                       std::to_string(page.Width()) + " by " + std::to_string(page.Height()) + " dots");
    }
    return read;
}

DrawingFileRead ReadDrawingFile(const std::string& path) {
    return ReadFileWith<DrawingFileRead>(path, kMaxDrawingFileBytes, DrawingFileFromBytes);
}

}  // namespace dw
