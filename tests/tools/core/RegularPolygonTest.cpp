#include "tools/core/RegularPolygon.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ground/core/Numbers.h"

namespace dw {
namespace {

using Art = std::vector<std::string>;
using Cells = std::vector<std::pair<int, int>>;

// The cell of every corner, corner 0 first.
Cells CornerCells(const PolygonState& p) {
    Cells cells;
    for (const PolySide& s : p.Sides) cells.emplace_back(Int(s.x1 / 6), Int(s.y1 / 6));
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
        {"a hexagon dragged right", 6, 363, 315, 60, {{50, 50}, {60, 50}, {65, 59}, {60, 67}, {50, 67}, {45, 59}}},
        {"dragged left: turned about the press", 6, 243, 315, -60,
         {{50, 50}, {40, 50}, {35, 41}, {40, 33}, {50, 33}, {55, 41}}},
        {"a tie takes the vertical offset", 4, 333, 273, -30, {{50, 50}, {45, 50}, {45, 45}, {50, 45}}},
        {"a vertical drag gives the same shape", 3, 303, 363, 60, {{50, 50}, {60, 50}, {55, 59}}},
        {"two sides go there and back", 2, 333, 303, 30, {{50, 50}, {55, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolygonState p;
        StartPolygon(p, c.n, 303, 303);
        ASSERT_TRUE(DragPolygon(p, c.n, c.dragX, c.dragY));
        EXPECT_EQ(p.PolygonSideLength, c.length);
        EXPECT_EQ(CornerCells(p), c.corners);
        EXPECT_TRUE(test::ChainClosed(p.Sides));
    }
    // A drag of no length keeps the shape; a count changed since the press
    // leaves exactly the new number of sides; no count starts nothing.
    PolygonState p;
    StartPolygon(p, 6, 303, 303);
    ASSERT_TRUE(DragPolygon(p, 6, 363, 303));
    EXPECT_FALSE(DragPolygon(p, 6, 303, 303));
    EXPECT_EQ(CornerCells(p), cases[0].corners);
    for (int n : {3, 8}) {
        ASSERT_TRUE(DragPolygon(p, n, 363, 303));
        EXPECT_EQ(p.Sides.size(), static_cast<size_t>(n));
        EXPECT_TRUE(test::ChainClosed(p.Sides));
    }
    StartPolygon(p, 0, 303, 303);
    EXPECT_TRUE(p.Sides.empty());
    EXPECT_FALSE(DragPolygon(p, 5, 400, 303));
}

TEST(RegularPolygon, TheCommitDrawsEverySideAndEmptiesTheShape) {
    struct Case {
        const char* what;
        int n;
        double press, drag;
        int style;
        int w, h;
        DrawStatus status;
        Art art;
    };
    const Case cases[] = {
        {"a square", 4, 3, 27, 1, 6, 6, DrawStatus::Done, {"#####.", "#...#.", "#...#.", "#...#.", "#####.", "......"}},
        // Each side is drawn from its end, so its dash starts at the far corner.
        {"a dashed square", 4, 3, 27, 2, 5, 5, DrawStatus::Done, {"#.#.#", ".....", "#...#", ".....", "#.#.#"}},
        // The second side leaves the page at its first cell: the rest is not drawn.
        {"a square off the bottom", 4, 9, 27, 1, 6, 4, DrawStatus::OffPage, {"......", ".####.", "......", "......"}},
        {"a press without a drag", 5, 9, 9, 1, 3, 3, DrawStatus::Done, {"...", "...", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolygonState p;
        StartPolygon(p, c.n, c.press, c.press);
        DragPolygon(p, c.n, c.drag, c.press);
        p.edit.VertexHandleShown = true;
        DotGrid page(c.w, c.h);
        EXPECT_EQ(CommitPolygon(page, p, c.style), c.status);
        EXPECT_EQ(test::ArtFromGrid(page), c.art);
        EXPECT_TRUE(p.Sides.empty());
        EXPECT_FALSE(p.edit.VertexHandleShown);
    }
}

}  // namespace
}  // namespace dw
