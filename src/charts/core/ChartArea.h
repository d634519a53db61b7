// The chart or plot area: the numbers of the chart window's size boxes (read
// with WholeTextNumber, a number too large for a double being none), the
// area placed a tenth of its size in from the page's or the selection's
// top-left cell, and the selection that a chart or a plot is drawn into.
#pragma once

#include <string>

#include "app/core/AppState.h"

namespace dw {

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
