#include "app/core/WindowLayout.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

LayoutInput Window(double width, double height, double canvasW, double canvasH, int zoom = 1) {
    LayoutInput in;
    in.windowWidth = width;
    in.windowHeight = height;
    in.frame1Width = 2000;
    in.ribbonHeight = 600;
    in.statusBarHeight = 300;
    in.zoom = zoom;
    in.canvasWidthTwips = canvasW;
    in.canvasHeightTwips = canvasH;
    in.canvasWidth = canvasW * zoom;
    in.canvasHeight = canvasH * zoom;
    return in;
}

TEST(WindowLayout, ACanvasThatFitsShowsNoScrollBars) {
    const LayoutResult r = LayOutMainWindow(Window(12000, 9000, 3000, 3000));
    EXPECT_FALSE(r.hScroll.visible);
    EXPECT_FALSE(r.vScroll.visible);
    EXPECT_TRUE(r.canvasToFrameLeft);
    EXPECT_TRUE(r.canvasToRibbonTop);
    EXPECT_EQ(r.hScrollMax, 0);
}

TEST(WindowLayout, ZoomingShowsTheBarsWhoseTestNowHolds) {
    const LayoutResult r = LayOutMainWindow(Window(12000, 9000, 6000, 3000, 2));
    EXPECT_TRUE(r.hScroll.visible);
    EXPECT_FALSE(r.vScroll.visible);
    EXPECT_EQ(r.hScroll.left, 2030);
    EXPECT_EQ(r.hScroll.length, 12000 - 290 - 2000);
    EXPECT_EQ(r.hScroll.top, 9000 - 1150 - 300);
    EXPECT_EQ(r.hScrollMax, 12000 - (12000 - 2000 - 800));
}

TEST(WindowLayout, TheHorizontalBarShowsAtEqualityTheVerticalOnlyBeyond) {
    // Width limit 12000 - 400 - 2000 = 9600; height limit 9000 - 1550 = 7450.
    LayoutResult r = LayOutMainWindow(Window(12000, 9000, 9600, 7450));
    EXPECT_TRUE(r.hScroll.visible);
    EXPECT_FALSE(r.vScroll.visible);
    r = LayOutMainWindow(Window(12000, 9000, 9599, 7451));
    EXPECT_FALSE(r.hScroll.visible);
    EXPECT_TRUE(r.vScroll.visible);
    EXPECT_EQ(r.vScroll.top, 600);
    EXPECT_EQ(r.vScroll.left, 12000 - 480);
    EXPECT_EQ(r.vScroll.length, 9000 - 300 - 1550);
}

TEST(WindowLayout, AShortWindowGrowsToItsLeastHeight) {
    EXPECT_TRUE(LayOutMainWindow(Window(12000, 1500, 100, 100)).growWindow);
    EXPECT_FALSE(LayOutMainWindow(Window(12000, 2000, 100, 100)).growWindow);
    EXPECT_FALSE(LayOutMainWindow(Window(300, 2000, 100, 100)).growWindow);  // no least width
}

TEST(WindowLayout, AMinimizedWindowOnlyChangesRangesAndFrames) {
    LayoutInput in = Window(12000, 1000, 20000, 20000);
    in.minimized = true;
    const LayoutResult r = LayOutMainWindow(in);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.growWindow);
    EXPECT_FALSE(r.hScroll.visible);
    EXPECT_EQ(r.ribbonWidth, 12000);
    EXPECT_EQ(r.frame1Height, 1000);
}

TEST(WindowLayout, PalettesStandAtFixedPlacesFromTheRightEdge) {
    const LayoutResult r = LayOutMainWindow(Window(12000, 9000, 100, 100));
    EXPECT_EQ(r.polyStyleLeft, 10400);
    EXPECT_EQ(r.polyStyleTop, 800);
    EXPECT_EQ(r.lineStyleLeft, 9300);
    EXPECT_EQ(r.lineStyleTop, 6000);
    EXPECT_EQ(r.fillLeft, 8400);
    EXPECT_EQ(r.fillTop, 800);
}

}  // namespace
}  // namespace dw
