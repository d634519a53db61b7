/*
 * Works out one pass of the main window's layout in twips: the scroll ranges come first, then,
 * unless the window is minimized, which scroll bars show and where they go, and the palettes'
 * places, each set from the window's right edge.
 */
#include "app/core/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace dw {

LayoutResult LayOutMainWindow(const LayoutInput& in) {
    LayoutResult out;
    const double freeWidth = in.windowWidth - in.frame1Width - 800;
    const double freeHeight = in.windowHeight - 1800;
    // A range is how far the canvas overhangs the free area. For example, window 12000 wide with
    // frame 1500 leaves 9700, so a canvas 10000 wide scrolls 300 and one 9000 wide scrolls 0.
    out.hScrollMax = std::max(0.0, in.canvasWidth - freeWidth);
    out.vScrollMax = std::max(0.0, in.canvasHeight - freeHeight);
    out.ribbonWidth = in.windowWidth;
    out.frame1Height = in.windowHeight;
    // A minimized window keeps the ranges and frame sizes just set, and nothing else is placed or
    // grown.
    if (in.minimized) {
        out.stopped = true;
        return out;
    }
    if (in.windowHeight < kLeastWindowHeight) out.growWindow = true;

    // The horizontal bar shows already when the canvas just reaches its limit,
    // the vertical one only when the canvas passes it.
    if (in.zoom * in.canvasWidthTwips >= in.windowWidth - 400 - in.frame1Width) {
        out.hScroll = {true, in.frame1Width + 30, in.windowHeight - 1150 - in.statusBarHeight,
                       std::fabs(in.windowWidth - 290 - in.frame1Width)};
    } else {
        out.canvasToFrameLeft = true;
    }
    if (in.zoom * in.canvasHeightTwips > in.windowHeight - 1550) {
        out.vScroll = {true, in.windowWidth - 480, in.ribbonHeight,
                       in.windowHeight - in.statusBarHeight - 1550};
    } else {
        out.canvasToRibbonTop = true;
    }

    out.polyStyleTop = 800;
    out.polyStyleLeft = in.windowWidth - 1600;
    out.lineStyleTop = 6000;
    out.lineStyleLeft = in.windowWidth - 2700;
    out.fillTop = 800;
    out.fillLeft = in.windowWidth - 3600;
    return out;
}

}  // namespace dw
