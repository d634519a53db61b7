#include "ground/core/WindowLayout.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <ostream>
#include <vector>

// Rectangles and points as the failures name them.
void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.width() << " x " << r.height() << " at " << r.x() << ", " << r.y();
}
void PrintTo(const QPoint& p, std::ostream* out) { *out << p.x() << ", " << p.y(); }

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

// In a 12000 x 9000 window the tool panel has 9000 - 765 - 300 - 420 = 7515
// twips under the ribbon. Controls that reach further make it scroll; its
// bar (240) widens it, and the view and the horizontal bar begin beside it.
TEST(WindowLayout, TheToolPanelScrollsWhereTheWindowIsTooShortForTheFramesControls) {
    struct Case {
        double height, reach;
        bool scrolls;
    };
    for (const Case& c : {Case{9000, 0, false}, Case{9000, 7515, false}, Case{9000, 7516, true},
                          Case{2000, 7515, true}, Case{2000, 500, false}}) {
        LayoutInput in = Window(12000, c.height, 12000, 100);
        in.frame1ContentHeight = c.reach;
        const LayoutResult r = LayOutMainWindow(in);
        const double width = c.scrolls ? 2400 : 2160;
        const std::string what = std::to_string(c.height) + " high, reaching " + std::to_string(c.reach);
        EXPECT_EQ(r.toolPanelScrolls, c.scrolls) << what;
        EXPECT_EQ(r.toolPanel.left, 0) << what;
        EXPECT_EQ(r.toolPanel.top, 420) << what;
        EXPECT_EQ(r.toolPanel.right, width) << what;
        EXPECT_EQ(r.toolPanel.bottom, c.height - 765 - 300) << what;
        EXPECT_EQ(r.view.left, width) << what;
        EXPECT_EQ(r.hScroll.left, width + 30) << what;
        EXPECT_EQ(r.hScrollMax, 12000 - (12000 - width - 800)) << what;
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

// The main window's first place on screens of every size and scale, in the
// toolkit's pixels (a screen scaled by 1.5 has two thirds of its pixels) and
// with the frames a window manager gives there (openbox: 1 pixel at the sides,
// a title bar and a handle at the bottom; none on a bare X server).
TEST(FirstPlaceOnScreen, TheWindowKeepsItsSizeWhereItFitsAndLiesWhollyOnTheScreen) {
    struct Case {
        const char* what;
        QRect room;
        QMargins frame;
        QRect client;
    };
    const QMargins openbox(1, 20, 1, 4), openbox150(1, 13, 1, 3), openbox125(1, 16, 1, 3);
    const Case cases[] = {
        {"1280 x 1024: room to spare", QRect(0, 0, 1280, 1024), openbox, QRect(1, 20, 1100, 800)},
        {"1366 x 768: as tall as the screen lets it", QRect(0, 0, 1366, 768), openbox, QRect(1, 20, 1100, 744)},
        {"1366 x 768, bare", QRect(0, 0, 1366, 768), QMargins(), QRect(0, 0, 1100, 768)},
        {"1366 x 768 under a panel 30 high", QRect(0, 30, 1366, 738), openbox, QRect(1, 50, 1100, 714)},
        {"1024 x 600", QRect(0, 0, 1024, 600), openbox, QRect(1, 20, 1022, 576)},
        {"1280 x 1024 at 150 %", QRect(0, 0, 853, 683), openbox150, QRect(1, 13, 851, 667)},
        {"1280 x 1024 at 125 %", QRect(0, 0, 1024, 819), openbox125, QRect(1, 16, 1022, 800)},
        {"1024 x 600 at 150 %", QRect(0, 0, 683, 400), openbox150, QRect(1, 13, 681, 384)},
        {"a second screen to the right", QRect(1280, 0, 1366, 768), openbox, QRect(1281, 20, 1100, 744)},
    };
    for (const Case& c : cases) {
        const QRect client = FirstPlaceOnScreen(c.room, c.frame, QSize(kMainWindowWidth, kMainWindowHeight));
        EXPECT_EQ(client, c.client) << c.what;
        EXPECT_TRUE(c.room.contains(client.marginsAdded(c.frame))) << c.what;
    }
}

// Brute force over every place in a small room: the place found is free
// (in the room, over no window taken) and no free place is nearer.
TEST(PlaceApart, TakesTheNearestPlaceInTheRoomClearOfTheWindowsTaken) {
    const QRect room(5, 3, 60, 40);
    QRandomGenerator random(28);
    const auto rect = [&](int most) {
        return QRect(room.left() - 5 + random.bounded(room.width() + 10),
                     room.top() - 5 + random.bounded(room.height() + 10), 1 + random.bounded(most),
                     1 + random.bounded(most));
    };
    int placedApart = 0, noRoom = 0;
    for (int round = 0; round < 3000; ++round) {
        const QRect wanted = rect(30);
        std::vector<QRect> taken;
        for (int k = random.bounded(4); k > 0; --k) taken.push_back(rect(25));
        const auto free = [&](const QRect& r) {
            return room.contains(r) &&
                   std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(r); });
        };
        const auto distance = [&](QPoint p) {
            const QPoint d = p - wanted.topLeft();
            return d.x() * d.x() + d.y() * d.y();
        };
        std::optional<int> nearest;
        for (int y = room.top(); y <= room.bottom(); ++y) {
            for (int x = room.left(); x <= room.right(); ++x) {
                if (free(QRect(QPoint(x, y), wanted.size())) && (!nearest || distance({x, y}) < *nearest))
                    nearest = distance({x, y});
            }
        }
        const QPoint at = PlaceApart(wanted, taken, room);
        if (nearest) {
            ASSERT_TRUE(free(QRect(at, wanted.size()))) << round;
            ASSERT_EQ(distance(at), *nearest) << round;
            ++placedApart;
        } else {
            ++noRoom;
        }
    }
    EXPECT_GT(placedApart, 1000);
    EXPECT_GT(noRoom, 10);
}

// The three palettes as they stand from a main window 1108 pixels wide,
// frames included: the fill palette meets the polygon palette where both
// show, and moves left of it, the nearest way clear; where there is no room
// at all, a window is only moved onto the screen.
TEST(PlaceApart, KeepsAPlaceThatIsFreeAndMovesInAPlaceOffTheRoom) {
    const QRect room(0, 0, 1366, 768);
    const QRect polygon(1001, 53, 169, 340), lineStyles(928, 400, 188, 300), fill(868, 53, 212, 200);
    struct Case {
        const char* what;
        QRect wanted;
        std::vector<QRect> taken;
        QPoint at;
    };
    const Case cases[] = {
        {"alone at its place", fill, {}, fill.topLeft()},
        {"clear of the others", lineStyles, {polygon}, lineStyles.topLeft()},
        {"over the polygon palette", fill, {polygon, lineStyles}, QPoint(1001 - 212, 53)},
        {"past the right edge", QRect(1300, 600, 188, 300), {}, QPoint(1366 - 188, 768 - 300)},
        {"past the right edge and over another: below it is nearer than left of it", QRect(1300, 53, 212, 200),
         {QRect(1100, 0, 266, 300)}, QPoint(1366 - 212, 300)},
        {"larger than the room", QRect(-40, 200, 1500, 900), {}, QPoint(0, 0)},
        {"no room beside the window taken", QRect(10, 10, 700, 400), {QRect(300, 200, 400, 300)},
         QPoint(10, 10)},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceApart(c.wanted, c.taken, room), c.at) << c.what;
}

}  // namespace
}  // namespace dw
