/*
 * Tests how a page becomes embosser output. PageToBrailleText and PageToBrailleTextRotated turn
 * dots into lines of braille ASCII. PrepareEmboss fills the text it is given, picks a road
 * matching ChooseEmbossRoad, and builds the stream from an embosser definition file when one is
 * found. The definition's resolution string and its graphics on and off strings frame the text,
 * and every road but the raw spooler gets one more line end. The EmbossDefinition fixture writes
 * that definition into a temporary folder, and PrepareEmboss copies its RESOLUTION value back into
 * the settings.
 */
#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "documents/core/EmbossStream.h"
#include "ground/core/FileIo.h"
#include "page/core/BrailleCells.h"

namespace dw {
namespace {

using test::GridFromArt;
using test::TempFolder;

// The page turned a quarter clockwise: its left edge on top, its bottom edge
// on the left.
DotGrid TurnedClockwise(const DotGrid& page) {
    // The dimensions swap; each turned column x takes page row MaxY - x, so turned column 0 is the
    // bottom row, and turned row y is page column y.
    DotGrid turned(page.Height(), page.Width());
    for (int x = 0; x < turned.Width(); ++x) {
        for (int y = 0; y < turned.Height(); ++y) turned.At(x, y) = page.At(y, page.MaxY() - x);
    }
    return turned;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Cuts at each CR LF; any text after the last one is left over and caught by the check below.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

TEST(PageToBrailleTextRotated, ReadsThreeColumnsFromTheBottomRowUp) {
    // Columns 0-2 make line 1, column 3 line 2. Cell 1 of a line holds rows 3
    // (left dot column) and 2, cell 2 rows 1 and 0.
    const DotGrid page = GridFromArt({
        "#..#",  // row 0
        ".#..",  // row 1
        "..#.",  // row 2
        "#..3",  // row 3
    });
    // Line 1: cell 1 = (0,3) bit 1 + (2,2) bit 32 = 33 "*", cell 2 = (1,1) bit 2
    // + (0,0) bit 8 = 10 "I". Line 2: cell 1 = (3,3) bit 1 "A", cell 2 = (3,0)
    // bit 8 "@".
    EXPECT_EQ(PageToBrailleTextRotated(page), "*I\r\nA@\r\n");
    // The rotated text must equal the portrait text of the page turned by TurnedClockwise.
    EXPECT_EQ(PageToBrailleTextRotated(page), PageToBrailleText(TurnedClockwise(page)));
}

TEST(PageToBrailleTextRotated, IsThePortraitTextOfThePageTurnedClockwise) {
    // A fixed seed keeps the random pages the same on every run.
    std::mt19937 random(7);
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 5}, {5, 2}, {7, 9}, {12, 11}, {31, 17}}) {
        DotGrid page(w, h);
        // About one place in three is a dot.
        for (Cell& c : page.Cells()) c = static_cast<Cell>(random() % 3 == 0);
        EXPECT_EQ(PageToBrailleTextRotated(page), PageToBrailleText(TurnedClockwise(page))) << w << "x" << h;
    }
    // An empty page gives no lines at all.
    EXPECT_EQ(PageToBrailleTextRotated(DotGrid()), "");
}

TEST(PageToBrailleTextRotated, SendsEveryRowOfAnOddPage) {
    // The 121 rows turn into 121 columns, an odd count, so the last cell of each line holds one
    // dot column; the 120 columns make 40 lines of three dots.
    DotGrid page(120, 121);
    for (int x = 0; x < 120; ++x) page.At(x, 0) = 1;
    const std::vector<std::string> lines = Lines(PageToBrailleTextRotated(page));
    ASSERT_EQ(lines.size(), 40u);
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 61u);
        EXPECT_EQ(line.substr(0, 60), std::string(60, ' '));
        // Page row 0 becomes turned column 120, the left dot column of the 61st cell, at index 60.
        EXPECT_EQ(line[60], MaskToBrailleChar(1 + 2 + 4)) << "row 0 fills the left dot column only";
    }
    // With 120 rows each line is 60 whole cells, with no half cell at the end.
    const std::vector<std::string> square = Lines(PageToBrailleTextRotated(DotGrid(120, 120)));
    ASSERT_EQ(square.size(), 40u);
    EXPECT_EQ(square[0].size(), 60u);
}

TEST(EmbossStream, ProvisionalMarksEmbossAsDots) {
    // Every value from 2 to 7 must emboss like 1.
    for (Cell v = 2; v <= 7; ++v) {
        DotGrid page(2, 3);
        page.At(0, 0) = v;
        // Turned, the 2 by 3 page is 3 dots wide, so (0,0) lands in column 2, the first dot column
        // of the second cell.
        EXPECT_EQ(PageToBrailleTextRotated(page), " A\r\n") << v;  // (0,0) is in the second cell
        EmbosserSettings settings;
        std::string text;
        const EmbossJob job = PrepareEmboss(page, false, 0, settings, text);
        // In portrait the page is a single cell, A, with its line end.
        EXPECT_EQ(text, "A\r\n") << v;
        // The stream here is the text and one more CR LF.
        EXPECT_EQ(job.stream, "A\r\n\r\n") << v;
    }
}

class EmbossDefinition : public ::testing::Test {
  protected:
    // Writes a definition named Test that holds the resolution asked for, the graphics on and off
    // strings, and four resolution strings, ESC A to ESC D.
    void Define(const std::string& resolution) {
        ASSERT_TRUE(WriteFileReplacing(EmbosserDefinitionPath(settings.EmbossersFolder, "Test"),
                                       "[FORMAT]\r\nRESOLUTION=" + resolution +
                                           "\r\n[EMBOSSER CONTROL]\r\n"
                                           "GRAPHICS ON={\033G}\r\nGRAPHICS OFF={\033\xff}\r\n"
                                           "RESOLUTION1={\033A}\r\nRESOLUTION2={\033B}\r\n"
                                           "RESOLUTION3={\033C}\r\nRESOLUTION4={\033D}\r\n"));
    }
    void SetUp() override {
        settings.EmbossersFolder = folder.Path() + "/";
        settings.EmbosserName = "Test";
        // "old" is a value no definition holds, so a test can see PrepareEmboss replace it.
        settings.EmbosserResolution = "old";
    }
    TempFolder folder;
    EmbosserSettings settings;
    const DotGrid page = GridFromArt({"#.", ".#", "#."});  // mask 1 + 16 + 4 = 21 "O"
};

TEST_F(EmbossDefinition, ThePortRoadFramesTheTextAndAddsOneLineEnd) {
    Define("2");
    settings.EmbosserPort = "COM1:";
    std::string text;
    const EmbossJob job = PrepareEmboss(page, false, 1, settings, text);
    EXPECT_EQ(job.road, EmbossRoad::Port);
    EXPECT_EQ(text, "O\r\n");
    EXPECT_EQ(settings.EmbosserResolution, "2");
    // Resolution 2 picks ESC B, which comes before graphics on, then the text, the added line end
    // and graphics off.
    EXPECT_EQ(job.stream,
              "\033B"
              "\033G"
              "O\r\n"
              "\r\n"
              "\033\xff");
}

TEST_F(EmbossDefinition, TheRawRoadSendsTheSameWithoutTheExtraLineEnd) {
    Define("3");
    settings.EmbosserPort = "WINDEV";
    std::string text;
    const EmbossJob raw = PrepareEmboss(page, false, 1, settings, text);
    // WINDEV with 1 takes the raw spooler, which gets no added CR LF.
    EXPECT_EQ(raw.road, EmbossRoad::RawSpooler);
    EXPECT_EQ(raw.stream,
              "\033C"
              "\033G"
              "O\r\n"
              "\033\xff");
    // The same port with 0 goes to the printer and gets the added line end back.
    const EmbossJob printed = PrepareEmboss(page, false, 0, settings, text);
    EXPECT_EQ(printed.road, EmbossRoad::Printer);
    EXPECT_EQ(printed.stream,
              "\033C"
              "\033G"
              "O\r\n"
              "\r\n"
              "\033\xff");
}

TEST_F(EmbossDefinition, AnyOtherResolutionSendsNoResolutionString) {
    for (const char* resolution : {"4", "", "low"}) {
        Define(resolution);
        std::string text;
        const EmbossJob job = PrepareEmboss(page, false, 0, settings, text);
        // "4" sends no resolution string even though RESOLUTION4 is defined, and "" and "low"
        // behave the same way.
        EXPECT_EQ(job.control.ResolutionString, "") << resolution;
        EXPECT_EQ(job.stream,
                  "\033G"
                  "O\r\n\r\n\033\xff")
            << resolution;
        // The definition's value is copied into the settings, whatever it is.
        EXPECT_EQ(settings.EmbosserResolution, resolution);
    }
}

TEST_F(EmbossDefinition, ALandscapeDefinitionSendsThePageTurned) {
    Define("1");
    std::string text;
    const EmbossJob job = PrepareEmboss(page, true, 0, settings, text);
    // Turned: one line of columns 0-1; cell 1 holds rows 2 and 1 ((0,2) bit 1,
    // (1,1) bit 16), cell 2 row 0 ((0,0) bit 1).
    EXPECT_EQ(text, "EA\r\n");
    // Resolution 1 picks ESC A.
    EXPECT_EQ(job.stream, "\033A\033GEA\r\n\r\n\033\xff");
}

TEST_F(EmbossDefinition, AMissingDefinitionSendsTheTextAlone) {
    settings.EmbosserName = "Not There";
    std::string text;
    // With no definition there is nothing to frame the text, but the printer road still adds a CR
    // LF.
    EXPECT_EQ(PrepareEmboss(page, false, 0, settings, text).stream, "O\r\n\r\n");
    // The resolution is cleared, replacing "old".
    EXPECT_EQ(settings.EmbosserResolution, "");
    settings.EmbosserPort = "WINDEV";
    // The raw road sends the text alone.
    EXPECT_EQ(PrepareEmboss(page, false, 1, settings, text).stream, "O\r\n");
}

TEST(ChooseEmbossRoad, OnlyWindevExactlyGoesToAnInstalledPrinter) {
    // Only the exact, case-sensitive port WINDEV leads to an installed printer: a nonzero number,
    // even -1, picks the raw spooler and 0 the printer. Any other port, even an empty one, is Port
    // whatever the number.
    EXPECT_EQ(ChooseEmbossRoad("WINDEV", 1), EmbossRoad::RawSpooler);
    EXPECT_EQ(ChooseEmbossRoad("WINDEV", -1), EmbossRoad::RawSpooler);
    EXPECT_EQ(ChooseEmbossRoad("WINDEV", 0), EmbossRoad::Printer);
    EXPECT_EQ(ChooseEmbossRoad("windev", 1), EmbossRoad::Port);
    EXPECT_EQ(ChooseEmbossRoad("COM2:", 1), EmbossRoad::Port);
    EXPECT_EQ(ChooseEmbossRoad("", 0), EmbossRoad::Port);
}

}  // namespace
}  // namespace dw
