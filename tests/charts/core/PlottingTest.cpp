#include "charts/core/Plotting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"

namespace dw::test {
namespace {

// An area of width x height dots at (2, 2) with x and y from -10 to 10.
struct Plot {
    DotGrid page;
    GraphArea area;
    PlotState plot;

    Plot(int16_t width, double height, int pageWidth = 60, int pageHeight = 130) : page(pageWidth, pageHeight) {
        area.GraphWidth = width;
        area.GraphHeight = height;
        area.GraphLeft = 2;
        area.GraphTop = 2;
        plot.Resolution = 1;
        plot.FromX = plot.FromY = -10;
        plot.ToX = plot.ToY = 10;
        EXPECT_FALSE(SetPlotSpans(plot));
        EXPECT_FALSE(SetPlotScales(plot, area));
    }
    void Sample(const PlotFunction& f) { GraphEq(page, area, plot, *LastSampleIndex(area, plot), f); }
    int DotsInColumn(int x) const {
        int n = 0;
        for (int y = 0; y < page.Height(); ++y) n += page.At(x, y) == 1;
        return n;
    }
    int DotsInRow(int y) const {
        int n = 0;
        for (int x = 0; x < page.Width(); ++x) n += page.At(x, y) == 1;
        return n;
    }
};

TEST(Plotting, IntervalsWithoutAValueOrTooWideAreReportedRangeFirst) {
    struct Case {
        double fromX, toX, fromY, toY;
        const char* message;  // "" for none
        int number;
    } cases[] = {
        {5, 5, -10, 10, "Empty range", 1},
        {-10, 10, 10, -10, "Empty domain", 1},
        {5, 5, 10, -10, "Empty range", 1},
        {10, -10, -10, 10, "Empty range", 1},
        {-10, 10, -10, 10, "", 0},
        {-1e308, 1e308, -10, 10, "Overflow: the range of x is too wide to plot.", 6},
        {1e308, -1e308, -10, 10, "Overflow: the range of x is too wide to plot.", 6},
        {-10, 10, -1e308, 1e308, "Overflow: the domain of y is too wide to plot.", 6},
        {5, 5, -1e308, 1e308, "Overflow: the domain of y is too wide to plot.", 6},
        {-1e308, 1e308, -1e308, 1e308, "Overflow: the range of x is too wide to plot.", 6},
        {-1e307, 1e308, -1e308, 1e307, "", 0},
    };
    for (const Case& c : cases) {
        PlotState plot;
        plot.FromX = c.fromX, plot.ToX = c.toX, plot.FromY = c.fromY, plot.ToY = c.toY;
        const auto error = SetPlotSpans(plot);
        EXPECT_EQ(error ? error->Description : "", c.message) << c.fromX << " " << c.fromY;
        EXPECT_EQ(error ? error->Number : 0, c.number) << c.fromX << " " << c.fromY;
    }
}

TEST(Plotting, AScaleTooLargeForANumberIsAnOverflow) {
    struct Case {
        int16_t width;
        double height, xSpan, ySpan;
        const char* message;  // "" for none
    } cases[] = {
        {21, 21, 20, 20, ""},
        {21, 21, 1e-310, 20, "Overflow: the range of x is too narrow to plot."},
        {21, 21, 20, 1e-310, "Overflow: the domain of y is too narrow to plot."},
        {21, 21, 1e-310, 1e-310, "Overflow: the range of x is too narrow to plot."},
        // An area one dot wide or high has a scale of 0 whatever the span.
        {1, 1, 1e-310, 1e-310, ""},
        {-32768, 21, 20, 20, "Overflow: the plot is too wide."},
    };
    for (const Case& c : cases) {
        GraphArea area;
        area.GraphWidth = c.width;
        area.GraphHeight = c.height;
        PlotState plot;
        plot.XSpan = c.xSpan, plot.YSpan = c.ySpan;
        const auto error = SetPlotScales(plot, area);
        EXPECT_EQ(error ? error->Description : "", c.message) << c.width << " " << c.xSpan << " " << c.ySpan;
        if (error) {
            EXPECT_EQ(error->Number, 6);
        }
    }
}

TEST(Plotting, TheXAxisLiesOneRowAboveTheSampledZero) {
    Plot p(21, 101);
    EXPECT_DOUBLE_EQ(p.plot.YScale, 5);
    EXPECT_TRUE(DrawGrid(p.page, p.area, p.plot, false, 1, 1));
    // The x axis on row GraphTop + 50 across the area, the y axis in its middle column.
    EXPECT_EQ(p.DotsInRow(52), 22);
    EXPECT_EQ(p.DotsInColumn(12), 102);
    p.Sample([](double) { return 0.0; });
    // The equation 0 on row GraphTop + 51: one dot per sample, 22 samples.
    EXPECT_EQ(p.DotsInRow(53), 22);
}

TEST(Plotting, ASampleWithoutAValueSetsNoDotAndTheRestArePlotted) {
    Plot p(21, 101);
    p.Sample([](double x) -> std::optional<double> {
        if (x == 0) return std::nullopt;
        return 1 / x;
    });
    for (int column = 2; column <= 23; ++column) EXPECT_EQ(p.DotsInColumn(column), column == 12 ? 0 : 1) << column;
}

TEST(Plotting, TickStepsThatGiveNoStepDrawNoTicksAndNeverLoop) {
    struct Case {
        const char* name;
        double xFactor, yFactor;
        // Columns with a two-dot tick below the x axis and rows with one
        // left of the y axis, the crossing of the axes counted as one.
        int xTicks, yTicks;
    } cases[] = {
        {"every 2 units", 2, 5, 11, 5},
        {"factor 0", 0, 0, 1, 1},
        // The y ticks of every row cross rows 13 and 14 in columns 10 and 11.
        {"not a number", NAN, 1, 3, 22},
        // The axes lie inside the area: a negative factor draws nothing.
        {"negative", -1, -1, 1, 1},
        // Less than a dot a step: every cell along the axis once.
        {"tiny", 1e-12, 1e-12, 22, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot p(21, 21);
        EXPECT_TRUE(DrawGrid(p.page, p.area, p.plot, true, c.xFactor, c.yFactor));
        // The axes cross at (12, 12): x ticks on rows 13 and 14, y ticks in
        // columns 10 and 11.
        int xTicks = 0, yTicks = 0;
        for (int x = 0; x < 60; ++x) xTicks += p.page.At(x, 13) == 1 && p.page.At(x, 14) == 1;
        for (int y = 0; y < 130; ++y) yTicks += p.page.At(10, y) == 1 && p.page.At(11, y) == 1;
        EXPECT_EQ(xTicks, c.xTicks);
        EXPECT_EQ(yTicks, c.yTicks);
    }
}

TEST(Plotting, AnAxisOffThePageEndsTheGridButNotTheCurve) {
    Plot p(21, 21);
    p.plot.FromX = 5;
    SetPlotSpans(p.plot);
    SetPlotScales(p.plot, p.area);
    // x = 0 lies 5 * 4 = 20 columns left of the area: off the page.
    EXPECT_FALSE(DrawGrid(p.page, p.area, p.plot, true, 1, 1));
    EXPECT_EQ(p.page, DotGrid(60, 130));
    p.Sample([](double) { return 0.0; });
    EXPECT_EQ(p.DotsInRow(13), 22);
}

TEST(Plotting, TheSampleCountIsCapped) {
    struct Case {
        int16_t width;
        double resolution;
        std::optional<int> last;
    } cases[] = {
        {100, 1, 100}, {100, 0.5, 50}, {100, 999.99, 99999}, {100, 1000, std::nullopt},
        {32767, 1e300, std::nullopt}, {100, NAN, std::nullopt}, {-5, 1, -1},
    };
    for (const Case& c : cases) {
        GraphArea area;
        area.GraphWidth = c.width;
        PlotState plot;
        plot.Resolution = c.resolution;
        EXPECT_EQ(LastSampleIndex(area, plot), c.last) << c.width << " x " << c.resolution;
    }
}

}  // namespace
}  // namespace dw::test
