// The main window's layout in twips: the scroll ranges, where the scroll bars
// stand and whether they show, the part of the client area the canvas shows
// in and where the tool palettes go; and, in pixels, where a window goes on
// the screen.
#pragma once

#include <QMargins>
#include <QRect>
#include <vector>

namespace dw {

// The least height of the main window.
inline constexpr double kLeastWindowHeight = 2000;

// What a desktop window adds around its client area (borders, title bar and
// menu bar): the layout's constants count from the outer size.
inline constexpr double kChromeWidthTwips = 120;
inline constexpr double kChromeHeightTwips = 765;

struct LayoutInput {
    double windowWidth = 0, windowHeight = 0;  // the window's outer size
    bool minimized = false;
    double frame1Width = 0;      // the tool frame down the left side
    double frame1ContentHeight = 0;  // how far down the tool frame's controls reach
    double ribbonHeight = 0;     // the ribbon across the top
    double statusBarHeight = 0;
    double canvasWidth = 0, canvasHeight = 0;  // the canvas at the current zoom
    int zoom = 1;
    double canvasWidthTwips = 0, canvasHeightTwips = 0;  // the canvas at zoom 1
    double hScrollHeight = 0, vScrollWidth = 0;         // the scroll bars' thickness
};

// A rectangle of the client area by its edges (the client area begins under
// the menu bar and holds the status bar at its bottom).
struct TwipsEdges {
    double left = 0, top = 0, right = 0, bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

struct ScrollBarPlace {
    bool visible = false;
    double left = 0, top = 0, length = 0, thickness = 0;
};

struct LayoutResult {
    double hScrollMax = 0, vScrollMax = 0;  // the scroll ranges (never below 0)
    double ribbonWidth = 0, frame1Height = 0;
    // The tool panel down the left side: the tool frame, from the ribbon to
    // the status bar, and where the window is too short for the frame's
    // controls, a scroll bar beside it that widens the panel by its
    // thickness. The canvas and its bars begin at the panel's right edge.
    bool toolPanelScrolls = false;
    TwipsEdges toolPanel;
    bool stopped = false;            // minimized: only the ranges and frames change
    bool growWindow = false;         // the window is below its least height: make it 2000
    ScrollBarPlace hScroll, vScroll;
    // Where the canvas shows: from the tool frame and the ribbon to the
    // vertical bar and the horizontal bar, or to the client area's right edge
    // and the status bar while they are hidden. Nothing of the canvas shows
    // outside it.
    TwipsEdges view;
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

// --- windows on the screen, in pixels -------------------------------------

// The main window's size where the screen has room for it, frame and all.
inline constexpr int kMainWindowWidth = 1100;
inline constexpr int kMainWindowHeight = 800;

// A window's first place on a screen whose free area is `room`: its size the
// one asked for where that leaves the window with its `frame` around it
// wholly in the room, else as much of it as does, across and down apart; the
// frame at the room's top-left corner, where the places of the tool palettes
// (on the screen, counted from the main window's width) put them at the
// main window's right edge. Gives the window's own rectangle (without the
// frame).
QRect FirstPlaceOnScreen(const QRect& room, const QMargins& frame, QSize wanted);

// The top-left corner that moves a window's frame in as far as it lies in
// the room; a frame larger than the room keeps its top and left edges on it.
QPoint MovedOnto(const QRect& frame, const QRect& room);

// Where a window's frame goes, nearest its place `wanted` (the frame's
// rectangle there), so that it lies wholly in `room` and overlaps none of
// `taken`: `wanted` itself where that does. Where no place does both, the
// frame is only moved in as far as it then lies in the room (up and left
// first where it is larger than the room). Gives the frame's top-left corner.
QPoint PlaceApart(const QRect& wanted, const std::vector<QRect>& taken, const QRect& room);

}  // namespace dw
