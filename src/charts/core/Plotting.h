// The arithmetic of the equation plotter: the scales of the plot area, the
// axes through x = 0 and y = 0 with their tick marks, and the sampler that
// sets one dot per sample of y = f(X). The evaluator stays outside: the
// sampler asks a function for the value at each x, and the plotter's own
// failures take the form of the evaluator's (EvalError).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "charts/core/ChartArea.h"
#include "platform/ExpressionEvaluator.h"

namespace dw {

// The plot's inputs and scales, rewritten by every solve.
struct PlotState {
    double Resolution = 0;  // samples per dot along x
    double FromX = 0, ToX = 0;
    double FromY = 0, ToY = 0;
    double XSpan = 0, YSpan = 0;
    // Dots per unit of x and of y.
    double XScale = 0, YScale = 0;
};

// The most samples one plot takes.
constexpr int kMaxSamples = 100000;

// A failure of the plotter's own checks: a number and a message for the
// user, reported as the evaluator's own failures are.
using PlotError = EvalError;

// Whether the intervals hold a value: an overflow (number 6) when ToX -
// FromX, else ToY - FromY, is too large for a number; then "Empty range"
// (number 1) when ToX is not above FromX, else "Empty domain" when ToY is
// not above FromY. Sets XSpan and YSpan either way.
std::optional<PlotError> SetPlotSpans(PlotState& plot);
// XScale = (GraphWidth - 1) / XSpan and YScale = (GraphHeight - 1) / YSpan,
// once the spans hold a value; an overflow (number 6) when the width less 1
// does not fit 16 bits or a scale is too large for a number.
std::optional<PlotError> SetPlotScales(PlotState& plot, const GraphArea& area);

// The index of the last sample, n = nearest(GraphWidth * Resolution), so the
// sampler takes n + 1 samples; nothing when that is more than kMaxSamples.
std::optional<int> LastSampleIndex(const GraphArea& area, const PlotState& plot);

// The axes through x = 0 and y = 0 (drawn outside the area too when 0 lies
// outside an interval) and, with ticks on, two-dot ticks left of the vertical
// axis every yFactor units and below the horizontal axis every xFactor units,
// both ways from the axes. A factor that gives no step (0, not a number, or
// an area one dot wide or high) draws no ticks that way. False when a cell
// off the page ended the drawing there (the cells set before it stay).
bool DrawGrid(DotGrid& page, const GraphArea& area, const PlotState& plot, bool ticks, double xFactor,
              double yFactor);

// The value of f at x, or nothing when it has none there.
using PlotFunction = std::function<std::optional<double>(double x)>;

// Samples i = 0 to lastSample, at column offset i / Resolution, and sets the
// dot of every value that lies in the area's band of rows (GraphHeight + 1
// rows, y = FromY on the row below the area); samples without a value and
// cells off the page set nothing.
void GraphEq(DotGrid& page, const GraphArea& area, const PlotState& plot, int lastSample, const PlotFunction& f);

}  // namespace dw
