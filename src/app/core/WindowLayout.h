// The main window's layout in twips: the scroll ranges, where the scroll bars
// stand and whether they show, and where the tool palettes go.
#pragma once

namespace dw {

// The least height of the main window.
inline constexpr double kLeastWindowHeight = 2000;

struct LayoutInput {
    double windowWidth = 0, windowHeight = 0;  // the window's outer size
    bool minimized = false;
    double frame1Width = 0;      // the tool frame down the left side
    double ribbonHeight = 0;     // the ribbon across the top
    double statusBarHeight = 0;
    double canvasWidth = 0, canvasHeight = 0;  // the canvas at the current zoom
    int zoom = 1;
    double canvasWidthTwips = 0, canvasHeightTwips = 0;  // the canvas at zoom 1
};

struct ScrollBarPlace {
    bool visible = false;
    double left = 0, top = 0, length = 0;
};

struct LayoutResult {
    double hScrollMax = 0, vScrollMax = 0;  // the scroll ranges (never below 0)
    double ribbonWidth = 0, frame1Height = 0;
    bool stopped = false;            // minimized: only the ranges and frames change
    bool growWindow = false;         // the window is below its least height: make it 2000
    ScrollBarPlace hScroll, vScroll;
    bool canvasToFrameLeft = false;  // the horizontal bar is hidden: canvas Left := frame width
    bool canvasToRibbonTop = false;  // the vertical bar is hidden: canvas Top := ribbon height
    // Screen places of the polygon, line-style and fill palettes.
    double polyStyleLeft = 0, polyStyleTop = 0;
    double lineStyleLeft = 0, lineStyleTop = 0;
    double fillLeft = 0, fillTop = 0;
};

// The layout of one pass. With growWindow set the caller makes the window
// 2000 twips high, which lays it out again.
LayoutResult LayOutMainWindow(const LayoutInput& in);

}  // namespace dw
