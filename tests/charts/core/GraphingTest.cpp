#include "charts/core/Graphing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TestSupport.h"
#include "ground/core/Numbers.h"
#include "tools/core/DotPrimitives.h"
#include "tools/core/FillPatterns.h"
#include "tools/core/FloodFill.h"

namespace dw::test {
namespace {

// A chart on its own page, with the fill palette's presses recorded.
struct Chart {
    DotGrid page;
    GraphArea area;
    ToolPoints points;
    FillState fill;
    ChartInput input;
    std::vector<int> patternsPressed;
    int solidPresses = 0;
    int lineStyle = 1;

    Chart(int pageWidth, int pageHeight, std::vector<std::string> data, ChartKind kind = ChartKind::Bar)
        : page(pageWidth, pageHeight) {
        input.Data = std::move(data);
        input.Kind = kind;
        area.GraphWidth = 60;
        area.GraphHeight = 100;
        area.GraphLeft = 5;
        area.GraphTop = 2;
        area.GraphBarSep = 2;
    }
    ChartTools Tools() {
        return {page, points, fill, lineStyle,
                [this] {
                    ++solidPresses;
                    ChooseSolidPattern(fill);
                },
                [this] {
                    ChooseNextPattern(fill);
                    patternsPressed.push_back(fill.FillPatternNo);
                }};
    }
    bool Draw() { return Graphing(Tools(), area, input).DrawGraph(); }
    bool DrawPie() { return Graphing(Tools(), area, input).DrawPieChart(); }
    int Count(Cell v) const { return static_cast<int>(std::count(page.Cells().begin(), page.Cells().end(), v)); }
    // The rows of column x holding a dot.
    std::vector<int> DotRows(int x) const {
        std::vector<int> rows;
        for (int y = 0; y < page.Height(); ++y)
            if (page.At(x, y) == 1) rows.push_back(y);
        return rows;
    }
};

TEST(Graphing, ValueScaleAndTicksFollowTheLargestValue) {
    struct Case {
        std::vector<std::string> data;
        double height;
        double scale;
        std::vector<int> tickRows;  // rows of the two-dot ticks left of the axis
    } cases[] = {
        // The largest value spans 90 % of the height; a tick per unit above the base line 102.
        {{"3", "5", "2"}, 100, 18, {12, 30, 48, 66, 84}},
        // Items count as the number they begin with; negative values never lower the maximum.
        {{"-4", "9 dots", "abc"}, 100, 10, {2, 12, 22, 32, 42, 52, 62, 72, 82, 92}},
        // Exactly one dot per unit, or less: no ticks.
        {{"90"}, 100, 1, {}},
        {{"180", "20"}, 100, 0.5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.front());
        Chart chart(80, 150, c.data);
        chart.area.GraphHeight = c.height;
        ASSERT_TRUE(chart.Draw());
        EXPECT_DOUBLE_EQ(chart.area.GraphValueScale, c.scale);
        EXPECT_EQ(chart.DotRows(3), c.tickRows);
        EXPECT_EQ(chart.DotRows(4), c.tickRows);
        // The value axis runs from the top of the area down to the base line.
        EXPECT_EQ(chart.DotRows(5).front(), 2);
        EXPECT_EQ(chart.DotRows(5).back(), 102);
    }
}

TEST(Graphing, BarsStandOnTheBaseLineAtTheirScaledHeights) {
    Chart chart(80, 110, {"3", "5", "2"});
    ASSERT_TRUE(chart.Draw());
    EXPECT_EQ(chart.area.GraphMax, 5);
    // nearest(60 / 100 * 90 / 3) = 18 columns a bar, less the separation of 2.
    EXPECT_EQ(chart.area.GraphBarWidth, 16);
    struct Bar {
        int left, right, top, tickColumn;
    } bars[] = {{7, 23, 48, 15}, {25, 41, 12, 33}, {43, 59, 66, 51}};
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.left);
        for (int x = b.left; x <= b.right; ++x) EXPECT_EQ(chart.page.At(x, b.top), 1) << x;
        for (int y = b.top; y <= 102; ++y) {
            EXPECT_EQ(chart.page.At(b.left, y), 1) << y;
            EXPECT_EQ(chart.page.At(b.right, y), 1) << y;
        }
        EXPECT_EQ(chart.page.At(b.left, b.top - 1), 0);
        EXPECT_EQ(chart.page.At(b.tickColumn, 103), 1);
        EXPECT_EQ(chart.page.At(b.tickColumn, 104), 1);
    }
    // The base line from the axis to the end of the area; no bar is filled.
    for (int x = 5; x <= 65; ++x) EXPECT_EQ(chart.page.At(x, 102), 1) << x;
    EXPECT_EQ(chart.page.At(66, 102), 0);
    EXPECT_EQ(chart.Count(4), 0);
}

TEST(Graphing, AFailureEndsTheChartAndKeepsWhatWasDrawn) {
    struct Case {
        const char* name;
        std::vector<std::string> data;
        ChartKind kind;
        int cellsAtLeast;  // dots left on the page (0: nothing drawn)
    } cases[] = {
        {"empty list", {}, ChartKind::Bar, 0},
        {"no value above 0", {"0", "-3"}, ChartKind::Line, 0},
        {"a number too large", {"1e999"}, ChartKind::Bar, 0},
        // The third bar's top edge lies below the bottom of the page: the
        // axes and the first two bars stay.
        {"a cell off the page", {"3", "5", "-2"}, ChartKind::Bar, 300},
        // Values adding up to 0: the circle is drawn, then the chart ends.
        {"pie without a total", {"5", "-5"}, ChartKind::Pie, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart(80, 110, c.data, c.kind);
        EXPECT_FALSE(chart.Draw());
        if (c.cellsAtLeast == 0)
            EXPECT_EQ(chart.Count(1), 0);
        else
            EXPECT_GE(chart.Count(1), c.cellsAtLeast);
    }
    Chart partial(80, 110, {"3", "5", "-2"});
    partial.Draw();
    EXPECT_EQ(partial.page.At(23, 48), 1);  // the first bar's top-right corner
    EXPECT_EQ(partial.page.At(41, 12), 1);  // the second bar's
    EXPECT_EQ(partial.page.At(51, 103), 1);  // the third bar's category tick
}

TEST(Graphing, EveryBarWhoseOutlineIsClosedIsFilledAndNoOther) {
    struct Case {
        const char* name;
        std::vector<std::string> data;
        int16_t width;
        double height;
        std::vector<bool> filled;  // bar by bar
    } cases[] = {
        {"tall and wide", {"5", "3"}, 60, 100, {true, true}},
        // Flat, negative and one-dot bars: the seed lies on or below the base
        // line, outside the bar.
        {"flat", {"5", "0"}, 60, 100, {true, false}},
        {"negative", {"5", "-1"}, 60, 100, {true, false}},
        {"lower than 2 dots", {"100", "1"}, 60, 100, {true, false}},
        // nearest(6 / 100 * 90 / 2) - 2 = 1 column wide: no inside.
        {"narrow", {"5", "3"}, 6, 100, {false, false}},
        // Bars every 4 columns, 2 wide: the last bar's right edge stands one
        // column past the base line, which still closes the bar ...
        {"right edge past the base line", std::vector<std::string>(18, "5"), 71, 100,
         std::vector<bool>(18, true)},
        // ... but two columns past, its inside has no base line under it.
        {"inside past the base line", std::vector<std::string>(20, "5"), 78, 100,
         [] {
             std::vector<bool> filled(20, true);
             filled.back() = false;
             return filled;
         }()},
        // The base line between two rows: the edges' rows round to every
        // other row, and the gaps open every bar.
        {"edges with gaps", {"5", "3"}, 60, 100.5, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart(90, 130, c.data);
        chart.input.AutoFill = true;
        chart.area.GraphWidth = c.width;
        chart.area.GraphHeight = c.height;
        ASSERT_TRUE(chart.Draw());
        const int barWidth = chart.area.GraphBarWidth, baseRow = static_cast<int>(Nearest(2 + c.height));
        // Bar i lies between columns left(i) and left(i) + barWidth.
        auto left = [&](int i) { return 5 + 2 + i * (barWidth + 2); };
        for (size_t i = 0; i < c.filled.size(); ++i) {
            int inside = 0;
            for (int x = left(static_cast<int>(i)) + 1; x < left(static_cast<int>(i)) + barWidth; ++x)
                for (int y = 0; y < baseRow; ++y) inside += chart.page.At(x, y) == 4;
            EXPECT_EQ(inside > 0, c.filled[i]) << "bar " << i;
        }
        // Nothing is filled outside the bars.
        for (int x = 0; x < 90; ++x) {
            for (int y = 0; y < 130; ++y) {
                if (chart.page.At(x, y) != 4) continue;
                const int i = (x - 7) / (barWidth + 2);
                EXPECT_TRUE(x > left(i) && x < left(i) + barWidth && y < baseRow) << x << "," << y;
            }
        }
        // "Solid" is pressed once, for the first fill.
        EXPECT_EQ(chart.solidPresses, c.filled[0] ? 1 : 0);
    }
}

TEST(Graphing, PieSectorsTakeEveryOtherPattern) {
    Chart chart(80, 110, std::vector<std::string>(9, "1"), ChartKind::Pie);
    chart.input.AutoFill = true;
    ASSERT_TRUE(chart.Draw());
    EXPECT_EQ(chart.patternsPressed, (std::vector<int>{2, 4, 6, 8, 1, 3, 5, 7, 9}));
    EXPECT_EQ(chart.fill.FillPatternNo, 0);
    // The circle touches the area's left and top edges: radius 30 round (35, 32).
    EXPECT_EQ(chart.page.At(5, 32), 1);
    EXPECT_EQ(chart.page.At(35, 2), 1);
    EXPECT_EQ(chart.page.At(65, 32), 1);
    // The last radius lies at the top: from the centre straight up (a hair
    // left of the centre's column, which the line's whole part takes).
    for (int y = 3; y < 32; ++y) EXPECT_TRUE(chart.page.At(34, y) == 1 || chart.page.At(35, y) == 1) << y;
}

TEST(Graphing, PieOfZeroAndFiveKeepsTheSecondFillEverywhere) {
    Chart chart(80, 110, {"0", "5"}, ChartKind::Pie);
    chart.input.AutoFill = true;
    ASSERT_TRUE(chart.Draw());
    EXPECT_EQ(chart.patternsPressed, (std::vector<int>{2, 4}));
    const PatternCells second = BuiltInPattern(4);
    int checked = 0;
    for (int x = 15; x <= 55; ++x) {
        for (int y = 12; y <= 52; ++y) {
            if (std::hypot(x - 35, y - 32) > 25 || chart.page.At(x, y) == 1) continue;
            EXPECT_EQ(chart.page.At(x, y), second[x % 6][y % 6]) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1500);
}

// The pie's steps word for word, each sector's fill done as its step comes:
// the circle, then for each value its radius and, with Auto Fill, the next
// pattern and the fill seeded just past the radius. False where the chart
// ends early.
bool StepByStepPie(DotGrid& page, const GraphArea& area, const std::vector<double>& values, int lineStyle,
                   FillState& fill) {
    const double pi = 3.14159265, turn = 6.2831853;
    const double left = area.GraphLeft, top = area.GraphTop;
    const double r = area.GraphWidth > area.GraphHeight ? area.GraphHeight / 2 : area.GraphWidth / 2.0;
    if (r < 1) return true;
    for (double t = 0; t <= turn; t += pi / (4 * r)) {
        const double x = left + (r + r * std::cos(t)), y = top + (r + r * std::sin(t));
        if (x >= 0 && x <= page.MaxX() && y >= 0 && y <= page.MaxY()) {
            page.At(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))) = 1;
        }
    }
    double total = 0;
    for (const double v : values) total += v;
    if (total == 0) return false;
    ToolPoints p;
    p.ToolStartX = left + r;
    p.ToolStartY = top + r;
    double a = 0;
    for (const double v : values) {
        a += v * (turn / total);
        p.MouseCellX = left + (r + r * std::cos(a - pi / 2));
        p.MouseCellY = top + (r + r * std::sin(a - pi / 2));
        const DrawStatus line = DrawDotLine(page, p, lineStyle);
        if (line != DrawStatus::Done && line != DrawStatus::NoShape) return false;
        ChooseNextPattern(fill);
        p.MouseCellX = left + (r + (r - 2) * std::cos(a + 0.1 - pi / 2));
        p.MouseCellY = top + (r + (r - 2) * std::sin(a + 0.1 - pi / 2));
        if (FloodFillDots(page, p, fill.FillPattern) == FillStatus::SeedOffPage) return false;
        fill.FillPatternNo = static_cast<int16_t>(fill.FillPatternNo + 1 > 8 ? 0 : fill.FillPatternNo + 1);
    }
    return true;
}

// Pies of many sizes, with narrow and empty sectors, dashed radii that let
// the fills leak, circles and seeds that leave the page, on pages that may
// already hold dots and marks: the chart leaves every cell as its steps do.
TEST(Graphing, FilledPieGivesTheCellsOfItsStepsOneByOne) {
    std::mt19937 random(6101);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> data;
        std::vector<double> values;
        const int n = 1 + static_cast<int>(random() % (round % 10 == 0 ? 400 : 30));
        for (int i = 0; i < n; ++i) {
            const int kind = static_cast<int>(random() % 10);
            const double v = kind == 0 ? 0 : kind == 1 ? 0.01 : kind == 2 ? -1 : 1 + static_cast<int>(random() % 20);
            values.push_back(v);
            data.push_back(std::to_string(v));
        }
        Chart chart(20 + static_cast<int>(random() % 70), 20 + static_cast<int>(random() % 70), data, ChartKind::Pie);
        chart.input.AutoFill = true;
        chart.lineStyle = round % 4 == 0 ? 2 + static_cast<int>(random() % 3) : 1;
        chart.area.GraphWidth = static_cast<int16_t>(2 + random() % 80);
        chart.area.GraphHeight = 2 + static_cast<int>(random() % 80);
        chart.area.GraphLeft = static_cast<int16_t>(static_cast<int>(random() % 30) - 3);
        chart.area.GraphTop = static_cast<int16_t>(static_cast<int>(random() % 30) - 3);
        if (round % 3 == 0) {
            const Cell marks[] = {1, 1, 4, 5, 6, 2, 3};
            for (Cell& c : chart.page.Cells()) c = random() % 20 == 0 ? marks[random() % 7] : 0;
        }
        chart.fill.FillPatternNo = static_cast<int16_t>(random() % 10);

        DotGrid expected = chart.page;
        FillState expectedFill = chart.fill;
        const bool expectedEnd = StepByStepPie(expected, chart.area, values, chart.lineStyle, expectedFill);
        EXPECT_EQ(chart.DrawPie(), expectedEnd);
        EXPECT_EQ(chart.fill.FillPatternNo, expectedFill.FillPatternNo);
        ASSERT_EQ(ArtFromGrid(chart.page), ArtFromGrid(expected));
    }
}

TEST(Graphing, LineChartJoinsItsPointsAndTicksEach) {
    struct Case {
        std::vector<std::string> data;
        std::vector<int> tickColumns;
    } cases[] = {
        // One value: axes, value ticks and one category tick, no segment.
        {{"4"}, {33}},
        // Points every GraphBarWidth + 1 = 17 columns from GraphLeft + 2 + 16 / 2.
        {{"4", "2", "4"}, {15, 32, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.size());
        Chart chart(80, 110, c.data, ChartKind::Line);
        ASSERT_TRUE(chart.Draw());
        std::vector<int> ticks;
        for (int x = 6; x < 80; ++x)
            if (chart.page.At(x, 103) == 1 && chart.page.At(x, 104) == 1) ticks.push_back(x);
        EXPECT_EQ(ticks, c.tickColumns);
        // Dots above the base line besides the value axis belong to segments.
        int segmentDots = 0;
        for (int x = 6; x < 80; ++x)
            for (int y = 0; y < 102; ++y) segmentDots += chart.page.At(x, y) == 1;
        EXPECT_EQ(segmentDots > 0, c.data.size() > 1);
    }
}

}  // namespace
}  // namespace dw::test
