/*
 * Tests the Dotwright drawing file. DrawingFileBytes writes a header line, then a line with the
 * highest column index, the highest row index and the dot spacing, then every cell value column by
 * column, each as " v ". ReadDrawingFile and DrawingFileFromBytes read it back into PageDots along
 * with a Status. Saving refuses pages it could not open again, and reading must round-trip every
 * value and size. Any damage gives FileError::BadContent, an empty page and a reason naming where
 * the file broke, with unprintable parts of quoted values escaped and long ones cut short.
 */
#include "documents/core/DrawingFile.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ground/core/FileIo.h"

namespace dw {
namespace {

using test::GridFromArt;
using test::TempFolder;

// The bytes of a page that must be writable.
std::string Bytes(const DotGrid& page, std::string_view spacing = "2.5mm") {
    // Fails the test when the page is refused, and then returns an empty string.
    const std::optional<std::string> bytes = DrawingFileBytes(page, spacing);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

TEST(DrawingFileSave, FullPageHasItsExactLayout) {
    DotGrid page(640, 480);
    page.At(639, 479) = 1;
    const std::string bytes = Bytes(page);
    // The 28-byte header, the 35-byte bounds line, then 640 × 480 = 307200 cells of three bytes
    // each: 28 + 35 + 921600 = 921663.
    EXPECT_EQ(bytes.size(), 921663u);
    const std::string header = "Dotwright for Windows V1.3\r\n";
    // The bounds are the highest indices, 639 and 479, not the width and height.
    const std::string second = " 639 " + std::string(9, ' ') + " 479 " + std::string(9, ' ') + "2.5mm";
    ASSERT_EQ(second.size(), 33u);
    EXPECT_EQ(bytes.substr(0, header.size() + 35), header + second + "\r\n");
    // The last two cells are column 639, rows 478 and 479, since cells run down each column before
    // moving to the next.
    EXPECT_EQ(bytes.substr(bytes.size() - 6), " 0  1 ");
}

TEST(DrawingFileSave, CellsGoColumnByColumn) {
    // A dot at (0, 1) only, three rows: the cells start 0, 1, 0.
    const std::string bytes = Bytes(GridFromArt({"..", "#.", ".."}), "2.0mm");
    // Two columns of three cells: column 0 gives 0 1 0 and column 1 gives 0 0 0, and the bounds
    // read 1 and 2.
    EXPECT_EQ(bytes, "Dotwright for Windows V1.3\r\n 1             2            2.0mm\r\n 0  1  0  0  0  0 ");
}

TEST(DrawingFileSave, ValuesBelowOneAreZeroOthersAsTheyAre) {
    DotGrid page(5, 1);
    page.At(0, 0) = -3;
    page.At(1, 0) = 7;
    page.At(2, 0) = 300;
    page.At(3, 0) = 1;
    const std::string bytes = Bytes(page, "1.6mm");
    // The fifth cell was never set and is written as 0; 300 is written whole.
    EXPECT_EQ(bytes.substr(bytes.find("1.6mm\r\n") + 7), " 0  7  300  1  0 ");
}

TEST(DrawingFileSave, RefusesPagesItCouldNotOpenAgain) {
    EXPECT_FALSE(DrawingFileBytes(DotGrid(), "2.5mm"));
    EXPECT_FALSE(DrawingFileBytes(DotGrid(1001, 2), "2.5mm"));
    EXPECT_FALSE(DrawingFileBytes(DotGrid(2, 1001), "2.5mm"));
    // 1000 is the widest page accepted; 1001 in either direction, or a page with no cells, gives
    // no bytes.
    EXPECT_TRUE(DrawingFileBytes(DotGrid(1000, 1), "2.5mm"));
}

TEST(DrawingFileOpen, RoundTripsEveryValueAndTheSize) {
    TempFolder folder;
    for (auto [w, h] : {std::pair{101, 100}, {640, 480}, {1, 1}, {1000, 3}}) {
        DotGrid page(w, h);
        for (int x = 0; x < w; ++x) {
            // Values run from 0 to 7, so the round trip checks more than dot or no dot.
            for (int y = 0; y < h; ++y) page.At(x, y) = static_cast<Cell>((x * 3 + y * 5) % 8);
        }
        const std::string path = folder.File("page.dwr");
        ASSERT_TRUE(WriteFileReplacing(path, Bytes(page)));
        const DrawingFileRead read = ReadDrawingFile(path);
        ASSERT_TRUE(read.Status.Ok()) << read.Status.Message();
        EXPECT_EQ(read.PageDots, page) << w << " x " << h;
    }
}

TEST(DrawingFileOpen, ReadsWithoutSpacingAndWithOtherLineEnds) {
    const DotGrid page = GridFromArt({"#.", ".#", "##"});
    // An empty spacing leaves only the two indices on the bounds line.
    EXPECT_EQ(DrawingFileFromBytes(Bytes(page, "")).PageDots, page);
    std::string lf = Bytes(page);
    // The first two CRs end the header and bounds lines; the cells hold none.
    lf.erase(lf.find('\r'), 1);
    lf.erase(lf.find('\r'), 1);
    EXPECT_EQ(DrawingFileFromBytes(lf).PageDots, page);
    // Trailing line ends and blanks are fine.
    EXPECT_EQ(DrawingFileFromBytes(Bytes(page) + "\r\n  ").PageDots, page);
}

TEST(DrawingFileOpen, DamagedFilesGiveAFailureAndNoPage) {
    const std::string good = Bytes(GridFromArt({"#.#", ".#.", "#.."}));
    const std::string header = "Dotwright for Windows V1.3\r\n";
    const std::string lastCells = " 0  0 ";
    // The 3 by 3 grid ends with column 2, rows 1 and 2, both empty, so each cell is three bytes
    // and size - 3 cuts exactly one cell.
    ASSERT_EQ(good.substr(good.size() - lastCells.size()), lastCells);
    struct Case {
        const char* name;
        std::string bytes;
        // A piece of the reason the failure gives.
        const char* why;
    };
    // 27 bytes of cells less 13 leave four whole cells and a fifth value without its trailing
    // blank, which still counts as read. The letter replaces the cell at column 2, row 2. 40000 is
    // refused even though it fits 16 unsigned bits, and bound 1000 would mean 1001 columns. In
    // quoted values a NUL shows as \0 and other control bytes as \x with two upper-case hex
    // digits, and a long value keeps its first 20 characters followed by "...".
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"header only", header, "ends before the highest column index"},
        {"header without line end", "Dotwright for Windows V1.3", "within its first line"},
        {"bounds only", header + " 2             2            2.5mm\r\n", "after 0 of its 9 cells"},
        {"missing last cell", good.substr(0, good.size() - 3), "after 8 of its 9 cells"},
        {"cut inside the cells", good.substr(0, good.size() - 13), "after 5 of its 9 cells"},
        {"letter in a cell", good.substr(0, good.size() - 3) + " A ", "column 2, row 2 \"A\""},
        {"cell past 16 bits", good.substr(0, good.size() - 3) + " 40000 ", "\"40000\" is not a whole number"},
        {"more cells than the page", good + " 1 ", "more than the 9 cells"},
        {"bound 1000", header + " 1000          2            2.5mm\r\n",
         "highest column index 1000 is outside 0 to 999"},
        {"bound -1", header + " 2            -1            2.5mm\r\n 0 ", "highest row index -1 is outside"},
        {"bound not a number", header + " two           2            2.5mm\r\n", "\"two\" is not"},
        {"bound with a decimal point", header + " 2.5           2            2.5mm\r\n", "\"2.5\" is not"},
        // A value quoted in the reason is short and printable, whatever the
        // file holds.
        {"NUL in a cell", good.substr(0, good.size() - 3) + " 1" + std::string(1, '\0') + "2 ",
         "\"1\\02\" is not"},
        {"control characters in a bound", header + " 2\x1b[2J\x07      2            2.5mm\r\n",
         "index \"2\\x1B[2J\\x07\" is not"},
        {"a long cell", good.substr(0, good.size() - 3) + " " + std::string(30, '9') + " ",
         "\"99999999999999999999...\" is not"},
    };
    for (const Case& c : cases) {
        const DrawingFileRead read = DrawingFileFromBytes(c.bytes);
        EXPECT_EQ(read.Status.Error, FileError::BadContent) << c.name;
        EXPECT_NE(read.Status.Reason.find(c.why), std::string::npos) << c.name << ": " << read.Status.Reason;
        EXPECT_TRUE(read.PageDots.Empty()) << c.name;
        // Every character of the reason is at least a space, so no raw control byte reaches the
        // message.
        for (const char ch : read.Status.Reason) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << c.name;
    }
}

TEST(DrawingFileOpen, FailureNamesTheFileAndWhatIsWrong) {
    TempFolder folder;
    const std::string path = folder.File("bad.dwr");
    std::string bytes = Bytes(GridFromArt({"#.", ".#"}));
    // In a 2 by 2 page the cells run (0,0), (0,1), (1,0), (1,1), so the three bytes starting six
    // from the end are the cell at column 1, row 0.
    bytes.replace(bytes.size() - 6, 3, " x ");
    ASSERT_TRUE(WriteFileReplacing(path, bytes));
    const DrawingFileRead read = ReadDrawingFile(path);
    EXPECT_EQ(read.Status.Error, FileError::BadContent);
    EXPECT_EQ(read.Status.Message(), "The file \"" + path +
                                         "\" could not be read: the cell at column 1, row 0 \"x\" is not a "
                                         "whole number of 16 bits");
    // A missing file is CannotRead, not BadContent.
    EXPECT_EQ(ReadDrawingFile(folder.File("none.dwr")).Status.Error, FileError::CannotRead);
}

}  // namespace
}  // namespace dw
