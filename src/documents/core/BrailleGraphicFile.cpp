/*
 * Writes the page and cutouts as braille graphic text, and reads that text back as a dot grid for
 * the clipboard or for a recovered page. Both writers pass the grid and the version flag to
 * BrailleGraphicFileText. Reading splits the bytes into lines, drops the first line when it is the
 * version header and all empty lines, checks the size against the cutout limits, and turns each
 * character into one cell of dots. A recovery file is read as a cutout and then fitted to the page
 * size.
 */
#include "documents/core/BrailleGraphicFile.h"

#include <algorithm>
#include <vector>

#include "ground/core/FileIo.h"
#include "page/core/BrailleCells.h"
#include "page/core/UndoHistory.h"

namespace dw {

namespace {

// The version header line of the exports other than 10.6, without its line end.
constexpr std::string_view kEscHeaderLine = "\x1b" "1";

// Splits the bytes into lines ending at CR LF, a lone CR or a lone LF; the
// last line needs no line end.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    // For example, "ab\r\ncd\ref" gives "ab", "cd", "ef", and "a\n\nb" gives "a", "", "b"; a final
    // line end adds no empty line.
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(pos));
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 1;
        // CR LF counts as one line end, but LF CR counts as two.
        if (bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    return lines;
}

// True when a column x >= fromX (or a row y >= fromY) of the grid holds a dot.
bool HasDotFromColumn(const DotGrid& grid, int fromX) {
    // A negative start is treated as column 0.
    for (int x = std::max(fromX, 0); x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (grid.At(x, y) > 0) return true;
        }
    }
    return false;
}

bool HasDotFromRow(const DotGrid& grid, int fromY) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = std::max(fromY, 0); y < grid.Height(); ++y) {
            if (grid.At(x, y) > 0) return true;
        }
    }
    return false;
}

}  // namespace

std::string TranslatorVimBytes(const DotGrid& page, bool version106) {
    return BrailleGraphicFileText(page, version106);
}

std::string CutoutBytes(const DotGrid& selection, bool version106) {
    return BrailleGraphicFileText(selection, version106);
}

CutoutRead CutoutFromBytes(std::string_view bytes) {
    std::vector<std::string_view> lines = SplitLines(bytes);
    // Only the first line is compared with the header, and it is removed at most once.
    if (!lines.empty() && lines.front() == kEscHeaderLine) lines.erase(lines.begin());
    // Blank lines add no rows: "ab", "", "abc" gives 2 rows of cells, 3 cells wide.
    std::erase_if(lines, [](std::string_view line) { return line.empty(); });

    size_t longest = 0;
    for (std::string_view line : lines) longest = std::max(longest, line.size());
    const size_t width = kCellWidth * longest;
    const size_t height = kCellHeight * lines.size();
    // The limit is checked in dots but reported in lines and characters.
    if (width > kMaxCutoutWidth || height > kMaxCutoutHeight) {
        return {FileFailure(FileError::TooLarge,
                            "its " + std::to_string(lines.size()) + " lines of up to " + std::to_string(longest) +
                                " characters are more than the largest page gives (" +
                                std::to_string(kMaxCutoutHeight / kCellHeight) + " lines of " +
                                std::to_string(kMaxCutoutWidth / kCellWidth) + " characters)"),
                {}};
    }

    CutoutRead read;
    // No lines gives a grid of a single dot, not an empty one.
    if (lines.empty()) {
        read.ClipboardDots = DotGrid(1, 1);
        return read;
    }
    DotGrid& dots = read.ClipboardDots;
    dots = DotGrid(static_cast<int>(width), static_cast<int>(height));
    for (size_t k = 0; k < lines.size(); ++k) {
        const int y = static_cast<int>(k) * kCellHeight;
        int x = 0;
        for (char c : lines[k]) {
            const int mask = BrailleCharToMask(c);
            // The first character with no cell ends its line; the rest of that line stays blank.
            if (mask < 0) break;
            for (int dx = 0; dx < kCellWidth; ++dx) {
                for (int dy = 0; dy < kCellHeight; ++dy) {
                    if (mask & CellBit(dx, dy)) dots.At(x + dx, y + dy) = 1;
                }
            }
            x += kCellWidth;
        }
    }
    return read;
}

CutoutRead ReadCutoutFile(const std::string& path) {
    return ReadFileWith<CutoutRead>(path, kMaxCutoutFileBytes, CutoutFromBytes);
}

DotGrid RecoveredPage(const DotGrid& loaded, int pageWidth, int pageHeight) {
    // The page grows only where the loaded grid has a dot beyond it. With a page 100 wide and a
    // loaded grid 120 wide, a dot in column 110 keeps the width at 120; if columns 100 to 119 are
    // empty, they are cut off and the width is 100.
    const int width = HasDotFromColumn(loaded, pageWidth) ? std::max(pageWidth, loaded.Width()) : pageWidth;
    const int height = HasDotFromRow(loaded, pageHeight) ? std::max(pageHeight, loaded.Height()) : pageHeight;
    DotGrid page(width, height);
    const int copyWidth = std::min(width, loaded.Width());
    const int copyHeight = std::min(height, loaded.Height());
    for (int x = 0; x < copyWidth; ++x) {
        for (int y = 0; y < copyHeight; ++y) page.At(x, y) = loaded.At(x, y);
    }
    return page;
}

CutoutRead ReadRecoveryFile(const RecoveryState& recovery, int pageWidth, int pageHeight) {
    CutoutRead read = ReadCutoutFile(RecoveryFilePath(recovery));
    // A failed read keeps its status and the grid as the read left it.
    if (read.Status.Ok()) read.ClipboardDots = RecoveredPage(read.ClipboardDots, pageWidth, pageHeight);
    return read;
}

}  // namespace dw
