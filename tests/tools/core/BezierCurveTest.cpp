#include "tools/core/BezierCurve.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using Art = std::vector<std::string>;

// The canvas pixel of a cell's centre at zoom 1.
double Px(int cell) { return 6 * cell + 3; }

// A click as the canvas hands it on: the move onto the point, the press and
// the release there. Gives what the release did.
BezierReleaseStep Click(BezierState& b, double x, double y, int button = 1) {
    BezierMove(b, 0, x, y);
    BezierPress(b, button, x, y);
    return BezierRelease(b, x, y);
}

TEST(BezierCurve, ClicksPlaceThePointsAndAClickAwayWritesTheCurve) {
    struct Case {
        const char* what;
        std::pair<int, int> from, to;
        int style;
        Art art;
    };
    const Case cases[] = {
        {"two clicks make a straight line", {2, 3}, {8, 3}, 1,
         {"...........", "...........", "...........", "..#######..", "..........."}},
        // The cell under each sample's pixel: a start on an odd column stays there.
        {"odd columns stay where they were clicked", {3, 1}, {7, 1}, 1,
         {"...........", "...#####...", "...........", "...........", "..........."}},
        {"a steep line", {1, 0}, {2, 4}, 1,
         {".#.........", ".#.........", ".##........", "..#........", "..#........"}},
        // Off the page to the right: only the cells on the page are set.
        {"a curve leaving the page", {7, 2}, {15, 2}, 1,
         {"...........", "...........", ".......####", "...........", "..........."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BezierState b;
        EXPECT_EQ(Click(b, Px(c.from.first), Px(c.from.second)), BezierReleaseStep::StartPlaced);
        EXPECT_EQ(Click(b, Px(c.to.first), Px(c.to.second)), BezierReleaseStep::Preview);
        EXPECT_EQ(b.BezierPointCount, 4);
        // Far from every point.
        ASSERT_EQ(Click(b, 400, 400), BezierReleaseStep::Commit);
        DotGrid page(11, 5);
        EXPECT_EQ(DrawBezierCurve(page, b, 1, c.style), DrawStatus::Done);
        EXPECT_EQ(ArtFromGrid(page), c.art);
        EXPECT_EQ(b.BezierPointCount, 0);
        EXPECT_EQ(b.BezierX, (std::array<int16_t, 4>{}));
    }
}

TEST(BezierCurve, ControlPointsAreHitBeforeTheirEndPointsWithinFortyNinePixels) {
    BezierState b;
    b.BezierX = {100, 100, 300, 300};
    b.BezierY = {100, 100, 100, 100};
    b.BezierPointCount = 4;
    struct Case {
        double x, y;
        bool hit;
        int index;
    };
    const Case cases[] = {
        {120, 100, true, 1}, {149, 100, true, 1}, {150, 100, false, 0}, {51, 51, true, 1},
        {50, 100, false, 0}, {300, 149, true, 2}, {300, 150, false, 0}, {251, 51, true, 2},
    };
    for (const Case& c : cases) {
        b.BezierHitIndex = 0;
        EXPECT_EQ(CheckHit(b, c.x, c.y), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(b.BezierPointHit, c.hit);
        EXPECT_EQ(b.BezierHitIndex, c.index) << c.x << ", " << c.y;
    }
    // A drag keeps its point however far the pointer goes.
    CheckHit(b, 300, 110);
    b.BezierDragging = true;
    EXPECT_TRUE(CheckHit(b, 900, 900));
    EXPECT_EQ(b.BezierHitIndex, 2);
}

TEST(BezierCurve, DraggingAPointBendsTheCurveAndEveryReleaseEndsTheDrag) {
    BezierState b;
    Click(b, Px(2), Px(3));
    Click(b, Px(20), Px(3));
    // A left press near the end takes its control point and moves it there.
    const BezierView pressed = BezierPress(b, 1, Px(20) + 4, Px(3));
    EXPECT_TRUE(pressed.preview);
    EXPECT_EQ(b.BezierHitIndex, 2);
    EXPECT_TRUE(b.BezierDragging);
    EXPECT_TRUE(BezierMove(b, 1, Px(20), Px(13)).preview);
    EXPECT_EQ(b.BezierX[2], Px(20));
    EXPECT_EQ(b.BezierY[2], Px(13));
    EXPECT_EQ(b.BezierY[3], Px(3));
    // The release redraws the preview and commits nothing.
    EXPECT_EQ(BezierRelease(b, Px(20), Px(13)), BezierReleaseStep::Preview);
    EXPECT_FALSE(b.BezierDragging);
    // Hovering shows the point within reach in green; a right press drags nothing.
    EXPECT_EQ(BezierMove(b, 0, Px(2), Px(3)).greenPoint, 1);
    EXPECT_EQ(BezierMove(b, 0, 400, 400).greenPoint, -1);
    EXPECT_FALSE(BezierPress(b, 2, Px(2), Px(3)).preview);
    EXPECT_FALSE(b.BezierDragging);
    BezierRelease(b, Px(2), Px(3));
    ASSERT_EQ(Click(b, 400, 400), BezierReleaseStep::Commit);
    DotGrid page(22, 12);
    DrawBezierCurve(page, b, 1, 1);
    const Art art = ArtFromGrid(page);
    EXPECT_EQ(art[3].substr(0, 3), "..#");  // starts on the start cell
    EXPECT_EQ(art[3][20], '#');             // and ends on the end cell
    EXPECT_EQ(page.At(15, 7), 1);           // bent down towards the control point
    EXPECT_EQ(page.At(12, 3), 0);
}

TEST(BezierCurve, TheDashCountsSamplesAlsoOffThePageAndPointsKeepTheirZoom) {
    // Style 2 sets every other sample; the sample off the page takes its turn,
    // and two samples in one cell take two.
    DotGrid row(4, 1);
    const PathCell samples[] = {{-1, 0}, {0.5, 0}, {1.9, 0}, {3, 0}, {3.2, 0}};
    EXPECT_EQ(DrawDotPath(row, samples, 2), DrawStatus::Done);
    EXPECT_EQ(ArtFromGrid(row), Art{".#.#"});
    EXPECT_EQ(DrawDotPath(row, samples, 11), DrawStatus::BadInput);

    BezierState b;
    b.BezierX = {15, 15, 51, 51};
    b.BezierY = {21, 21, 21, 21};
    const auto s = BezierSamples(b);
    EXPECT_EQ(s.size(), 250u);
    EXPECT_DOUBLE_EQ(s[0].x, 15);
    EXPECT_LT(s[249].x, 51);
    EXPECT_NEAR(s[249].x, 15 + 36 * (3 * 0.996 * 0.996 - 2 * 0.996 * 0.996 * 0.996), 1e-9);
    // Points placed at zoom 2 are pixels of that zoom: divided by 12 at zoom 2.
    DotGrid page(11, 5);
    b.BezierPointCount = 4;
    DrawBezierCurve(page, b, 2, 1);
    EXPECT_EQ(ArtFromGrid(page)[1], ".####......");
}

}  // namespace
}  // namespace dw
