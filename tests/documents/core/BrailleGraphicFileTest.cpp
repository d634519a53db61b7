/*
 * Exercises the cell-text files written in braille ASCII. TranslatorVimBytes and CutoutBytes write
 * a dot grid as lines of characters, one per 2-by-3 cell, and CutoutFromBytes, ReadCutoutFile and
 * ReadRecoveryFile load them back. Loading fills cells from the top-left, takes its width from the
 * longest line and accepts several line ends and both letter cases. It refuses grids past the
 * largest page with FileError::TooLarge. RecoveredPage then cuts the loaded cells back to a page
 * size, keeping padding only where it holds a dot, and the recovery file must bring each page back
 * unchanged in both of its forms.
 */
#include "documents/core/BrailleGraphicFile.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ground/core/FileIo.h"
#include "page/core/UndoHistory.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using test::TempFolder;

// A page with dots in an uneven pattern that reaches every edge.
DotGrid PatternPage(int width, int height) {
    DotGrid page(width, height);
    for (int x = 0; x < width; ++x) {
        // About one place in five is a dot, in a pattern that shifts along both axes.
        for (int y = 0; y < height; ++y) page.At(x, y) = (x * 7 + y * 13) % 5 == 0;
    }
    // Forces a dot into the last corner, so trimming padding can never cut the page below its
    // size.
    page.At(width - 1, height - 1) = 1;
    return page;
}

std::string Replaced(const std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    size_t pos = 0;
    // Each match copies the text up to it plus the replacement, and the search resumes after the
    // match, so replaced text is never searched again.
    for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(text, pos, hit - pos);
        out += to;
    }
    // Copies whatever follows the last match.
    out.append(text, pos);
    return out;
}

TEST(BrailleGraphicSave, WholePageHasTheTranslatorSize) {
    TempFolder folder;
    const DotGrid page = PatternPage(640, 480);
    // Answers yes to every question SaveFileFlow asks, so the write goes through.
    const auto yes = [](const std::string&) { return true; };
    const SaveOutcome esc = SaveFileFlow(folder.File("page.x"), kBrailleGraphicExtension,
                                         TranslatorVimBytes(page, false), yes);
    ASSERT_EQ(esc.Result, SaveResult::Written);
    // 640 × 480 makes 160 lines of 320 cells; with CR LF each that is 51520 bytes, plus the four
    // bytes of the ESC "1" CR LF header. The 10.6 form, with only an empty header line, is two
    // bytes shorter.
    EXPECT_EQ(ReadWholeFile(esc.Path)->size(), 51524u);
    EXPECT_EQ(TranslatorVimBytes(page, true).size(), 51522u);
}

TEST(CutoutLoad, CellsStartAtColumnZeroRowZeroBelowTheHeader) {
    // A is dot 1, B dots 1 and 2, C dots 1 and 4; the second text line fills cell row 1, which is
    // dot rows 3 to 5.
    const CutoutRead read = CutoutFromBytes("\x1b" "1\r\nAB\r\nC\r\n");
    ASSERT_TRUE(read.Status.Ok());
    EXPECT_EQ(ArtFromGrid(read.ClipboardDots), (std::vector<std::string>{
                                                   "#.#.",
                                                   "..#.",
                                                   "....",
                                                   "##..",
                                                   "....",
                                                   "....",
                                               }));
    // The empty header line of the 10.6 export, and no header at all, load alike.
    EXPECT_EQ(CutoutFromBytes("\r\nAB\r\nC\r\n").ClipboardDots, read.ClipboardDots);
    EXPECT_EQ(CutoutFromBytes("AB\r\nC").ClipboardDots, read.ClipboardDots);
}

TEST(CutoutLoad, AcceptsLfAndLoneCrLineEnds) {
    const std::string crlf = TranslatorVimBytes(PatternPage(31, 20), false);
    const DotGrid expected = CutoutFromBytes(crlf).ClipboardDots;
    // Turning every CR LF into LF alone or CR alone must load the same grid.
    EXPECT_EQ(CutoutFromBytes(Replaced(crlf, "\r\n", "\n")).ClipboardDots, expected);
    EXPECT_EQ(CutoutFromBytes(Replaced(crlf, "\r\n", "\r")).ClipboardDots, expected);
}

TEST(CutoutLoad, LowerCaseLoadsLikeUpperCase) {
    EXPECT_EQ(CutoutFromBytes("\x1b" "1\r\nabcxyz\r\nhello\r\n").ClipboardDots,
              CutoutFromBytes("\x1b" "1\r\nABCXYZ\r\nHELLO\r\n").ClipboardDots);
}

TEST(CutoutLoad, LongestLineSetsTheWidthAndAStrangeCharacterEndsItsRow) {
    // The first line has three characters, so the grid is three cells (six dots) across. The tab
    // stops that row, so B is never placed, and = fills all six dots of cell row 1.
    const CutoutRead read = CutoutFromBytes("A\tB\r\n=\r\n");
    ASSERT_TRUE(read.Status.Ok());
    EXPECT_EQ(ArtFromGrid(read.ClipboardDots), (std::vector<std::string>{
                                                   "#.....",
                                                   "......",
                                                   "......",
                                                   "##....",
                                                   "##....",
                                                   "##....",
                                               }));
}

TEST(CutoutLoad, FileWithoutCellsGivesOneEmptyCell) {
    // An empty file, a header alone, and line ends alone.
    for (const char* bytes : {"", "\x1b" "1\r\n", "\r\n\r\n\n"}) {
        const CutoutRead read = CutoutFromBytes(bytes);
        EXPECT_TRUE(read.Status.Ok());
        // The result is a 1 by 1 grid, not an empty one.
        EXPECT_EQ(read.ClipboardDots, DotGrid(1, 1)) << bytes;
    }
}

TEST(CutoutLoad, RefusesAGridLargerThanTheLargestPageGives) {
    const auto lines = [](int count, int length) {
        std::string text = "\x1b" "1\r\n";
        for (int i = 0; i < count; ++i) text += std::string(static_cast<size_t>(length), 'A') + "\r\n";
        return text;
    };
    const struct {
        int lines, length;
        bool ok;
    } cases[] = {
        {334, 500, true},      // the largest page, 1000 by 1000 dots, padded to 1000 by 1002
        {1, 501, false},       {335, 1, false},  {335, 501, false},
        {10922, 1, false},     {1, 16384, false},
    };
    // 501 characters make 1002 dots across and 335 lines make 1005 down, both past 1000; the last
    // two cases are far past either limit. Each failure must leave the grid empty.
    for (const auto& c : cases) {
        const CutoutRead read = CutoutFromBytes(lines(c.lines, c.length));
        EXPECT_EQ(read.Status.Ok(), c.ok) << c.lines << " lines of " << c.length;
        if (c.ok) {
            EXPECT_EQ(read.ClipboardDots.Width(), 2 * c.length);
            EXPECT_EQ(read.ClipboardDots.Height(), 3 * c.lines);
        } else {
            EXPECT_EQ(read.Status.Error, FileError::TooLarge);
            EXPECT_TRUE(read.ClipboardDots.Empty());
        }
    }
    // The recovery file of the largest page comes back whole.
    TempFolder folder;
    // 1000 rows need 334 lines, so this file reaches the padded 1002 rows that the first case
    // accepts.
    const DotGrid page = PatternPage(kMaxPageDots, kMaxPageDots);
    ASSERT_TRUE(WriteRecoveryFile(RecoveryState{folder.Path()}, page, false));
    EXPECT_EQ(ReadRecoveryFile(RecoveryState{folder.Path()}, kMaxPageDots, kMaxPageDots).ClipboardDots, page);
}

TEST(CutoutLoad, SavedCutoutComesBackWithItsCellsAtTheTopLeft) {
    TempFolder folder;
    const DotGrid selection = PatternPage(101, 100);
    ASSERT_TRUE(WriteFileReplacing(folder.File("cut.vim"), CutoutBytes(selection, false)));
    const CutoutRead read = ReadCutoutFile(folder.File("cut.vim"));
    ASSERT_TRUE(read.Status.Ok());
    // Padded out to whole cells: 51 cells across, 34 rows.
    ASSERT_EQ(read.ClipboardDots.Width(), 102);
    ASSERT_EQ(read.ClipboardDots.Height(), 102);
    // Padding column 101 and rows 100 and 101 hold no dots, so RecoveredPage trims them and the
    // pattern comes back exactly.
    EXPECT_EQ(RecoveredPage(read.ClipboardDots, 101, 100), selection);
}

TEST(CutoutLoad, MissingFileIsAFailureNamingIt) {
    TempFolder folder;
    const CutoutRead read = ReadCutoutFile(folder.File("none.vim"));
    EXPECT_EQ(read.Status.Error, FileError::CannotRead);
    // The failure message must contain the path it tried.
    EXPECT_NE(read.Status.Message().find(folder.File("none.vim")), std::string::npos);
    EXPECT_TRUE(read.ClipboardDots.Empty());
}

TEST(RecoveryRestore, PageComesBackAtTheSamePlaceAndSize) {
    TempFolder folder;
    // version106 picks which of the two recovery forms is written; the reader is given only the
    // page size.
    for (bool version106 : {false, true}) {
        for (auto [w, h] : {std::pair{640, 480}, {101, 100}, {1, 1}}) {
            const DotGrid page = PatternPage(w, h);
            ASSERT_TRUE(WriteRecoveryFile(RecoveryState{folder.Path()}, page, version106));
            const CutoutRead read = ReadRecoveryFile(RecoveryState{folder.Path()}, w, h);
            ASSERT_TRUE(read.Status.Ok());
            EXPECT_EQ(read.ClipboardDots, page) << w << " x " << h << " 10.6 " << version106;
        }
    }
}

TEST(RecoveryRestore, KeepsPaddingOnlyWhenItHoldsADot) {
    // 3 by 4 loaded cells onto a 2 by 2 page.
    const DotGrid empty = GridFromArt({"#..", ".#.", "...", "..."});
    // The padding column and both padding rows are empty, so the page is cut to 2 by 2.
    EXPECT_EQ(ArtFromGrid(RecoveredPage(empty, 2, 2)), (std::vector<std::string>{"#.", ".#"}));
    const DotGrid right = GridFromArt({"#..", ".##", "...", "..."});
    // The dot at (2, 1) keeps the third column, while the empty rows below still go.
    EXPECT_EQ(ArtFromGrid(RecoveredPage(right, 2, 2)), (std::vector<std::string>{"#..", ".##"}));
    const DotGrid below = GridFromArt({"#..", "...", "...", "#.."});
    // The dot at (0, 3) keeps all four rows, while the empty third column goes.
    EXPECT_EQ(ArtFromGrid(RecoveredPage(below, 2, 2)), (std::vector<std::string>{"#.", "..", "..", "#."}));
    // A smaller file fills the top-left of a larger page.
    EXPECT_EQ(ArtFromGrid(RecoveredPage(below, 4, 5)),
              (std::vector<std::string>{"#...", "....", "....", "#...", "...."}));
}

}  // namespace
}  // namespace dw
