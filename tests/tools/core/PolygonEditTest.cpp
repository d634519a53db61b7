/*
 * Tests editing a placed triangle or quadrilateral by hovering over it and dragging. Placed builds
 * the shape with StartPolygon and DragPolygon, then clears PolygonDrawing so that later moves act
 * as edits. Each move goes through the editor chosen by side count, which updates the shared edit
 * state and the sides and returns where the handle is shown. A held move drags whichever corner or
 * side was last shown under the pointer.
 */
#include "tools/core/PolygonEdit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "tools/core/RegularPolygon.h"

namespace dw {
namespace {

using Points = std::vector<std::pair<double, double>>;

// The triangle or square that a drag of 60 pixels to the right from (303, 303)
// places: corners (303, 303), (363, 303), (333, 355) or (303, 303), (363, 303),
// (363, 363), (303, 363).
PolygonState Placed(int n) {
    PolygonState p;
    StartPolygon(p, n, 303, 303);
    DragPolygon(p, n, 363, 303);
    // The shape is left out of its drawing stage, so the moves in these tests act as edits.
    p.PolygonDrawing = false;
    return p;
}

EditFeedback Edit(PolygonState& p, double x, double y, bool held) {
    // Three sides take the triangle editor; every other count takes the quadrilateral editor.
    auto edit = p.Sides.size() == 3 ? EditTriangleVertex : EditQuadVertexOrSide;
    return edit(p.edit, p.Sides, x, y, held);
}

// Every corner to the nearest pixel, corner 0 first.
Points Corners(const PolygonState& p) {
    Points out;
    // Only each side's start point is read, which gives one entry per corner.
    for (const PolySide& s : p.Sides) out.emplace_back(std::nearbyint(s.x1), std::nearbyint(s.y1));
    return out;
}

TEST(PolygonEdit, HoverZonesOfCornersAndSidesReachExactlyAsFar) {
    // Corner 0 of the triangle stands at (303, 303), the middle of the
    // square's top side at (333, 303): the zones reach 15 (20) pixels before
    // the point and the handle's 9 plus 15 (20) after it, both ends open. A
    // corner wins over a side.
    const std::tuple<int, double, double, bool, int, int> cases[] = {
        {3, 289, 303, true, 299, 299},  {3, 288, 303, false, 0, 0},   {3, 326, 303, true, 299, 299},
        {3, 327, 303, false, 0, 0},     {3, 303, 289, true, 299, 299}, {3, 303, 288, false, 0, 0},
        {3, 303, 326, true, 299, 299},  {3, 303, 327, false, 0, 0},   {4, 333, 284, true, 329, 299},
        {4, 333, 283, false, 0, 0},     {4, 333, 331, true, 329, 299}, {4, 333, 332, false, 0, 0},
        {4, 363, 320, true, 359, 299},
    };
    // Example of a corner beating a side: (363, 320) lies 17 below the corner at (363, 303),
    // inside its reach of 9 + 15 = 24. It is also inside the zone of the right side, whose middle
    // is (363, 333). The corner's handle is shown, at (359, 299), which is 4 up and left of the
    // corner.
    for (const auto& [n, x, y, shown, left, top] : cases) {
        PolygonState p = Placed(n);
        const EditFeedback f = Edit(p, x, y, false);
        EXPECT_EQ(f.handleShown, shown) << n << " sides at " << x << ", " << y;
        // The handle position is compared only when a handle is shown.
        if (shown) {
            EXPECT_EQ(std::make_pair(f.handleLeft, f.handleTop), std::make_pair(left, top)) << x << ", " << y;
        }
    }
}

TEST(PolygonEdit, DragsMoveTheCornerOrSideLastShownAndKeepTheShapeClosed) {
    // Each move is a pointer position, with held set while the button is down.
    struct Move {
        double x, y;
        bool held;
    };
    struct Case {
        const char* what;
        int n;
        std::vector<Move> moves;
        Points corners;
        bool handleShown;
    };
    const Case cases[] = {
        {"a triangle's corner follows the drag", 3, {{363, 303, false}, {375, 321, true}},
         {{303, 303}, {375, 321}, {333, 355}}, true},
        {"a square's top side dragged sideways gives a parallelogram", 4,
         {{333, 300, false}, {345, 303, true}, {351, 303, true}},
         {{321, 303}, {381, 303}, {363, 363}, {303, 363}}, true},
        {"a square's corner dragged gives a general quadrilateral", 4, {{363, 363, false}, {380, 390, true}},
         {{303, 303}, {363, 303}, {380, 390}, {303, 363}}, true},
        {"a drag with no handle shown changes nothing", 4, {{345, 303, true}, {400, 400, true}},
         {{303, 303}, {363, 303}, {363, 363}, {303, 363}}, false},
        {"a corner hovered, left and dragged from elsewhere still moves", 3,
         {{363, 303, false}, {200, 200, false}, {380, 320, true}}, {{303, 303}, {380, 320}, {333, 355}}, true},
        {"the move after a side hit skips the corners", 4, {{333, 303, false}, {363, 303, false}},
         {{303, 303}, {363, 303}, {363, 363}, {303, 363}}, false},
        {"and the next one finds the corner again", 4, {{333, 303, false}, {363, 303, false}, {363, 303, false}},
         {{303, 303}, {363, 303}, {363, 363}, {303, 363}}, true},
        {"a corner dragged past the left edge goes negative", 3, {{303, 303, false}, {-30, -12, true}},
         {{-30, -12}, {363, 303}, {333, 355}}, true},
    };
    // Only the feedback from the last move is kept and checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly placed shape, so edits in one case do not carry into the
        // next.
        PolygonState p = Placed(c.n);
        EditFeedback last;
        for (const Move& m : c.moves) last = Edit(p, m.x, m.y, m.held);
        // Example for the parallelogram case: the side is hovered at x 333 and the drag ends at x
        // 351. Both top corners move 18 to the right, to 321 and 381, while the bottom corners
        // stay where they were.
        EXPECT_EQ(Corners(p), c.corners);
        // However a corner or side moves, the end of each side must still meet the start of the
        // next.
        EXPECT_TRUE(test::ChainClosed(p.Sides));
        EXPECT_EQ(last.handleShown, c.handleShown);
    }
}

}  // namespace
}  // namespace dw
