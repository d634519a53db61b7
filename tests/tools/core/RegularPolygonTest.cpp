#include "tools/core/RegularPolygon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "app/core/Numbers.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using Art = std::vector<std::string>;
using Cells = std::vector<std::pair<int, int>>;

// The cell of every corner, corner 0 first.
Cells CornerCells(const PolygonState& p) {
    Cells cells;
    for (const PolySide& s : p.Sides) cells.emplace_back(static_cast<int>(Int(s.x1 / 6)), static_cast<int>(Int(s.y1 / 6)));
    return cells;
}

TEST(RegularPolygon, TheDragGivesTheSideLengthAndEveryCorner) {
    struct Case {
        const char* what;
        int n;
        double dragX, dragY;
        double length;
        Cells corners;
    };
    const Case cases[] = {
        {"hexagon dragged right", 6, 363, 315, 60, {{50, 50}, {60, 50}, {65, 59}, {60, 67}, {50, 67}, {45, 59}}},
        {"hexagon dragged left: turned about the press", 6, 243, 315, -60,
         {{50, 50}, {40, 50}, {35, 41}, {40, 33}, {50, 33}, {55, 41}}},
        {"a tie takes the vertical offset with its sign", 4, 333, 273, -30, {{50, 50}, {45, 50}, {45, 45}, {50, 45}}},
        {"a vertical drag gives the same shape", 3, 303, 363, 60, {{50, 50}, {60, 50}, {55, 59}}},
        {"one side is one horizontal segment", 1, 333, 303, 30, {{50, 50}}},
        {"two sides go there and back", 2, 333, 303, 30, {{50, 50}, {55, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolygonState p;
        StartPolygon(p, c.n, 303, 303);
        ASSERT_TRUE(DragPolygon(p, c.n, c.dragX, c.dragY));
        EXPECT_EQ(p.PolygonSideLength, c.length);
        EXPECT_EQ(CornerCells(p), c.corners);
        if (c.n > 1) {
            EXPECT_TRUE(test::ChainClosed(p.Sides));
        }
        EXPECT_DOUBLE_EQ(p.Sides[0].y2, 303);  // the first side is horizontal
    }
}

TEST(RegularPolygon, TheChainAlwaysHoldsExactlyTheCurrentSides) {
    PolygonState p;
    StartPolygon(p, 6, 303, 303);
    EXPECT_EQ(p.Sides.size(), 6u);
    EXPECT_FALSE(PolygonHasSize(p));
    // A drag of no length keeps the shape as it was.
    EXPECT_FALSE(DragPolygon(p, 6, 303, 303));
    ASSERT_TRUE(DragPolygon(p, 6, 363, 303));
    const std::vector<PolySide> before = p.Sides;
    EXPECT_FALSE(DragPolygon(p, 6, 303, 303));
    EXPECT_EQ(CornerCells(p), Cells({{50, 50}, {60, 50}, {65, 59}, {60, 67}, {50, 67}, {45, 59}}));
    // A count lowered or raised since the press: no stale sides, none missing.
    ASSERT_TRUE(DragPolygon(p, 3, 363, 303));
    EXPECT_EQ(p.Sides.size(), 3u);
    EXPECT_TRUE(test::ChainClosed(p.Sides));
    ASSERT_TRUE(DragPolygon(p, 8, 363, 303));
    EXPECT_EQ(p.Sides.size(), 8u);
    EXPECT_TRUE(test::ChainClosed(p.Sides));
    // No count, or no shape started: nothing.
    PolygonState none;
    StartPolygon(none, 0, 303, 303);
    EXPECT_TRUE(none.Sides.empty());
    EXPECT_FALSE(none.PolygonDrawing);
    EXPECT_FALSE(DragPolygon(none, 5, 400, 303));
    EXPECT_FALSE(DragPolygon(p, 0, 400, 303));
}

TEST(RegularPolygon, TheCommitDrawsEverySideAndEmptiesTheShape) {
    struct Case {
        const char* what;
        int n;
        double pressX, dragX;
        int style;
        int pageW, pageH;
        DrawStatus status;
        Art art;
    };
    const Case cases[] = {
        {"a square", 4, 3, 27, 1, 6, 6, DrawStatus::Done, {"#####.", "#...#.", "#...#.", "#...#.", "#####.", "......"}},
        // Each side is drawn from its end, so the dash starts at the far corner.
        {"a dashed square", 4, 3, 27, 2, 5, 5, DrawStatus::Done, {"#.#.#", ".....", "#...#", ".....", "#.#.#"}},
        {"two sides there and back", 2, 3, 27, 1, 6, 2, DrawStatus::Done, {"#####.", "......"}},
        // The second side leaves the page at its first cell: the rest is not drawn.
        {"a square off the bottom", 4, 9, 27, 1, 6, 4, DrawStatus::OffPage, {"......", ".####.", "......", "......"}},
        {"a press without a drag", 5, 9, 9, 1, 4, 4, DrawStatus::Done, {"....", "....", "....", "...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolygonState p;
        StartPolygon(p, c.n, c.pressX, c.pressX);
        DragPolygon(p, c.n, c.dragX, c.pressX);
        p.edit.VertexHandleShown = true;
        DotGrid page(c.pageW, c.pageH);
        EXPECT_EQ(CommitPolygon(page, p, c.style), c.status);
        EXPECT_EQ(ArtFromGrid(page), c.art);
        EXPECT_TRUE(p.Sides.empty());
        EXPECT_FALSE(p.PolygonDrawing);
        EXPECT_FALSE(p.edit.VertexHandleShown);
    }
}

}  // namespace
}  // namespace dw
