/*
 * Checks the pure helpers behind the chart window. These cover reading size-box text as numbers
 * and writing numbers back as the shortest text, and placing the graph area inside its origin.
 * They also cover enlarging a small selection and sizing its box at the zoom, copying page cells
 * into a selection, and putting a "*" between a number and an upper-case X. Each test runs a table
 * of cases through one helper, except the refresh test, which checks a single fixed grid.
 */
#include "charts/core/ChartArea.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "charts/core/EquationText.h"
#include "ground/core/Numbers.h"

namespace dw::test {
namespace {

// A box accepts surrounding spaces, a leading sign, a leading point and an exponent. It refuses
// empty text, a lone sign or point, trailing letters, inf, nan, hex, a comma and an exponent too
// large for a double. The write cases show SizeLimit(n) as 0.8 * n, for example 99 gives 79.2.
TEST(ChartArea, BoxTextsReadAsWholeNumbersAndWriteBackShortest) {
    struct Read {
        const char* text;
        std::optional<double> value;
    } reads[] = {
        {"80", 80},   {" 79.2 ", 79.2}, {"-3", -3},    {"+.5", 0.5},  {"1e2", 100},
        {"", {}},     {"-", {}},        {".", {}},     {"12abc", {}}, {"inf", {}},
        {"nan", {}},  {"0x10", {}},     {"1e999", {}}, {"1,5", {}},
    };
    for (const Read& r : reads) EXPECT_EQ(WholeTextNumber(r.text), r.value) << '"' << r.text << '"';
    struct Write {
        double value;
        const char* text;
    } writes[] = {
        {SizeLimit(92), "73.6"}, {SizeLimit(99), "79.2"}, {SizeLimit(100), "80"}, {-0.0, "0"},
        {1e20, "100000000000000000000"}, {-2.5, "-2.5"}, {0.1, "0.1"},
    };
    for (const Write& w : writes) {
        EXPECT_EQ(ShortestText(w.value), w.text);
        // Each written text must read back as the same value. -0.0 writes as "0", so it is
        // compared with 0.
        EXPECT_EQ(WholeTextNumber(ShortestText(w.value)), w.value == 0 ? 0 : w.value);
    }
}

// The offset is a tenth of each side rounded to the nearest, added to the origin, so 80 x 40 at
// (10, 20) starts at (18, 24). A width of 40000 or an origin of 32767 is refused, and nothing else
// is checked for it.
TEST(ChartArea, TheAreaStartsATenthOfItsSizeInFromItsOrigin) {
    struct Case {
        double width, height;
        int x0, y0;
        bool placed;
        int16_t left, top;
    } cases[] = {
        {80, 40, 0, 0, true, 8, 4},
        {80, 40, 10, 20, true, 18, 24},
        // nearest(79.2 / 10) = 8, nearest(25 / 10) = 2 (halves to even).
        {25, 79.2, 0, 0, true, 2, 8},
        {40000, 40, 0, 0, false, 0, 0},
        {80, 40, 32767, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        GraphArea area;
        EXPECT_EQ(PlaceGraphArea(area, c.width, c.height, c.x0, c.y0), c.placed) << c.width;
        if (!c.placed) continue;
        EXPECT_EQ(area.GraphLeft, c.left);
        EXPECT_EQ(area.GraphTop, c.top);
        // The height is kept as given, with its fraction, as 79.2 shows.
        EXPECT_EQ(area.GraphHeight, c.height);
    }
}

TEST(ChartArea, ASmallSelectionIsEnlargedAndItsBoxShownAtTheZoom) {
    struct Case {
        int w, h;  // highest indices of the selection
        bool boxVisible;
        int zoom;
        int maxI, maxJ, originX;
        SizeTexts chart, plot;
    } cases[] = {
        {90, 50, true, 1, 90, 50, 7, {"80", "40"}, {"78", "41"}},
        // A bound below 10 becomes 20 (21 cells); a hidden box moves to (1, 1).
        {5, 30, false, 2, 20, 30, 1, {"17", "24"}, {"17", "25"}},
        {1, 1, true, 1, 20, 20, 7, {"17", "16"}, {"17", "16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        DotGrid page(100, 100);
        page.At(8, 9) = 1;
        // SelectionOf takes counts, so w + 1 by h + 1 cells give highest indices w and h.
        SelectionState sel = SelectionOf(page, 7, 9, c.w + 1, c.h + 1);
        sel.SelectBoxVisible = c.boxVisible;
        const bool enlarged = c.w < 10 || c.h < 10;
        EXPECT_EQ(PrepareSelectionArea(sel, c.zoom), enlarged);
        EXPECT_EQ(sel.SelectionDots.MaxX(), c.maxI);
        EXPECT_EQ(sel.SelectionDots.MaxY(), c.maxJ);
        EXPECT_EQ(sel.SelOriginX, c.originX);
        // An enlarged selection starts empty.
        EXPECT_EQ(sel.SelectionDots.At(1, 0), enlarged ? 0 : 1);
        // The box is shown after preparing, whether or not it was shown before.
        EXPECT_TRUE(sel.SelectBoxVisible);
        EXPECT_EQ(sel.SelectBox, SelectionBoxRect(sel, c.zoom));
        const SizeTexts chart = SelectionSizeTexts(sel, 9, 5), plot = SelectionSizeTexts(sel, 8, 6);
        EXPECT_EQ(chart.Width, c.chart.Width);
        EXPECT_EQ(chart.Height, c.chart.Height);
        EXPECT_EQ(plot.Width, c.plot.Width);
        EXPECT_EQ(plot.Height, c.plot.Height);
    }
}

// Selection cell (i, j) maps to page cell (1 + i, 1 + j). Cells mapped to row or column 3 lie off
// the 3 x 3 page and keep their old values, marks included. The two on the page take the
// diagonal's dots.
TEST(ChartArea, RefreshingTheSelectionSkipsCellsOffThePage) {
    DotGrid page = GridFromArt({"#..", ".#.", "..#"});
    SelectionState sel;
    sel.SelOriginX = 1;
    sel.SelOriginY = 1;
    sel.SelectionDots = GridFromArt({"..3", "...", "3.3"});
    RefreshSelectionFromPage(page, sel);
    EXPECT_EQ(ArtFromGrid(sel.SelectionDots), (std::vector<std::string>{"#.3", ".#.", "3.3"}));
}

// Only a digit or decimal digit directly before an upper-case X gains a "*". A lower-case x, an X
// followed by a digit, and an existing "*" are left as they are.
TEST(EquationText, DigitsBeforeAnUpperCaseXGetATimesSign) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"2X^2+10X", "2*X^2+10*X"}, {"3X+2X", "3*X+2*X"}, {"3x", "3x"},     {"X2X", "X2*X"},
        {"12.5X", "12.5*X"},        {"2*X", "2*X"},       {"SIN(2X)", "SIN(2*X)"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(InsertImplicitMultiplication(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace dw::test
