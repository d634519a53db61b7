#include "charts/core/Graphing.h"

#include <cmath>
#include <limits>
#include <optional>

#include "ground/core/Numbers.h"
#include "tools/core/DotPrimitives.h"
#include "tools/core/FloodFill.h"

namespace dw {

namespace {

constexpr double kPi = 3.14159265;
constexpr double kFullTurn = 6.2831853;

// for c from a to b in steps of s: the body runs while c <= b (s > 0) or
// c >= b (s < 0), c growing by s after each pass. Gives the value of c that
// ended the loop (a when the body never ran), or nothing when the body
// failed. Every step the charts use is at least a fraction of a dot, and
// every body fails once it leaves the page, so the loop always ends.
template <typename Body>
std::optional<double> ForSteps(double a, double b, double s, Body body) {
    if (!(s != 0) || !std::isfinite(s)) return a;
    double c = a;
    while (s > 0 ? c <= b : c >= b) {
        if (!body(c)) return std::nullopt;
        c += s;
    }
    return c;
}

}  // namespace

Graphing::Graphing(ChartTools tools, GraphArea& area, const ChartInput& input)
    : t_(std::move(tools)), area_(area), input_(input) {
    v_.reserve(input_.Data.size());
    for (const std::string& item : input_.Data) v_.push_back(LeadingNumber(item));
}

bool Graphing::Dot(double x, double y) {
    const double cx = Nearest(x), cy = Nearest(y);
    if (!(cx >= 0 && cx <= t_.PageDots.MaxX() && cy >= 0 && cy <= t_.PageDots.MaxY())) return false;
    t_.PageDots.At(static_cast<int>(cx), static_cast<int>(cy)) = 1;
    return true;
}

bool Graphing::CategoryTick(double x) { return Dot(x, Base() + 1) && Dot(x, Base() + 2); }

bool Graphing::Line() {
    DrawStatus status;
    if (series_) {
        // The fills of the series must know every dot set between them.
        lineCells_.clear();
        status = DrawDotLine(t_.PageDots, t_.Points, t_.LineStyleIndex, &lineCells_);
        series_->DotsSet(lineCells_);
    } else {
        status = DrawDotLine(t_.PageDots, t_.Points, t_.LineStyleIndex);
    }
    return status == DrawStatus::Done || status == DrawStatus::NoShape;
}

bool Graphing::Fill() {
    FillStatus status;
    if (series_) {
        status = series_->Fill(t_.Points, t_.Fill.FillPattern);
    } else {
        status = FloodFillDots(t_.PageDots, t_.Points, t_.Fill.FillPattern, marks_);
        // The chart sets only dots between its fills: once one has filled,
        // no fill marks are left on the page.
        if (status == FillStatus::Filled) marks_ = LeftoverMarks::None;
    }
    // A seed on a dot fills nothing and the chart goes on.
    return status != FillStatus::SeedOffPage;
}

bool Graphing::DrawGraph() {
    if (!FindMaxValue()) return false;
    const size_t n = v_.size();
    if (n == 0 || n > static_cast<size_t>(std::numeric_limits<int16_t>::max())) return false;
    const auto step = ToInt16(area_.GraphWidth / 100.0 * 90 / static_cast<double>(n));
    if (!step) return false;
    const auto barWidth = ToInt16(static_cast<double>(*step) - area_.GraphBarSep);
    if (!barWidth) return false;
    area_.GraphBarWidth = *barWidth;
    if (area_.GraphMax == 0) return false;
    area_.GraphValueScale = area_.GraphHeight / 100 * 90 / area_.GraphMax;
    if (!std::isfinite(area_.GraphValueScale)) return false;
    switch (input_.Kind) {
        case ChartKind::Bar:
            return DrawBarChart();
        case ChartKind::Pie:
            return DrawPieChart();
        case ChartKind::Line:
            return DrawLineChart();
    }
    return false;
}

bool Graphing::FindMaxValue() {
    area_.GraphMax = 0;
    for (const double v : v_) {
        // A number too large for the arithmetic ends the chart.
        if (!std::isfinite(v)) return false;
        if (v > area_.GraphMax) area_.GraphMax = v;
    }
    return true;
}

bool Graphing::DrawAxes() {
    const double left = area_.GraphLeft, top = area_.GraphTop, base = Base();
    if (!ForSteps(top, base, 1, [&](double y) { return Dot(left, y); })) return false;
    const double scale = area_.GraphValueScale;
    // One tick per whole unit of value above the base line, when a unit is
    // more than one dot.
    if (scale > 1 && !ForSteps(base - scale, top, -scale,
                               [&](double y) { return Dot(left - 1, y) && Dot(left - 2, y); })) {
        return false;
    }
    const auto right = ToInt16(static_cast<double>(area_.GraphLeft) + area_.GraphWidth);
    if (!right) return false;
    return ForSteps(left, *right, 1, [&](double x) { return Dot(x, base); }).has_value();
}

bool Graphing::DrawBarChart() {
    if (!DrawAxes()) return false;
    const double base = Base(), width = area_.GraphBarWidth, sep = area_.GraphBarSep;
    ToolPoints& p = t_.Points;
    double xL = static_cast<double>(area_.GraphLeft) + sep;
    for (const double v : v_) {
        const double h = v * area_.GraphValueScale;
        p.ToolStartX = xL + width / 2;
        if (!CategoryTick(p.ToolStartX)) return false;
        const auto leftEnd = ForSteps(base, base - h, -1, [&](double y) { return Dot(xL, y); });
        if (!leftEnd) return false;
        p.MouseCellY = *leftEnd + 2;
        const auto topEnd = ForSteps(xL, xL + width, 1, [&](double x) { return Dot(x, base - h); });
        if (!topEnd) return false;
        p.MouseCellX = *topEnd - 2;
        xL += width;
        if (!ForSteps(base, base - h, -1, [&](double y) { return Dot(xL, y); })) return false;
        // Only a bar whose outline is closed round the seed is filled: the
        // seed of a flat or negative bar lies outside it, and a bar with a
        // gap (no base line under it, or edges whose rows round apart) would
        // let the fill flood the page.
        if (input_.AutoFill && ClosedRoundSeed(xL - width, xL, base - h)) {
            if (!t_.Fill.FillPatternChosen) t_.PressSolid();
            if (!Fill()) return false;
        }
        xL += sep;
    }
    return true;
}

bool Graphing::ClosedRoundSeed(double left, double right, double top) const {
    const double x0 = Nearest(left), x1 = Nearest(right), y0 = Nearest(top), y1 = Nearest(Base());
    const double seedX = Nearest(t_.Points.MouseCellX), seedY = Nearest(t_.Points.MouseCellY);
    if (!(seedX > x0 && seedX < x1 && seedY > y0 && seedY < y1)) return false;
    const DotGrid& page = t_.PageDots;
    if (x0 < 0 || y0 < 0 || x1 > page.MaxX() || y1 > page.MaxY()) return false;
    const int l = static_cast<int>(x0), r = static_cast<int>(x1), t = static_cast<int>(y0),
              b = static_cast<int>(y1);
    for (int x = l; x <= r; ++x) {
        if (Fillable(page.At(x, t)) || Fillable(page.At(x, b))) return false;
    }
    for (int y = t; y <= b; ++y) {
        if (Fillable(page.At(l, y)) || Fillable(page.At(r, y))) return false;
    }
    return true;
}

bool Graphing::DrawPieChart() {
    const double w = area_.GraphWidth, left = area_.GraphLeft, top = area_.GraphTop;
    const double r = w > area_.GraphHeight ? area_.GraphHeight / 2 : w / 2;
    if (r < 1) return true;
    const double maxX = t_.PageDots.MaxX(), maxY = t_.PageDots.MaxY();
    ForSteps(0, kFullTurn, kPi / (4 * r), [&](double a) {
        const double x = left + (r + r * std::cos(a)), y = top + (r + r * std::sin(a));
        if (x >= 0 && x <= maxX && y >= 0 && y <= maxY) {
            t_.PageDots.At(static_cast<int>(Nearest(x)), static_cast<int>(Nearest(y))) = 1;
        }
        return true;
    });
    double total = 0;
    for (const double v : v_) total += v;
    if (total == 0 || !std::isfinite(total)) return false;
    // Each sector's fill covers the disc from its radius round to the first
    // one: the series works out what the fills leave all together.
    std::optional<FillSeries> series;
    if (input_.AutoFill) series.emplace(t_.PageDots);
    series_ = series ? &*series : nullptr;
    const bool drawn = DrawSectors(left, top, r, kFullTurn / total);
    if (series) series->Finish();
    series_ = nullptr;
    return drawn;
}

bool Graphing::DrawSectors(double left, double top, double r, double perUnit) {
    ToolPoints& p = t_.Points;
    p.ToolStartX = left + r;
    p.ToolStartY = top + r;
    double a = 0;
    for (const double v : v_) {
        // Angles run clockwise from the top: the page's rows grow downwards.
        a += v * perUnit;
        p.MouseCellX = left + (r + r * std::cos(a - kPi / 2));
        p.MouseCellY = top + (r + r * std::sin(a - kPi / 2));
        if (!Line()) return false;
        if (input_.AutoFill) {
            t_.PressNextPattern();
            // Just past the radius drawn last, two dots inside the circle:
            // the fill covers the disc from there round to the first radius,
            // and the next sectors' fills paint over all but this sector.
            const double s = a + 0.1;
            p.MouseCellX = left + (r + (r - 2) * std::cos(s - kPi / 2));
            p.MouseCellY = top + (r + (r - 2) * std::sin(s - kPi / 2));
            if (!Fill()) return false;
            // With the button's own step the pattern advances by two a sector.
            int16_t& no = t_.Fill.FillPatternNo;
            no = static_cast<int16_t>(no + 1 > 8 ? 0 : no + 1);
        }
    }
    return true;
}

bool Graphing::DrawLineChart() {
    if (!DrawAxes()) return false;
    const double base = Base(), width = area_.GraphBarWidth, scale = area_.GraphValueScale;
    ToolPoints& p = t_.Points;
    auto px = ToInt16(static_cast<double>(area_.GraphLeft) + 2);
    if (!px || v_.empty()) return false;
    p.ToolStartY = base - v_[0] * scale;
    p.ToolStartX = *px + width / 2;
    for (size_t i = 1; i < v_.size(); ++i) {
        if (!CategoryTick(p.ToolStartX)) return false;
        p.MouseCellY = base - v_[i] * scale;
        px = ToInt16(static_cast<double>(*px) + width + 1);
        if (!px) return false;
        p.MouseCellX = *px + width / 2;
        if (!Line()) return false;
        p.ToolStartX = p.MouseCellX;
        p.ToolStartY = p.MouseCellY;
    }
    return CategoryTick(p.ToolStartX);
}

}  // namespace dw
