#include "charts/core/Plotting.h"

#include <cmath>

#include "ground/core/Numbers.h"

namespace dw {

namespace {

// for c from a to b in steps of s, the body given nearest(c): it runs while
// c <= b (s > 0) or c >= b (s < 0), c starting at a and growing by s. A step
// of 0 or one that is not a number runs nothing. A step below one dot visits
// every cell between the first and the last counter value once, the cells
// the counter would round to, so a tiny step cannot make the walk long.
// False when the body failed.
template <typename Body>
bool ForCells(double a, double b, double s, Body body) {
    if (!(s != 0) || !std::isfinite(s) || !std::isfinite(a)) return true;
    if (std::fabs(s) >= 1) {
        for (double c = a; s > 0 ? c <= b : c >= b; c += s) {
            if (!body(Nearest(c))) return false;
        }
        return true;
    }
    if (s > 0 ? a > b : a < b) return true;
    const double last = a + Int((b - a) / s) * s;
    const double first = Nearest(a), end = Nearest(last), unit = s > 0 ? 1 : -1;
    for (double c = first; s > 0 ? c <= end : c >= end; c += unit) {
        if (!body(c)) return false;
    }
    return true;
}

// Cell (x, y) of whole numbers := 1; false when it is off the page.
bool Dot(DotGrid& page, double x, double y) {
    if (!(x >= 0 && y >= 0 && x <= page.MaxX() && y <= page.MaxY())) return false;
    page.At(static_cast<int>(x), static_cast<int>(y)) = 1;
    return true;
}

}  // namespace

std::optional<PlotError> SetPlotSpans(PlotState& plot) {
    plot.XSpan = plot.ToX - plot.FromX;
    plot.YSpan = plot.ToY - plot.FromY;
    // The window calls the x interval the range and the y interval the domain.
    if (!std::isfinite(plot.XSpan)) return PlotError{6, "Overflow: the range of x is too wide to plot."};
    if (!std::isfinite(plot.YSpan)) return PlotError{6, "Overflow: the domain of y is too wide to plot."};
    if (plot.XSpan <= 0) return PlotError{1, "Empty range"};
    if (plot.YSpan <= 0) return PlotError{1, "Empty domain"};
    return std::nullopt;
}

std::optional<PlotError> SetPlotScales(PlotState& plot, const GraphArea& area) {
    const auto widthLess1 = ToInt16(static_cast<double>(area.GraphWidth) - 1);
    if (!widthLess1) return PlotError{6, "Overflow: the plot is too wide."};
    plot.XScale = *widthLess1 / plot.XSpan;
    plot.YScale = (area.GraphHeight - 1) / plot.YSpan;
    if (!std::isfinite(plot.XScale)) return PlotError{6, "Overflow: the range of x is too narrow to plot."};
    if (!std::isfinite(plot.YScale)) return PlotError{6, "Overflow: the domain of y is too narrow to plot."};
    return std::nullopt;
}

std::optional<int> LastSampleIndex(const GraphArea& area, const PlotState& plot) {
    const double n = Nearest(area.GraphWidth * plot.Resolution);
    if (!(n < kMaxSamples)) return std::nullopt;
    return n < 0 ? -1 : static_cast<int>(n);
}

bool DrawGrid(DotGrid& page, const GraphArea& area, const PlotState& plot, bool ticks, double xFactor,
              double yFactor) {
    const double left = area.GraphLeft, top = area.GraphTop, height = area.GraphHeight;
    const auto cx = ToInt16(-plot.FromX * plot.XScale);
    if (!cx) return false;
    const double axisX = left + *cx;
    if (!ForCells(top, top + height, 1, [&](double r) { return Dot(page, Nearest(axisX), r); })) return false;
    // One row above the row the sampler puts y = 0 on.
    const auto ry = ToInt16(height + plot.FromY * plot.YScale - 1);
    if (!ry) return false;
    const double axisY = top + *ry;
    const auto right = ToInt16(left + area.GraphWidth);
    if (!right) return false;
    if (!ForCells(left, *right, 1, [&](double c) { return Dot(page, c, axisY); })) return false;
    if (!ticks) return true;
    const double yStep = yFactor * plot.YScale, xStep = xFactor * plot.XScale;
    auto yTick = [&](double r) { return Dot(page, axisX - 1, r) && Dot(page, axisX - 2, r); };
    auto xTick = [&](double c) { return Dot(page, c, axisY + 1) && Dot(page, c, axisY + 2); };
    return ForCells(axisY, top + height, yStep, yTick) && ForCells(axisY, top, -yStep, yTick) &&
           ForCells(axisX, left + area.GraphWidth, xStep, xTick) && ForCells(axisX, left, -xStep, xTick);
}

void GraphEq(DotGrid& page, const GraphArea& area, const PlotState& plot, int lastSample, const PlotFunction& f) {
    const double height = area.GraphHeight;
    for (int i = 0; i <= lastSample; ++i) {
        const double xp = i / plot.Resolution;
        const std::optional<double> y = f(xp / plot.XScale + plot.FromX);
        if (!y) continue;
        const double yp = height - (*y - plot.FromY) * plot.YScale;
        if (!(yp >= 0 && yp <= height)) continue;
        const double col = Nearest(area.GraphLeft + xp), row = Nearest(area.GraphTop + yp);
        if (col >= 0 && row >= 0 && col <= page.MaxX() && row <= page.MaxY()) {
            page.At(static_cast<int>(col), static_cast<int>(row)) = 1;
        }
    }
}

}  // namespace dw
