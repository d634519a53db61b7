#include "tools/core/BezierCurve.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace dw {
namespace {

using Art = std::vector<std::string>;

// A click at the centre of a cell (zoom 1) as the canvas hands it on.
BezierReleaseStep Click(BezierState& b, double x, double y) {
    BezierMove(b, 0, x, y);
    BezierPress(b, 1, x, y);
    return BezierRelease(b, x, y);
}
BezierReleaseStep ClickCell(BezierState& b, int cx, int cy) { return Click(b, 6 * cx + 3, 6 * cy + 3); }

TEST(BezierCurve, TwoClicksAndAClickAwayWriteTheCurveOnTheCellsUnderItsSamples) {
    struct Case {
        const char* what;
        std::pair<int, int> from, to;
        int zoom;
        Art art;
    };
    const Case cases[] = {
        {"a straight line", {2, 3}, {8, 3}, 1, {"...........", "...........", "...........", "..#######.."}},
        // The cell under each sample: a start on an odd column stays there.
        {"odd columns", {3, 1}, {7, 1}, 1, {"...........", "...#####...", "...........", "..........."}},
        {"off the page", {7, 2}, {15, 2}, 1, {"...........", "...........", ".......####", "..........."}},
        // Points keep the pixels of their zoom: at zoom 2 a cell is 12 of them.
        {"at zoom 2", {2, 3}, {8, 3}, 2, {"...........", ".####......", "...........", "..........."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BezierState b;
        EXPECT_EQ(ClickCell(b, c.from.first, c.from.second), BezierReleaseStep::StartPlaced);
        EXPECT_EQ(ClickCell(b, c.to.first, c.to.second), BezierReleaseStep::Preview);
        ASSERT_EQ(Click(b, 400, 400), BezierReleaseStep::Commit);
        DotGrid page(11, 4);
        EXPECT_EQ(DrawBezierCurve(page, b, c.zoom, 1), DrawStatus::Done);
        EXPECT_EQ(test::ArtFromGrid(page), c.art);
        EXPECT_EQ(b.BezierPointCount, 0);
        EXPECT_EQ(b.BezierX, (std::array<int16_t, 4>{}));
    }
}

TEST(BezierCurve, ControlPointsAreHitFirstAndADragKeepsItsPointUntilTheRelease) {
    BezierState b;
    ClickCell(b, 16, 16);  // P0 = P1 at (99, 99)
    ClickCell(b, 49, 16);  // P2 = P3 at (297, 99)
    const std::tuple<double, double, bool, int> cases[] = {
        {119, 99, true, 1}, {148, 99, true, 1}, {149, 99, false, 1}, {50, 50, true, 1}, {297, 148, true, 2},
    };
    for (const auto& [x, y, hit, index] : cases) {
        EXPECT_EQ(CheckHit(b, x, y), hit) << x << ", " << y;
        EXPECT_EQ(b.BezierHitIndex, index) << x << ", " << y;
    }
    // The drag keeps its point however far it goes; the release ends it.
    BezierPress(b, 1, 300, 99);
    EXPECT_TRUE(BezierMove(b, 1, 900, 900).preview);
    EXPECT_EQ(b.BezierX[2], 900);
    EXPECT_EQ(BezierRelease(b, 900, 900), BezierReleaseStep::Preview);
    EXPECT_FALSE(b.BezierDragging);
    EXPECT_FALSE(BezierPress(b, 2, 99, 99).preview);  // only the left button drags
}

TEST(BezierCurve, TheDashCountsSamplesAlsoOffThePage) {
    // Style 2 sets every other sample; the sample off the page and the second
    // sample in one cell each take their turn.
    DotGrid row(4, 1);
    const PathCell samples[] = {{-1, 0}, {0.5, 0}, {1.9, 0}, {3, 0}, {3.2, 0}};
    EXPECT_EQ(DrawDotPath(row, samples, 2), DrawStatus::Done);
    EXPECT_EQ(test::ArtFromGrid(row), Art{".#.#"});
    BezierState b;
    b.BezierX = {15, 15, 51, 51};
    const auto s = BezierSamples(b);
    EXPECT_EQ(s.size(), 250u);
    EXPECT_DOUBLE_EQ(s[0].x, 15);
    EXPECT_NEAR(s[249].x, 15 + 36 * (3 * 0.996 * 0.996 - 2 * 0.996 * 0.996 * 0.996), 1e-9);
}

}  // namespace
}  // namespace dw
