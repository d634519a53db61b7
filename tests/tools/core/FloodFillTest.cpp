#include "tools/core/FloodFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TestSupport.h"
#include "tools/core/DotPrimitives.h"
#include "tools/core/FillPatterns.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using Art = std::vector<std::string>;

ToolPoints Seed(double x, double y) {
    ToolPoints p;
    p.MouseCellX = x;
    p.MouseCellY = y;
    return p;
}

PatternCells Solid() {
    PatternCells cells;
    for (auto& column : cells) column.fill(4);
    return cells;
}

TEST(FloodFillDots, CheckerboardInsideABox) {
    DotGrid page(10, 8);
    ASSERT_EQ(DrawDotBox(page, ToolPoints{1, 1, 8, 6}, 1), DrawStatus::Done);
    EXPECT_EQ(FloodFillDots(page, Seed(4, 4), BuiltInPattern(1)), FillStatus::Filled);
    EXPECT_EQ(ArtFromGrid(page), (Art{
                                     "..........",
                                     ".########.",
                                     ".#4.4.4.#.",
                                     ".#.4.4.4#.",
                                     ".#4.4.4.#.",
                                     ".#.4.4.4#.",
                                     ".########.",
                                     "..........",
                                 }));
}

TEST(FloodFillDots, NeighbouringFillsLineUpWithoutASeam) {
    PatternCells diagonal{};
    for (int i = 0; i < 6; ++i) diagonal[i][i] = 4;
    DotGrid page = GridFromArt({
        ".......#......",
        ".......#......",
        ".......#......",
    });
    EXPECT_EQ(FloodFillDots(page, Seed(2, 1), diagonal), FillStatus::Filled);
    EXPECT_EQ(FloodFillDots(page, Seed(12, 2), diagonal), FillStatus::Filled);
    // Anchored to the page origin, not to either seed.
    EXPECT_EQ(ArtFromGrid(page), (Art{
                                     "4.....4#....4.",
                                     ".4.....#.....4",
                                     "..4....#4.....",
                                 }));
}

TEST(FloodFillDots, SeedOnADotChangesNothing) {
    DotGrid page = GridFromArt({"...", ".#.", "..."});
    const DotGrid before = page;
    EXPECT_EQ(FloodFillDots(page, Seed(1, 1), Solid()), FillStatus::SeedOnDot);
    EXPECT_EQ(page, before);
}

TEST(FloodFillDots, SeedOffThePageChangesNothing) {
    DotGrid page(4, 3);
    for (const ToolPoints& seed : {Seed(4, 0), Seed(0, 3), Seed(-1, 1), Seed(1, -0.6), Seed(3.5, 0),
                                   Seed(std::nan(""), 0), Seed(1e300, 1)}) {
        EXPECT_EQ(FloodFillDots(page, seed, Solid()), FillStatus::SeedOffPage);
    }
    EXPECT_EQ(page, DotGrid(4, 3));
}

TEST(FloodFillDots, SeedIsRoundedHalvesToEven) {
    DotGrid page = GridFromArt({"..#..", "..#..", "..#.."});
    // (2.5, 0.5) rounds to (2, 0), a dot; (2.6, 0.4) to (3, 0), the right side.
    EXPECT_EQ(FloodFillDots(page, Seed(2.5, 0.5), Solid()), FillStatus::SeedOnDot);
    EXPECT_EQ(FloodFillDots(page, Seed(2.6, 0.4), Solid()), FillStatus::Filled);
    EXPECT_EQ(ArtFromGrid(page), (Art{"..#44", "..#44", "..#44"}));
}

TEST(FloodFillDots, RefillsAnEarlierPatternWithTheCurrentOne) {
    DotGrid page = GridFromArt({"#####", "#4.4#", "#.4.#", "#####"});
    EXPECT_EQ(FloodFillDots(page, Seed(1, 1), Solid()), FillStatus::Filled);
    EXPECT_EQ(ArtFromGrid(page), (Art{"#####", "#444#", "#444#", "#####"}));
    // An empty pattern (nothing chosen yet) clears the provisional dots.
    EXPECT_EQ(FloodFillDots(page, Seed(2, 2), PatternCells{}), FillStatus::Filled);
    EXPECT_EQ(ArtFromGrid(page), (Art{"#####", "#...#", "#...#", "#####"}));
}

TEST(FloodFillDots, MarksOfOtherCommandsBoundTheRegionButASeedOnOneIsTaken) {
    DotGrid page = GridFromArt({"#####", "#565#", "#.7.#", "#####"});
    EXPECT_EQ(FloodFillDots(page, Seed(2, 1), Solid()), FillStatus::Filled);
    EXPECT_EQ(ArtFromGrid(page), (Art{"#####", "#545#", "#.7.#", "#####"}));
}

TEST(FloodFillDots, DiagonalChainIsAClosedBoundary) {
    DotGrid page = GridFromArt({"...#", "..#.", ".#..", "#..."});
    EXPECT_EQ(FloodFillDots(page, Seed(0, 0), Solid()), FillStatus::Filled);
    EXPECT_EQ(ArtFromGrid(page), (Art{"444#", "44#.", "4#..", "#..."}));
}

TEST(FloodFillDots, LeftoverMarksAreTakenInAndNoneRemain) {
    // A frontier mark (2) in the middle area spreads there; a region mark (3)
    // on the right is filled but does not spread.
    DotGrid page = GridFromArt({"..#2.#.3", "..#..#.."});
    EXPECT_EQ(FloodFillDots(page, Seed(0, 0), Solid()), FillStatus::Filled);
    EXPECT_EQ(ArtFromGrid(page), (Art{"44#44#.4", "44#44#.."}));
}

// The fill worked out the slow way, pass after pass over the whole page: mark
// the seed, then mark every frontier cell found until a pass finds none.
void SlowFill(DotGrid& page, int sx, int sy, const PatternCells& pattern) {
    if (page.At(sx, sy) == 1) return;
    auto mark = [&](int x, int y) {
        page.At(x, y) = 3;
        const int nx[] = {x, x - 1, x + 1, x};
        const int ny[] = {y - 1, y, y, y + 1};
        for (int k = 0; k < 4; ++k) {
            if (page.Contains(nx[k], ny[k]) && (page.At(nx[k], ny[k]) == 0 || page.At(nx[k], ny[k]) == 4)) {
                page.At(nx[k], ny[k]) = 2;
            }
        }
    };
    mark(sx, sy);
    for (bool found = true; found;) {
        found = false;
        for (int y = 0; y < page.Height(); ++y) {
            for (int x = 0; x < page.Width(); ++x) {
                if (page.At(x, y) == 2) mark(x, y), found = true;
            }
        }
    }
    for (int x = 0; x < page.Width(); ++x) {
        for (int y = 0; y < page.Height(); ++y) {
            if (page.At(x, y) == 3) page.At(x, y) = pattern[x % 6][y % 6];
        }
    }
}

TEST(FloodFillDots, AgreesWithTheWholePagePassesOnRandomPages) {
    std::mt19937 random(20240611);
    const Cell values[] = {0, 0, 0, 0, 0, 1, 1, 1, 4, 4, 5, 6, 7, 2, 3};
    for (int round = 0; round < 300; ++round) {
        DotGrid page(1 + random() % 23, 1 + random() % 17);
        // Few or no leftover marks on most pages, more on some.
        const int choices = round % 3 == 0 ? 15 : 13;
        for (Cell& v : page.Cells()) v = values[random() % choices];
        const int sx = random() % page.Width(), sy = random() % page.Height();
        const PatternCells pattern = BuiltInPattern(1 + round % 9);
        const bool onDot = page.At(sx, sy) == 1;
        DotGrid expected = page;
        SlowFill(expected, sx, sy, pattern);
        EXPECT_EQ(FloodFillDots(page, Seed(sx, sy), pattern),
                  onDot ? FillStatus::SeedOnDot : FillStatus::Filled);
        ASSERT_EQ(ArtFromGrid(page), ArtFromGrid(expected))
            << "round " << round << " seed " << sx << "," << sy;
    }
}

// Larger pages with regions that reach the edges and wind round each other,
// values the fill does not know, and seeds anywhere (on the page or off it,
// whole or not). A page without fill marks is filled both ways, with and
// without the look for leftover marks, and gives the same cells.
TEST(FloodFillDots, AgreesWithTheWholePagePassesOnLargerPagesWithAnySeed) {
    std::mt19937 random(2120);
    const Cell values[] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 4, 4, 5, 6, 7, -3, 9, 2, 3};
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + random() % 61, h = 1 + random() % 47;
        DotGrid page(w, h);
        const bool marks = round % 4 == 0;
        const int choices = marks ? 19 : 17;
        // Sparse pages make wide regions, dense ones many small ones.
        const unsigned dense = random() % 3;
        for (Cell& v : page.Cells()) v = random() % 4 <= dense ? values[random() % choices] : 0;
        const double sx = -2.0 + (w + 4) * (random() % 1000) / 1000.0;
        const double sy = -2.0 + (h + 4) * (random() % 1000) / 1000.0;
        const PatternCells pattern = round % 10 == 0 ? PatternCells{} : BuiltInPattern(1 + round % 9);
        const double nx = std::nearbyint(sx), ny = std::nearbyint(sy);
        const bool onPage = nx >= 0 && nx < w && ny >= 0 && ny < h;
        DotGrid expected = page;
        FillStatus expectedStatus = FillStatus::SeedOffPage;
        if (onPage) {
            const int x = static_cast<int>(nx), y = static_cast<int>(ny);
            expectedStatus = page.At(x, y) == 1 ? FillStatus::SeedOnDot : FillStatus::Filled;
            SlowFill(expected, x, y, pattern);
        }
        for (const LeftoverMarks leftovers : {LeftoverMarks::Possible, LeftoverMarks::None}) {
            if (marks && leftovers == LeftoverMarks::None) continue;
            DotGrid filled = page;
            EXPECT_EQ(FloodFillDots(filled, Seed(sx, sy), pattern, leftovers), expectedStatus);
            ASSERT_EQ(ArtFromGrid(filled), ArtFromGrid(expected))
                << "round " << round << " seed " << sx << "," << sy << " page\n"
                << testing::PrintToString(ArtFromGrid(page));
        }
    }
}

// A series of fills with lines drawn between them, on random pages (marks of
// other commands, leftover fill marks on some), gives the page and the
// statuses that the same fills and lines give one after the other. Lines are
// dashed on some pages, so regions that a line cuts apart may stay joined.
TEST(FillSeries, LeavesWhatTheFillsLeaveOneAfterTheOther) {
    std::mt19937 random(6101);
    const Cell values[] = {0, 0, 0, 0, 0, 0, 1, 1, 4, 4, 5, 6, 7, 9, 2, 3};
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + random() % 40, h = 1 + random() % 30;
        DotGrid page(w, h);
        const int choices = round % 5 == 0 ? 16 : 14;
        const unsigned dense = random() % 3;
        for (Cell& v : page.Cells()) v = random() % 6 <= dense ? values[random() % choices] : 0;
        const int style = round % 3 == 0 ? 2 + static_cast<int>(random() % 3) : 1;
        auto anywhere = [&](int size) { return -1.5 + (size + 3) * (random() % 1000) / 1000.0; };

        DotGrid oneByOne = page;
        FillSeries series(page);
        std::vector<size_t> setCells;
        const int steps = 1 + static_cast<int>(random() % 40);
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(testing::Message() << "round " << round << " step " << step);
            if (random() % 2) {
                const ToolPoints line{anywhere(w), anywhere(h), anywhere(w), anywhere(h)};
                setCells.clear();
                const DrawStatus drawn = DrawDotLine(page, line, style, &setCells);
                series.DotsSet(setCells);
                ASSERT_EQ(DrawDotLine(oneByOne, line, style), drawn);
            } else {
                const ToolPoints seed = Seed(anywhere(w), anywhere(h));
                const PatternCells pattern = random() % 8 == 0 ? PatternCells{} : BuiltInPattern(1 + random() % 9);
                ASSERT_EQ(series.Fill(seed, pattern), FloodFillDots(oneByOne, seed, pattern));
            }
            // Now and then the fills so far are written, and the series goes on.
            if (random() % 10 == 0) {
                series.Finish();
                ASSERT_EQ(ArtFromGrid(page), ArtFromGrid(oneByOne));
            }
        }
        series.Finish();
        ASSERT_EQ(ArtFromGrid(page), ArtFromGrid(oneByOne)) << "round " << round;
    }
}

TEST(NormalizePage, EveryMarkBecomesADotAndEverythingElseEmpty) {
    DotGrid page = GridFromArt({"0123", "4567", "..#."});
    page.At(3, 2) = -3;
    NormalizePage(page);
    EXPECT_EQ(ArtFromGrid(page), (Art{".###", "####", "..#."}));
}

}  // namespace
}  // namespace dw
