/*
 * Tests the dot drawing routines for lines, boxes and ellipses on small DotGrid pages, comparing
 * the result with text art. The tests fix the dash rule, under which style n sets n - n/2
 * positions and then skips n/2. They also fix how stepped and non-stepped coordinates are rounded,
 * and the status each call returns: Done, NoShape, OffPage or BadInput. Each drawing stops at the
 * first position off the page, and invalid input writes nothing. The exhaustive edge test also
 * passes an out-vector to DrawDotLine to catch any write past the page's last cell.
 */
#include "tools/core/DotPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSupport.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using Art = std::vector<std::string>;

// Wraps the start and end points in the ToolPoints form that the drawing routines take.
ToolPoints Points(double x0, double y0, double x1, double y1) { return ToolPoints{x0, y0, x1, y1}; }

// ---- dash rule -------------------------------------------------------------

TEST(DashRule, EveryStyleSetsItsRunThenSkipsItsGap) {
    // Style n sets n - n/2 positions and then skips n/2. For example, style 3 sets 2 and skips 1,
    // and style 10 sets 5 and skips 5.
    const int set[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    const int skipped[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5};
    for (int n = 1; n <= 10; ++n) {
        DotGrid page(30, 1);
        ASSERT_EQ(DrawDotLine(page, Points(0, 0, 29, 0), n), DrawStatus::Done);
        std::string period = std::string(set[n - 1], '#') + std::string(skipped[n - 1], '.');
        std::string expected;
        while (expected.size() < 30) expected += period;
        expected.resize(30);
        EXPECT_EQ(ArtFromGrid(page)[0], expected) << "style " << n;
    }
}

// ---- DrawDotLine -----------------------------------------------------------

TEST(DrawDotLine, DashedWithPeriodsTwoAndFour) {
    DotGrid page(7, 1);
    DrawDotLine(page, Points(0, 0, 6, 0), 2);
    EXPECT_EQ(ArtFromGrid(page), Art{"#.#.#.#"});
    page.Fill(0);
    DrawDotLine(page, Points(0, 0, 6, 0), 4);
    EXPECT_EQ(ArtFromGrid(page), Art{"##..##."});
    // The pattern starts at the start point, whichever way the line runs.
    page.Fill(0);
    DrawDotLine(page, Points(6, 0, 0, 0), 4);
    // Drawn from column 6, style 4 sets 6 and 5, skips 4 and 3, then sets 2 and 1.
    EXPECT_EQ(ArtFromGrid(page), Art{".##..##"});
}

TEST(DrawDotLine, ShallowLineStepsInXAndTakesTheRowBelowTheLine) {
    DotGrid page(11, 6);
    // The slope is -3/10. Each column's y comes from the line and is floored: at x = 10 it is
    // exactly 2, at x = 7 it is 2.9, which floors to 2.
    EXPECT_EQ(DrawDotLine(page, Points(0, 5, 10, 2), 1), DrawStatus::Done);
    EXPECT_EQ(ArtFromGrid(page), (Art{
                                     "...........",
                                     "...........",
                                     ".......####",
                                     "....###....",
                                     ".###.......",
                                     "#..........",
                                 }));
    // At x = 1 the line's y is 5 - 0.3 = 4.7, and the row below it is 4.
    EXPECT_EQ(page.At(1, 4), 1);  // Int(4.7)
}

TEST(DrawDotLine, SteepLinesStepInY) {
    DotGrid up(6, 7);
    DrawDotLine(up, Points(2, 6, 4, 0), 1);
    EXPECT_EQ(ArtFromGrid(up), (Art{"....#.", "...#..", "...#..", "...#..", "..#...", "..#...", "..#..."}));
    DotGrid down(5, 7);
    DrawDotLine(down, Points(1, 0, 3, 6), 2);
    EXPECT_EQ(ArtFromGrid(down), (Art{".#...", ".....", ".#...", ".....", "..#..", ".....", "...#."}));
    DotGrid left(7, 5);
    DrawDotLine(left, Points(6, 1, 0, 4), 1);
    EXPECT_EQ(ArtFromGrid(left), (Art{".......", ".....##", "...##..", ".##....", "#......"}));
}

TEST(DrawDotLine, WholeEndPointsAlwaysEndOnTheEndCell) {
    // Lines whose last row computed in floating point falls a hair short.
    for (const auto& [x1, y1] : {std::pair{22, 15}, {23, 13}, {39, 31}, {43, 23}}) {
        DotGrid page(50, 40);
        ASSERT_EQ(DrawDotLine(page, Points(0, 0, x1, y1), 1), DrawStatus::Done);
        // The end cell is set, and the cell one row above it is not, so the last row was not
        // computed a hair short.
        EXPECT_EQ(page.At(x1, y1), 1) << x1 << "," << y1;
        EXPECT_EQ(page.At(x1, y1 - 1), 0) << x1 << "," << y1;
        // Drawn from the other end it ends on the first cell.
        DotGrid back(50, 40);
        DrawDotLine(back, Points(x1, y1, 0, 0), 1);
        EXPECT_EQ(back.At(0, 0), 1);
        EXPECT_EQ(back.At(x1, y1), 1);
    }
}

TEST(DrawDotLine, NothingWithoutAStartOrForASinglePoint) {
    DotGrid page(5, 5);
    EXPECT_EQ(DrawDotLine(page, Points(-1, -1, 3, 3), 1), DrawStatus::NoShape);
    EXPECT_EQ(DrawDotLine(page, Points(-0.25, 2, 3, 3), 1), DrawStatus::NoShape);
    // A single point counts as Done, yet writes nothing.
    EXPECT_EQ(DrawDotLine(page, Points(2, 2, 2, 2), 1), DrawStatus::Done);
    EXPECT_EQ(page, DotGrid(5, 5));
}

TEST(DrawDotLine, SetsDotsOverMarksAndNeverClears) {
    DotGrid page = GridFromArt({"4#5.7"});
    // Set positions 0, 2 and 4 overwrite the marks 4 and 7. The skipped positions keep whatever
    // they held, so 1 stays set and 3 stays clear.
    DrawDotLine(page, Points(0, 0, 4, 0), 2);
    EXPECT_EQ(ArtFromGrid(page), Art{"###.#"});
}

TEST(DrawDotLine, StopsAtTheFirstCellOffThePage) {
    DotGrid page(5, 4);
    EXPECT_EQ(DrawDotLine(page, Points(2, 2, 2, -3), 1), DrawStatus::OffPage);
    EXPECT_EQ(ArtFromGrid(page), (Art{"..#..", "..#..", "..#..", "....."}));
    // A position the dash would skip still ends the line.
    page.Fill(0);
    // Style 2 sets 0, 2 and 4. Position 5 is off the page and ends the line, even though the dash
    // would skip it.
    EXPECT_EQ(DrawDotLine(page, Points(0, 3, 9, 3), 2), DrawStatus::OffPage);
    EXPECT_EQ(ArtFromGrid(page)[3], "#.#.#");
    // A start off the page writes nothing.
    page.Fill(0);
    EXPECT_EQ(DrawDotLine(page, Points(7, 1, 0, 1), 1), DrawStatus::OffPage);
    EXPECT_EQ(page, DotGrid(5, 4));
}

TEST(DrawDotLine, FractionalPointsRoundTheSteppedCoordinateAndFloorTheOther) {
    DotGrid page(10, 7);
    EXPECT_EQ(DrawDotLine(page, Points(1.5, 0.5, 8.25, 4.75), 1), DrawStatus::Done);
    // x = 1.5, 2.5, ... 7.5 rounds to the even neighbour: columns 2, 2, 4, 4, 6, 6, 8.
    EXPECT_EQ(ArtFromGrid(page), (Art{
                                     "..#.......",
                                     "..#.#.....",
                                     "....#.....",
                                     "......#...",
                                     "........#.",
                                     "..........",
                                     "..........",
                                 }));
    DotGrid steep(10, 7);
    EXPECT_EQ(DrawDotLine(steep, Points(6.6, 5.5, 2.5, 0.2), 1), DrawStatus::Done);
    EXPECT_EQ(ArtFromGrid(steep), (Art{
                                      "..#.......",
                                      "..........",
                                      "...##.....",
                                      "..........",
                                      ".....#....",
                                      "..........",
                                      "......#...",
                                  }));
}

TEST(DrawDotLine, RefusesBadInputAndWritesNothing) {
    DotGrid page(5, 5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN and infinite coordinates are refused, as are styles outside kMinLineStyle to
    // kMaxLineStyle (1 to 10 here).
    EXPECT_EQ(DrawDotLine(page, Points(0, 0, nan, 2), 1), DrawStatus::BadInput);
    EXPECT_EQ(DrawDotLine(page, Points(0, 0, 4, INFINITY), 1), DrawStatus::BadInput);
    EXPECT_EQ(DrawDotLine(page, Points(0, 0, 4, 0), 0), DrawStatus::BadInput);
    EXPECT_EQ(DrawDotLine(page, Points(0, 0, 4, 0), 11), DrawStatus::BadInput);
    EXPECT_EQ(page, DotGrid(5, 5));
}

TEST(DrawDotLine, FarEndPointsStopAtTheEdgeQuickly) {
    DotGrid page(5, 5);
    // An end point 1e12 cells away ends the walk at the edge rather than stepping toward it.
    EXPECT_EQ(DrawDotLine(page, Points(0, 2, 1e12, 2), 1), DrawStatus::OffPage);
    EXPECT_EQ(ArtFromGrid(page)[2], "#####");
    page.Fill(0);
    // Columns 0.5, 1.5, ... round to 0, 2, 2, 4, 4, then 6 is off the page.
    EXPECT_EQ(DrawDotLine(page, Points(0.5, 2, 1e300, 2), 1), DrawStatus::OffPage);
    EXPECT_EQ(ArtFromGrid(page)[2], "#.#.#");
}

// Every style drawn from inside the page to each edge and corner, and on
// past it: each position up to the edge takes the dash rule, the walk stops
// at the first position off the page, and nothing else is written, past the
// page's last cell least of all. The page keeps room behind its cells, so
// that such a write shows in the list of cells set rather than breaking the
// heap.
TEST(DrawDotLine, EveryStyleStopsAtEachEdgeAndCorner) {
    // The page is 9 by 9 with its centre at (4, 4), so from the centre every edge is 4 steps away.
    constexpr int kSide = 9, kCentre = 4;
    const struct {
        const char* edge;
        int dx, dy;
    } directions[] = {{"right", 1, 0},        {"left", -1, 0},     {"bottom", 0, 1},       {"top", 0, -1},
                      {"bottom right", 1, 1}, {"top right", 1, -1}, {"bottom left", -1, 1}, {"top left", -1, -1}};
    const struct {
        const char* what;
        double beyond;
    } ends[] = {{"ending on the edge", 0}, {"ending past it", 5}, {"ending past it at a fraction", 5.5}};
    for (int n = kMinLineStyle; n <= kMaxLineStyle; ++n) {
        for (const auto& d : directions) {
            for (const int stepsToEdge : {kCentre, 1, 0}) {
                for (const auto& end : ends) {
                    // The start sits stepsToEdge steps short of the edge in direction (dx, dy): 4
                    // starts from the centre, 0 starts on the edge.
                    const int x0 = kCentre + (kCentre - stepsToEdge) * d.dx;
                    const int y0 = kCentre + (kCentre - stepsToEdge) * d.dy;
                    const double length = stepsToEdge + end.beyond;
                    DotGrid page(kSide, kSide);
                    page.Cells().reserve(page.Cells().size() * 2);
                    DotGrid expected(kSide, kSide);
                    std::vector<size_t> expectedCells;
                    // The first n - n/2 positions of every n are set.
                    for (int k = 0; length > 0 && k <= stepsToEdge; ++k) {
                        // For style 3, k % 3 of 0 or 1 is set and 2 is skipped.
                        if (k % n >= n - n / 2) continue;
                        expected.At(x0 + k * d.dx, y0 + k * d.dy) = 1;
                        expectedCells.push_back(expected.Index(x0 + k * d.dx, y0 + k * d.dy));
                    }
                    std::vector<size_t> setCells;
                    const DrawStatus status =
                        DrawDotLine(page, Points(x0, y0, x0 + length * d.dx, y0 + length * d.dy), n, &setCells);
                    const std::string trace = "style " + std::to_string(n) + ", to the " + d.edge + " from " +
                                              std::to_string(stepsToEdge) + " steps before it, " + end.what;
                    // Only a line that ends exactly on the edge returns Done. Any reach past the
                    // edge returns OffPage.
                    EXPECT_EQ(status, end.beyond > 0 ? DrawStatus::OffPage : DrawStatus::Done) << trace;
                    EXPECT_EQ(setCells, expectedCells) << trace;
                    EXPECT_EQ(ArtFromGrid(page), ArtFromGrid(expected)) << trace;
                }
            }
        }
    }
}

// ---- DrawDotBox ------------------------------------------------------------

TEST(DrawDotBox, DashCounterRunsOnFromTheHorizontalIntoTheVerticalSides) {
    DotGrid page(5, 3);
    // Style 3 sets two positions and skips one. The count carries on from the horizontal sides
    // into the vertical ones, which is why each vertical side's middle cell is set.
    EXPECT_EQ(DrawDotBox(page, Points(0, 0, 4, 2), 3), DrawStatus::Done);
    EXPECT_EQ(ArtFromGrid(page), (Art{"##.##", "#...#", "##.##"}));
}

TEST(DrawDotBox, EitherCornerOrderGivesTheSameSolidBox) {
    const Art expected{".....", ".####", ".#..#", ".####"};
    DotGrid page(5, 4);
    DrawDotBox(page, Points(1, 1, 4, 3), 1);
    EXPECT_EQ(ArtFromGrid(page), expected);
    page.Fill(0);
    DrawDotBox(page, Points(4, 3, 1, 1), 1);
    EXPECT_EQ(ArtFromGrid(page), expected);
}

TEST(DrawDotBox, CoincidingCornersSetOneCell) {
    DotGrid page(3, 3);
    EXPECT_EQ(DrawDotBox(page, Points(1, 1, 1, 1), 4), DrawStatus::Done);
    // With both corners on one cell, that cell is set once, whatever the dash style.
    EXPECT_EQ(ArtFromGrid(page), (Art{"...", ".#.", "..."}));
}

TEST(DrawDotBox, StopsAtTheFirstCellOffThePage) {
    DotGrid page(5, 4);
    EXPECT_EQ(DrawDotBox(page, Points(1, 1, 6, 2), 1), DrawStatus::OffPage);
    // The horizontal sides reach the edge; the vertical sides are never drawn.
    EXPECT_EQ(ArtFromGrid(page), (Art{".....", ".####", ".####", "....."}));
    page.Fill(0);
    EXPECT_EQ(DrawDotBox(page, Points(1, 1, 3, 5), 1), DrawStatus::OffPage);
    // The box's lower side is at row 5, below the 4-row page, and the call sets no cell at all.
    EXPECT_EQ(page, DotGrid(5, 4));  // the lower side is off the page from its first pair
}

TEST(DrawDotBox, NothingWithoutAStart) {
    DotGrid page(3, 3);
    EXPECT_EQ(DrawDotBox(page, Points(-1, 0, 2, 2), 1), DrawStatus::NoShape);
    // Style 12 is outside the valid range, so the box is refused.
    EXPECT_EQ(DrawDotBox(page, Points(0, 0, 2, 2), 12), DrawStatus::BadInput);
    EXPECT_EQ(page, DotGrid(3, 3));
}

// ---- DrawDotEllipse --------------------------------------------------------

TEST(DrawDotEllipse, CirclesOfRadiusOneAndTwo) {
    struct Case {
        int r, n;
        Art art;
    };
    const Case cases[] = {
        {1, 1, {".....", ".###.", ".#.#.", ".###.", "....."}},
        {1, 2, {".....", "..#..", ".#.#.", "..#..", "....."}},
        {2, 1, {".......", "..###..", ".##.##.", ".#...#.", ".##.##.", "..###..", "......."}},
        {2, 2, {".......", "...#...", "..#.#..", ".#...#.", "..#.#..", "...#...", "......."}},
    };
    for (const Case& c : cases) {
        // The page leaves one empty cell of border around the circle on every side.
        DotGrid page(2 * c.r + 3, 2 * c.r + 3);
        // The radius is the horizontal distance from the centre to the second point.
        const double centre = c.r + 1;
        EXPECT_EQ(DrawDotEllipse(page, Points(centre, centre, centre + c.r, centre), 1.0, c.n),
                  DrawStatus::Done);
        EXPECT_EQ(ArtFromGrid(page), c.art) << "radius " << c.r << " style " << c.n;
    }
}

TEST(DrawDotEllipse, AspectShrinksTheShorterRadius) {
    DotGrid wide(9, 5);
    DrawDotEllipse(wide, Points(4, 2, 7, 2), 0.5, 1);  // 3 across, 1.5 down
    EXPECT_EQ(ArtFromGrid(wide), (Art{"....#....", ".###.###.", ".#.....#.", ".###.###.", "....#...."}));
    DotGrid tall(5, 9);
    DrawDotEllipse(tall, Points(2, 4, 4, 4), 2.0, 1);  // 1 across, 2 down
    EXPECT_EQ(ArtFromGrid(tall),
              (Art{".....", ".....", "..#..", ".#.#.", ".#.#.", ".#.#.", "..#..", ".....", "....."}));
}

TEST(DrawDotEllipse, OnlyThePartOnThePageIsDrawn) {
    DotGrid page(4, 4);
    // A circle centred on the corner cell draws only its quarter on the page.
    EXPECT_EQ(DrawDotEllipse(page, Points(0, 0, 2, 0), 1.0, 1), DrawStatus::Done);
    EXPECT_EQ(ArtFromGrid(page), (Art{"..#.", ".##.", "##..", "...."}));
}

TEST(DrawDotEllipse, RadiusBelowOneDrawsNothing) {
    DotGrid page(5, 5);
    EXPECT_EQ(DrawDotEllipse(page, Points(2, 2, 2, 4), 1.0, 1), DrawStatus::NoShape);
    // Only the horizontal distance counts as the radius. Both 0 and 0.5 are below one, though the
    // second point sits two rows down.
    EXPECT_EQ(DrawDotEllipse(page, Points(2, 2, 2.5, 4), 1.0, 1), DrawStatus::NoShape);
    EXPECT_EQ(page, DotGrid(5, 5));
}

TEST(DrawDotEllipse, RefusesBadInput) {
    DotGrid page(5, 5);
    // A radius of 1e9 cells is refused, as is a NaN aspect and a style of 0.
    EXPECT_EQ(DrawDotEllipse(page, Points(2, 2, 1e9, 2), 1.0, 1), DrawStatus::BadInput);
    EXPECT_EQ(DrawDotEllipse(page, Points(2, 2, 4, 2), std::nan(""), 1), DrawStatus::BadInput);
    EXPECT_EQ(DrawDotEllipse(page, Points(2, 2, 4, 2), 1.0, 0), DrawStatus::BadInput);
    EXPECT_EQ(page, DotGrid(5, 5));
}

}  // namespace
}  // namespace dw
