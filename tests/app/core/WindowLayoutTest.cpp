#include "app/core/WindowLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dw {
namespace {

// A window of the main window's own frames: the tool frame 2160 twips wide,
// the ribbon 420 high, a status bar of 300 and scroll bars 240 thick.
LayoutInput Window(double width, double height, double canvasW, double canvasH, int zoom = 1) {
    LayoutInput in;
    in.windowWidth = width;
    in.windowHeight = height;
    in.frame1Width = 2160;
    in.ribbonHeight = 420;
    in.statusBarHeight = 300;
    in.hScrollHeight = 240;
    in.vScrollWidth = 240;
    in.zoom = zoom;
    in.canvasWidthTwips = canvasW;
    in.canvasHeightTwips = canvasH;
    in.canvasWidth = canvasW * zoom;
    in.canvasHeight = canvasH * zoom;
    return in;
}

// In a 12000 x 9000 window: the horizontal bar shows from a canvas 9440 wide
// (12000 - 400 - 2160), the vertical one beyond 7450 high (9000 - 1550). The
// view runs from the tool frame (2160) and the ribbon (420) to the vertical
// bar (11520) or the client's right edge (12000 - 120), and to the horizontal
// bar (7550) or the status bar (9000 - 765 - 300).
TEST(WindowLayout, TheViewAndTheBarsFollowTheCanvas) {
    struct Case {
        const char* what;
        double canvasW, canvasH;
        int zoom;
        bool hShown, vShown;
        TwipsEdges view;
        double hMax, vMax;
    };
    const TwipsEdges whole{2160, 420, 11880, 7935}, aboveH{2160, 420, 11880, 7550},
        leftOfV{2160, 420, 11520, 7935}, between{2160, 420, 11520, 7550};
    // The free width is 12000 - 2160 - 800 = 9040, the free height 9000 - 1800.
    const Case cases[] = {
        {"a canvas that fits", 3000, 3000, 1, false, false, whole, 0, 0},
        {"zoomed, wider than the window", 6000, 3000, 2, true, false, aboveH, 12000 - 9040, 0},
        {"wider and taller", 10000, 10000, 1, true, true, between, 10000 - 9040, 10000 - 7130},
        {"wider and taller at zoom 2", 5000, 5000, 2, true, true, between, 960, 2870},
        {"just at the horizontal limit", 9440, 3000, 1, true, false, aboveH, 400, 0},
        {"just below it", 9439, 3000, 1, false, false, whole, 399, 0},
        {"just at the vertical limit", 3000, 7450, 1, false, false, whole, 0, 250},
        {"just beyond it", 3000, 7451, 1, false, true, leftOfV, 0, 251},
        // The free height is more than the 7130 between the ribbon and the
        // horizontal bar: the range reaches the canvas's edge.
        {"taller than the view above the horizontal bar, below the vertical limit", 10000, 7300, 1, true,
         true, between, 960, 7300 - 7130},
        {"wider than the view left of the vertical bar, below the horizontal limit", 9400, 10000, 1, true,
         true, between, 9400 - 9040, 2870},
    };
    for (const Case& c : cases) {
        const LayoutResult r = LayOutMainWindow(Window(12000, 9000, c.canvasW, c.canvasH, c.zoom));
        EXPECT_EQ(r.hScroll.visible, c.hShown) << c.what;
        EXPECT_EQ(r.vScroll.visible, c.vShown) << c.what;
        EXPECT_EQ(r.canvasToFrameLeft, !c.hShown) << c.what;
        EXPECT_EQ(r.canvasToRibbonTop, !c.vShown) << c.what;
        EXPECT_EQ(r.view.left, c.view.left) << c.what;
        EXPECT_EQ(r.view.top, c.view.top) << c.what;
        EXPECT_EQ(r.view.right, c.view.right) << c.what;
        EXPECT_EQ(r.view.bottom, c.view.bottom) << c.what;
        EXPECT_EQ(r.hScrollMax, c.hMax) << c.what;
        EXPECT_EQ(r.vScrollMax, c.vMax) << c.what;
        EXPECT_FALSE(r.stopped) << c.what;
    }
}

TEST(WindowLayout, TheBarsStandAtTheirPlacesAndMeetWithoutOverlapping) {
    LayoutResult r = LayOutMainWindow(Window(12000, 9000, 10000, 10000));
    EXPECT_EQ(r.hScroll.left, 2160 + 30);
    EXPECT_EQ(r.hScroll.top, 9000 - 1150 - 300);
    EXPECT_EQ(r.hScroll.length, 12000 - 290 - 2160);  // on beneath the vertical bar
    EXPECT_EQ(r.hScroll.thickness, 240);
    EXPECT_EQ(r.vScroll.left, 12000 - 480);
    EXPECT_EQ(r.vScroll.top, 420);
    EXPECT_EQ(r.vScroll.length, 7550 - 420);  // down to the horizontal bar, not 9000 - 300 - 1550
    EXPECT_EQ(r.vScroll.thickness, 240);
    // Alone, the vertical bar keeps its whole length.
    r = LayOutMainWindow(Window(12000, 9000, 3000, 10000));
    EXPECT_FALSE(r.hScroll.visible);
    EXPECT_EQ(r.vScroll.length, 9000 - 300 - 1550);
}

// Over windows and canvases of every kind: the bars never overlap each
// other or the view, a bar the layout's own tests call for always shows, the
// ranges are never below the free width and height, and every part of the
// canvas can be scrolled into the view.
TEST(WindowLayout, EveryPartOfTheCanvasCanBeScrolledIntoTheView) {
    auto overlap = [](const TwipsEdges& a, const TwipsEdges& b) {
        return std::max(a.left, b.left) < std::min(a.right, b.right) &&
               std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
    };
    auto check = [&](const LayoutInput& in) {
        const LayoutResult r = LayOutMainWindow(in);
        const ScrollBarPlace& h = r.hScroll;
        const ScrollBarPlace& v = r.vScroll;
        const TwipsEdges hBar{h.left, h.top, h.left + h.length, h.top + h.thickness};
        const TwipsEdges vBar{v.left, v.top, v.left + v.thickness, v.top + v.length};
        const double hReach = r.view.Width() + (h.visible ? r.hScrollMax : 0);
        const double vReach = r.view.Height() + (v.visible ? r.vScrollMax : 0);
        return !(h.visible && v.visible && overlap(hBar, vBar)) && !(h.visible && overlap(hBar, r.view)) &&
               !(v.visible && overlap(vBar, r.view)) &&
               (h.visible || in.zoom * in.canvasWidthTwips < in.windowWidth - 400 - in.frame1Width) &&
               (v.visible || in.zoom * in.canvasHeightTwips <= in.windowHeight - 1550) &&
               r.hScrollMax >= in.canvasWidth - (in.windowWidth - in.frame1Width - 800) &&
               r.vScrollMax >= in.canvasHeight - (in.windowHeight - 1800) && in.canvasWidth <= hReach &&
               in.canvasHeight <= vReach;
    };
    // Canvas sizes in steps of 20 twips across (and at zoom 2, 40), so that
    // every narrow band beside a bar's limit is met, against a coarse set of
    // sizes down; then the other way round.
    std::vector<double> fine, coarse;
    for (double size = 90; size < 25000; size += 20) fine.push_back(size);
    for (double size = 90; size < 25000; size = size * 1.37 + 15) coarse.push_back(size);
    int laidOut = 0;
    for (const double width : {2000.0, 9000.0, 12000.0, 19000.0}) {
        for (const double height : {2000.0, 9000.0, 15000.0}) {
            for (const double status : {0.0, 300.0, 450.0}) {
                for (const int zoom : {1, 2}) {
                    for (const bool fineAcross : {true, false}) {
                        for (const double a : fine) {
                            for (const double b : coarse) {
                                LayoutInput in = Window(width, height, fineAcross ? a : b, fineAcross ? b : a, zoom);
                                in.statusBarHeight = status;
                                ASSERT_TRUE(check(in))
                                    << width << " x " << height << ", status bar " << status << ", canvas "
                                    << in.canvasWidth << " x " << in.canvasHeight;
                                ++laidOut;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(laidOut, 1000000);
}

TEST(WindowLayout, AShortWindowGrowsToItsLeastHeight) {
    EXPECT_TRUE(LayOutMainWindow(Window(12000, 1500, 100, 100)).growWindow);
    EXPECT_FALSE(LayOutMainWindow(Window(12000, 2000, 100, 100)).growWindow);
    EXPECT_FALSE(LayOutMainWindow(Window(300, 2000, 100, 100)).growWindow);  // no least width
}

TEST(WindowLayout, AMinimizedWindowOnlyChangesRangesAndFrames) {
    struct Case {
        double height;
        int zoom;
        double hMax, vMax;
    };
    // The ranges are those the window gets when it is restored: the free
    // width 12000 - 2160 - 800, and the free height (1000 - 1800) or, where
    // that is more, the view above the horizontal bar (7550 - 420).
    for (const Case& c : {Case{1000, 1, 960, 10800}, Case{1000, 2, 10960, 20800}, Case{9000, 1, 960, 2870},
                          Case{9000, 2, 10960, 12870}}) {
        LayoutInput in = Window(12000, c.height, 10000, 10000, c.zoom);
        in.minimized = true;
        const LayoutResult r = LayOutMainWindow(in);
        EXPECT_TRUE(r.stopped);
        EXPECT_FALSE(r.growWindow);
        EXPECT_FALSE(r.hScroll.visible);
        EXPECT_FALSE(r.vScroll.visible);
        EXPECT_EQ(r.view.Width(), 0);
        EXPECT_EQ(r.ribbonWidth, 12000);
        EXPECT_EQ(r.frame1Height, c.height);
        EXPECT_EQ(r.hScrollMax, c.hMax) << c.height << " at zoom " << c.zoom;
        EXPECT_EQ(r.vScrollMax, c.vMax) << c.height << " at zoom " << c.zoom;
    }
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
