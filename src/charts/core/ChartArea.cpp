/*
 * Works out the chart and plot size-box numbers and their texts, and places the drawing area on
 * the page or in a selection.
 */
#include "charts/core/ChartArea.h"

#include <charconv>
#include <cmath>

#include "ground/core/Numbers.h"

namespace dw {

std::string ShortestText(double v) {
    // Zero and negative zero, like NaN and the infinities, all give "0".
    if (!std::isfinite(v) || v == 0) return "0";
    char buffer[400];
    // Without a precision, to_chars writes the shortest fixed digits that read back exactly, and
    // 400 chars exceed the longest double.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

// Multiplying first keeps 92 * 80 = 7360 exact, so only the one division rounds.
double SizeLimit(double pageDots) { return pageDots * 80 / 100; }

// Every value is checked before any field changes. Left is a tenth of the rounded width, so a
// width of 99.6 gives 10 + x0.
bool PlaceGraphArea(GraphArea& area, double width, double height, int x0, int y0) {
    const auto w = ToInt16(width);
    const auto top = ToInt16(height / 100 * 10);
    if (!w || !std::isfinite(height)) return false;
    const auto left = ToInt16(static_cast<double>(*w) / 100 * 10);
    if (!top || !left) return false;
    const auto top0 = ToInt16(static_cast<double>(*top) + y0);
    const auto left0 = ToInt16(static_cast<double>(*left) + x0);
    if (!top0 || !left0) return false;
    area.GraphWidth = *w;
    area.GraphHeight = height;
    area.GraphTop = *top0;
    area.GraphLeft = *left0;
    return true;
}

bool PrepareSelectionArea(SelectionState& sel, int zoom) {
    int w = sel.SelectionDots.MaxX();
    int h = sel.SelectionDots.MaxY();
    const bool enlarge = w < 10 || h < 10;
    if (enlarge) {
        if (w < 10) w = 20;
        if (h < 10) h = 20;
        sel.SelectionDots = DotGrid(w + 1, h + 1);
        // A visible box keeps its origin; only a hidden one moves to (1, 1).
        if (!sel.SelectBoxVisible) {
            sel.SelOriginX = 1;
            sel.SelOriginY = 1;
        }
    }
    sel.SelectBox = SelectionBoxRect(sel, zoom);
    sel.SelectBoxVisible = true;
    return enlarge;
}

// W = 90 with widthPart 8 gives 90 - 11.25 = 78.75, so "78".
SizeTexts SelectionSizeTexts(const SelectionState& sel, double widthPart, double heightPart) {
    const double w = sel.SelectionDots.MaxX();
    const double h = sel.SelectionDots.MaxY();
    return {ShortestText(Int(w - w / widthPart)), ShortestText(Int(h - h / heightPart))};
}

}  // namespace dw
