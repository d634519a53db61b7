/*
 * Checks the dot filters on DotGrid pages against models written out in the tests.
 * OutlineRectangle is compared with a rule applied cell by cell. EdgeFilterPasses is compared with
 * ReferenceEdgeFilter, a cell-by-cell model of its four sweeps, on seeded random pages of many
 * sizes and densities. Known pages and cancelling through EdgeFilterHooks are tested too.
 * RandomPage makes the pages, and Filtered normalizes a page and runs the filter to the end with
 * no hooks.
 */
#include "image/core/DotFilters.h"

#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "tools/core/FloodFill.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using Art = std::vector<std::string>;

// Each cell independently becomes 1 with probability density, else 0. The caller seeds the
// generator, so a failing round repeats exactly.
DotGrid RandomPage(std::mt19937& rng, int w, int h, double density) {
    std::bernoulli_distribution dot(density);
    DotGrid page(w, h);
    for (Cell& c : page.Cells()) c = dot(rng) ? 1 : 0;
    return page;
}

// ---- outline filter ----------------------------------------------------------

TEST(OutlineRectangle, ADotGoesExactlyWhenItsFourNeighboursAreDotsInsideTheBox) {
    std::mt19937 rng(14);
    for (int round = 0; round < 300; ++round) {
        // Widths cycle from 1 to 13 and heights from 1 to 7. Densities step through 0.3, 0.45,
        // 0.6, 0.75 and 0.9.
        const int w = 1 + round % 13, h = 1 + round % 7;
        const DotGrid before = RandomPage(rng, w, h, 0.3 + 0.6 * (round % 5) / 4);
        // Boxes that lie inside, reach past any edge, or are one line thick.
        std::uniform_int_distribution<int> origin(-3, 8), extent(0, 10);
        // Origins from -3 put boxes partly off the page. An extent of 0 makes a box one line
        // thick, in which no dot has all four neighbours inside, so nothing is cleared.
        const int ox = origin(rng), oy = origin(rng), maxI = extent(rng), maxJ = extent(rng);
        DotGrid page = before;
        OutlineRectangle(page, ox, oy, maxI, maxJ);
        // A point off the page never counts as a dot, so dots on the page's border are always
        // kept.
        auto inBoxDot = [&](int x, int y) {
            return x >= ox && x <= ox + maxI && y >= oy && y <= oy + maxJ && before.Contains(x, y) &&
                   before.At(x, y) == 1;
        };
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                // The expectation reads the untouched copy, so every neighbour is judged as it was
                // before any cell was cleared.
                Cell expected = before.At(x, y);
                if (inBoxDot(x, y) && inBoxDot(x - 1, y) && inBoxDot(x + 1, y) && inBoxDot(x, y - 1) &&
                    inBoxDot(x, y + 1)) {
                    expected = 0;
                }
                ASSERT_EQ(page.At(x, y), expected)
                    << "cell " << x << "," << y << " box " << ox << "," << oy << " +" << maxI << "," << maxJ
                    << " page\n" << testing::PrintToString(ArtFromGrid(before));
            }
        }
    }
}

// ---- edge filter -------------------------------------------------------------

// The edge filter word for word: the four sweeps with their run state visit
// every cell, one after the other, for the page and then for every area.
class ReferenceEdgeFilter {
public:
    explicit ReferenceEdgeFilter(DotGrid& page) : p_(page) {}

    // The page is swept once and folded down to its marked dots. Then each cell still 0 seeds a
    // flood with the all-4 pattern, and that area is swept. A flood makes its area nonzero, so
    // each connected area of zeros is flooded and swept once. The final fold keeps only the cells
    // marked 6.
    void Run() {
        PatternCells solid;
        for (auto& column : solid) column.fill(4);
        NormalizePage(p_);
        Sequence();
        Fold();
        for (int x = 0; x <= p_.MaxX(); ++x) {
            for (int y = 0; y <= p_.MaxY(); ++y) {
                if (p_.At(x, y) != 0) continue;
                ToolPoints seed;
                seed.MouseCellX = x;
                seed.MouseCellY = y;
                FloodFillDots(p_, seed, solid);
                Sequence();
            }
        }
        Fold();
    }

private:
    // run_ is 1 while inside a run. With run_ at 0, the first cell valued 1, 4 or 6 is marked 6
    // and starts a run; a 0 or a 7 ends it. Only the first sweep turns a 6 met inside a run back
    // into 1, so marks made by later sweeps stay.
    void Visit(Cell& c, bool sweepOne) {
        if (sweepOne && c == 6 && run_ == 1) c = 1;
        if (run_ == 0 && (c == 1 || c == 4 || c == 6)) {
            c = 6;
            run_ = 1;
        }
        if (c == 0 || c == 7) run_ = 0;
    }
    // Four sweeps each start with no run: columns forward, then columns backward, then rows
    // forward, then rows backward. Cells still 1 or 4 afterwards become 7. Visit never marks a 7
    // and ends a run on it, so an area already swept acts as a gap later.
    void Sequence() {
        const int mx = p_.MaxX(), my = p_.MaxY();
        run_ = 0;
        for (int x = 0; x <= mx; ++x)
            for (int y = 0; y <= my; ++y) Visit(p_.At(x, y), true);
        run_ = 0;
        for (int x = mx; x >= 0; --x)
            for (int y = my; y >= 0; --y) Visit(p_.At(x, y), false);
        run_ = 0;
        for (int y = 0; y <= my; ++y)
            for (int x = 0; x <= mx; ++x) Visit(p_.At(x, y), false);
        run_ = 0;
        for (int y = my; y >= 0; --y)
            for (int x = mx; x >= 0; --x) Visit(p_.At(x, y), false);
        for (Cell& c : p_.Cells())
            if (c == 4 || c == 1) c = 7;
    }
    // A 6 becomes 1 and every other value, 7 included, becomes 0.
    void Fold() {
        for (Cell& c : p_.Cells()) c = c == 6 ? 1 : 0;
    }
    DotGrid& p_;
    int run_ = 0;
};

// The page is taken by value, so each call filters its own copy. The filter must report true,
// since no hook can cancel it.
DotGrid Filtered(DotGrid page) {
    ToolPoints points;
    PatternCells pattern{};
    NormalizePage(page);
    EXPECT_TRUE(EdgeFilterPasses(page, points, pattern, {}));
    return page;
}

TEST(EdgeFilter, GivesTheDotsOfTheSweepsCellForCell) {
    std::mt19937 rng(5105);
    for (int round = 0; round < 400; ++round) {
        // Over the 400 rounds, widths run from 1 to 17 within each height, and heights from 1 to
        // 11.
        const int w = 1 + round % 17, h = 1 + (round / 17) % 11;
        DotGrid page = RandomPage(rng, w, h, 0.05 + 0.9 * (round % 7) / 6);
        if (round % 3 == 0) page.At(w / 2, h / 2) = 5;  // a provisional mark counts as a dot
        DotGrid reference = page;
        ReferenceEdgeFilter(reference).Run();
        ASSERT_EQ(ArtFromGrid(Filtered(page)), ArtFromGrid(reference)) << "round " << round << " page\n"
                                                                       << testing::PrintToString(ArtFromGrid(page));
    }
}

TEST(EdgeFilter, KnownPages) {
    // An empty, full or single-dot page ends as just the dots at (0, 0) and (9, 7), the cells the
    // forward and backward column sweeps mark first.
    const Art corners = {"#.........", "..........", "..........", "..........",
                         "..........", "..........", "..........", ".........#"};
    // A 4 by 4 square with its top-left dot at (3, 2), solid or hollow, keeps
    // its rim without the corners.
    const Art rim = {"#.........", "..........", "....##....", "...#..#...",
                     "...#..#...", "....##....", "..........", ".........#"};
    struct Case {
        const char* name;
        Art page;
        const Art& expected;
    };
    const Case cases[] = {
        {"empty page", Art(8, ".........."), corners},
        {"full page", Art(8, "##########"), corners},
        {"lone dot", {"..........", "..........", "..........", ".....#....", "..........", "..........",
                      "..........", ".........."}, corners},
        {"solid square", {"..........", "..........", "...####...", "...####...", "...####...", "...####...",
                          "..........", ".........."}, rim},
        {"hollow square", {"..........", "..........", "...####...", "...#..#...", "...#..#...", "...####...",
                           "..........", ".........."}, rim},
    };
    for (const Case& c : cases) EXPECT_EQ(ArtFromGrid(Filtered(GridFromArt(c.page))), c.expected) << c.name;
}

// Cancelled counts its calls and answers true at call number cancelAt. The filter must stop there
// and return false. One area is flooded between each pair of checks, which gives cancelAt - 1
// floods.
TEST(EdgeFilter, StopsAtTheFirstCheckAfterACancel) {
    std::mt19937 rng(7);
    for (const int cancelAt : {1, 2, 5, 12}) {
        DotGrid page = RandomPage(rng, 30, 20, 0.5);
        ToolPoints points;
        PatternCells pattern{};
        int checks = 0, floods = 0;
        EdgeFilterHooks hooks;
        hooks.Cancelled = [&] { return ++checks >= cancelAt; };
        hooks.AreaFlooded = [&] { ++floods; };
        EXPECT_FALSE(EdgeFilterPasses(page, points, pattern, hooks)) << cancelAt;
        EXPECT_EQ(checks, cancelAt);
        EXPECT_EQ(floods, cancelAt - 1);
    }
}

}  // namespace
}  // namespace dw
