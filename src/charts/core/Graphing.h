// The chart rasteriser: bar, pie and line charts of the chart window's list
// of values, with axes and tick marks, straight into the page. Radii and
// segments go through the dot line (in the current line style), bars and
// sectors are filled with the flood fill, and the fill palette's "Solid" and
// next-pattern buttons are pressed on the way, as a user would press them.
//
// Any failure (no values, no value above 0, a cell of an axis, edge or radius
// off the page, a fill seed off the page, a number too large) ends the chart
// where it happens: the cells set so far stay. No undo snapshot is taken.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "charts/core/ChartArea.h"
#include "tools/core/FloodFill.h"

namespace dw {

enum class ChartKind { Bar, Pie, Line };

// What the chart is drawn from: the chart window's list, as typed (each item
// counts as the number it begins with, 0 when none), its type and Auto Fill.
struct ChartInput {
    std::vector<std::string> Data;
    ChartKind Kind = ChartKind::Bar;
    bool AutoFill = false;
};

// What the chart draws with. The presses run the fill palette's buttons at
// once; they change Fill.
struct ChartTools {
    DotGrid& PageDots;
    ToolPoints& Points;
    FillState& Fill;
    int LineStyleIndex = 1;
    std::function<void()> PressSolid;
    std::function<void()> PressNextPattern;
};

class Graphing {
public:
    // The area's GraphWidth, GraphHeight, GraphLeft, GraphTop and GraphBarSep
    // are set; the chart writes GraphMax, GraphBarWidth and GraphValueScale.
    Graphing(ChartTools tools, GraphArea& area, const ChartInput& input);

    // The whole chart of the chosen type. False when a failure ended it.
    bool DrawGraph();

    // The steps, each false when a failure ended it.
    bool FindMaxValue();
    bool DrawBarChart();
    bool DrawPieChart();
    bool DrawLineChart();

private:
    // Cell (nearest x, nearest y) := 1; false when it is off the page.
    bool Dot(double x, double y);
    // The value axis with its ticks and the base line.
    bool DrawAxes();
    // Two dots below the base line under column x.
    bool CategoryTick(double x);
    // The radii and, with Auto Fill, the sectors' fills, perUnit being the
    // angle of one unit of value.
    bool DrawSectors(double left, double top, double r, double perUnit);
    bool Line();
    bool Fill();
    // True when the bar's box, from column left to column right and from row
    // top to the base line, lies on the page with the fill seed inside it and
    // no cell of its edge lets a fill through, so a fill from the seed stays
    // in it.
    bool ClosedRoundSeed(double left, double right, double top) const;
    double Base() const { return area_.GraphTop + area_.GraphHeight; }

    ChartTools t_;
    GraphArea& area_;
    const ChartInput& input_;
    std::vector<double> v_;
    // The pie's fills while its sectors are drawn, and the cells of the last
    // radius.
    FillSeries* series_ = nullptr;
    std::vector<size_t> lineCells_;
    // Fill marks may lie on the page until the chart's first fill has filled.
    LeftoverMarks marks_ = LeftoverMarks::Possible;
};

}  // namespace dw
