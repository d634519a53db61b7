// The chart or plot area: the numbers of the chart window's size boxes (read
// with WholeTextNumber, a number too large for a double being none), the
// area placed a tenth of its size in from the page's or the selection's
// top-left cell, and the selection that a chart or a plot is drawn into.
#pragma once

#include <cstdint>
#include <string>

#include "tools/core/Selection.h"

namespace dw {

// The chart or plot area in page dots and the chart scales, shared by the
// chart window, the chart rasteriser and the equation plotter.
struct GraphArea {
    int16_t GraphWidth = 0;
    // Dots; not rounded (80 % of a page 99 dots high is 79.2).
    double GraphHeight = 0;
    // Page column and row of the area's top-left cell.
    int16_t GraphLeft = 0;
    int16_t GraphTop = 0;
    // Columns from one bar's right edge to the next bar's left edge: the bar
    // separation box's number plus 1.
    int16_t GraphBarSep = 0;
    int16_t GraphBarWidth = 0;
    // Dots per unit of value.
    double GraphValueScale = 0;
    // The largest value of the list, never below 0.
    double GraphMax = 0;
    // The clicked item of the list, or the insertion point (the item count).
    int16_t GraphDataIndex = 0;
};

// The shortest plain-digit text that reads back as the same value: "79.2",
// "80", "-3.5", never "79.20000000000001" or an exponent. Without the locale.
std::string ShortestText(double v);

// The largest chart or plot size for a page this many dots across or down:
// 80 % of it, worked out so that 92 dots give 73.6, not 73.60000000000001.
double SizeLimit(double pageDots);

// The area of a chart or a plot: GraphWidth := nearest(width), GraphHeight
// := height, GraphTop := nearest(height / 100 * 10) + y0 and GraphLeft :=
// nearest(width / 100 * 10) + x0. False, with the area unchanged, when one
// of these does not fit 16 bits (or is not a number).
bool PlaceGraphArea(GraphArea& area, double width, double height, int x0, int y0);

// Readies the selection that a chart or a plot goes into. A selection whose
// highest index is below 10 either way gets 20 there and is emptied, as the
// chart and the plot need room; with its box hidden it first moves to cell
// (1, 1). Either way the box is then shown around the selection's cells at
// the zoom. True when the selection was enlarged.
bool PrepareSelectionArea(SelectionState& sel, int zoom);

// The size boxes' texts for a selection whose highest indices are W and H:
// the largest whole numbers not above W - W / widthPart and H - H / heightPart
// (the chart leaves a ninth and a fifth for its axes and ticks, the plot an
// eighth and a sixth).
struct SizeTexts {
    std::string Width;
    std::string Height;
};
SizeTexts SelectionSizeTexts(const SelectionState& sel, double widthPart, double heightPart);

}  // namespace dw
