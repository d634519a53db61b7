/*
 * Checks ConvertImageToDots, which samples a surface image into the dots of a PageOfDots. The size
 * comes from the size boxes or, when the user answers yes, from the selection's bounds. Converting
 * bundles a fresh page, the conversion state, the selection and the controls. It answers the
 * into-selection question through the hooks and counts how often it was asked. The tests cover the
 * threshold, the typed size, the sampling grid, conversion into a selection, a selection with no
 * width, and the undo history.
 */
#include "image/core/ImageToDots.h"
#include "page/core/UndoHistory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "page/core/PageOfDots.h"

namespace dw {
namespace {

using test::ArtFromGrid;
using test::GridFromArt;
using Art = std::vector<std::string>;

// An RGB32 image of one colour, so every sample of the surface gives the same value.
QImage Filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A page of the given size, its undo copies refilled, and the conversion's
// controls with the lock off and an answer to the question.
struct Converting {
    Converting(int across, int down) { MakeNewPage(page, across, down); }
    // asked counts the calls to the hook; the tests show it is called only when a selection
    // exists.
    ConversionResult Convert(const QImage& surface, bool answerYes = false) {
        ConversionHooks hooks;
        hooks.AskIntoSelection = [this, answerYes] {
            ++asked;
            return answerYes;
        };
        return ConvertImageToDots(surface, controls, conv, page, selection, hooks);
    }
    // Counts every cell above 0, so any nonzero mark counts as a dot.
    int Dots() const {
        int n = 0;
        for (Cell c : page.PageDots.Cells()) n += c > 0;
        return n;
    }
    PageOfDots page;
    ImageConversion conv;
    SelectionState selection;
    // Width box, height box, threshold slider and aspect lock, in that order. On the 8 by 12 pages
    // below, only the page's cells are written.
    ConversionControls controls{"100", "100", 97, false};
    int asked = 0;
};

// The cases sit either side of where the answer changes. Black is dark at slider 0 but (1, 0, 0)
// is not. Full red is dark from slider 1, while full blue needs 100, and grey 128 turns dark at
// 51. So the compared value weighs blue far above red, and the slider is no brightness limit.
// White is never dark.
TEST(ConvertImageToDots, TheThresholdComparesTheWholeColourValueNotABrightness) {
    struct Case {
        QColor colour;
        int slider;
        bool dark;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), 0, true},          {QColor(1, 0, 0), 0, false},
        {QColor(255, 0, 0), 0, false},       {QColor(255, 0, 0), 1, true},
        {QColor(0, 0, 255), 99, false},      {QColor(0, 0, 255), 100, true},
        {QColor(128, 128, 128), 50, false},  {QColor(128, 128, 128), 51, true},
        {QColor(240, 255, 255), 100, true},  {QColor(241, 255, 255), 100, false},
        {QColor(255, 255, 255), 100, false},
    };
    for (const Case& c : cases) {
        Converting run(8, 12);
        run.controls.Slider1 = c.slider;
        run.Convert(Filled({40, 60}, c.colour));
        // A dark surface fills all 96 cells of the 8 by 12 page; a light one leaves it empty.
        EXPECT_EQ(run.Dots(), c.dark ? 8 * 12 : 0) << c.colour.name().toStdString() << " at " << c.slider;
    }
}

// The typed width is rounded down to a multiple of 8 and the height to a multiple of 12, with 8 by
// 12 at least. So 30 by 40 gives 24 by 36, and 1000 by 1000 gives 1000 by 996. Text that is not a
// number, is negative or overflows gives the least. A leading space, a fraction and trailing
// letters still read their number.
TEST(ConvertImageToDots, TheTypedSizeIsRoundedDownToWholeCellsAndRaisedToTheLeast) {
    struct Case {
        const char* width;
        const char* height;
        int across;
        int down;
    };
    const Case cases[] = {
        {"30", "40", 24, 36},  {"5", "5", 8, 12},      {"abc", "", 8, 12},     {" 30.9", "40x", 24, 36},
        {"-3", "100", 8, 96},  {"1e999", "24", 8, 24}, {"1000", "1000", 1000, 996},
    };
    for (const Case& c : cases) {
        Converting run(60, 120);
        run.page.PageDots.At(59, 119) = 1;  // cleared by the page target
        run.controls.Text2 = c.width;
        run.controls.Text3 = c.height;
        const ConversionResult r = run.Convert(Filled({50, 50}, Qt::black));
        EXPECT_EQ(r.dotsAcross, c.across) << c.width;
        EXPECT_EQ(r.dotsDown, c.down) << c.height;
        // Every cell of the converted area on the page is a dot, nothing else.
        EXPECT_EQ(run.Dots(), std::min(c.across, 60) * std::min(c.down, 120)) << c.width << " x " << c.height;
        // The boxes keep what was typed.
        EXPECT_EQ(run.controls.Text2, c.width);
        EXPECT_EQ(run.controls.Text3, c.height);
        // There is no selection, so the question is never put.
        EXPECT_EQ(run.asked, 0);
    }
}

// Each dot covers 4 by 4 pixels here. Pixel (5, 9) falls in dot 5 / 4 = 1 across and 9 / 4 = 2
// down, and (31, 47) falls in dot 7, 11. A single dark sample is enough to set a dot.
TEST(ConvertImageToDots, EachDotSamplesItsOwnFourByFourPointsOfTheSurface) {
    // A surface of exactly 4 pixels per dot: the dark pixel (5, 9) lies in
    // dot (1, 2); a second one at (31, 47) in the last dot (7, 11).
    Converting run(8, 12);
    run.controls = {"8", "12", 50, false};
    QImage surface = Filled({32, 48}, Qt::white);
    surface.setPixel(5, 9, qRgb(0, 0, 0));
    surface.setPixel(31, 47, qRgb(0, 0, 0));
    run.Convert(surface);
    Art expected(12, std::string(8, '.'));
    expected[2][1] = '#';
    expected[11][7] = '#';
    EXPECT_EQ(ArtFromGrid(run.page.PageDots), expected);

    // On a large surface (80 pixels a dot, samples every 20) a line one pixel
    // wide under one sample of a dot sets it.
    Converting line(8, 12);
    line.controls = {"8", "12", 50, false};
    QImage wide = Filled({640, 960}, Qt::white);
    // Column 340 lies in dot 340 / 80 = 4, at offset 20, which is the second of the samples 0, 20,
    // 40 and 60. So dot 4 is set in every row and no other dot is.
    for (int y = 0; y < 960; ++y) wide.setPixel(340, y, qRgb(0, 0, 0));
    line.Convert(wide);
    EXPECT_EQ(ArtFromGrid(line.page.PageDots), Art(12, "....#..."));
}

// Without the lock, the boxes take the selection's maxI and maxJ as they are. With the lock and a
// 40 by 40 box, aspect 2 keeps the width at 40 and makes the height 20, giving 40 by 12 dots after
// rounding; aspect 0.5 does the reverse. AspectCorrection becomes ImageAspect over maxI / maxJ.
TEST(ConvertImageToDots, IntoTheSelectionTheBoxesComeFromItsBounds) {
    struct Case {
        int maxI, maxJ;
        bool lock;
        double imageAspect;
        const char* width;
        const char* height;
        int across, down;
    };
    const Case cases[] = {
        {29, 44, false, 1.0, "29", "44", 24, 36},
        {40, 40, true, 2.0, "40", "20", 40, 12},
        {40, 40, true, 0.5, "20", "40", 16, 36},
        // Smaller than the least size: the least size is converted, but only
        // the cells inside the selection's box are written.
        {4, 5, false, 1.0, "4", "5", 8, 12},
    };
    for (const Case& c : cases) {
        Converting run(70, 80);
        DotGrid& page = run.page.PageDots;
        // Dots inside the box stay; dots outside are untouched.
        page.At(12, 11) = 1;
        page.At(9, 9) = 1;
        // SelectionOf takes the box's width and height, one more than its largest offsets, so the
        // box runs from 10 to 10 + maxI.
        run.selection = test::SelectionOf(page, 10, 10, c.maxI + 1, c.maxJ + 1);
        run.conv.ImageAspect = c.imageAspect;
        run.controls.MaintainAspect = c.lock;
        run.controls.Slider1 = 50;
        // The surface's right half is white, so the box's old dot at (12, 11)
        // shows through wherever the picture is not dark.
        QImage surface = Filled({80, 80}, Qt::white);
        // Only the left 40 of 80 pixel columns are dark, so only the first across / 2 columns of
        // the converted area become dots.
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 80; ++y) surface.setPixel(x, y, qRgb(0, 0, 0));
        const ConversionResult r = run.Convert(surface, true);
        EXPECT_TRUE(r.intoSelection);
        EXPECT_EQ(run.controls.Text2, c.width);
        EXPECT_EQ(run.controls.Text3, c.height);
        EXPECT_EQ(r.dotsAcross, c.across);
        EXPECT_EQ(r.dotsDown, c.down);
        EXPECT_EQ(run.conv.AspectCorrection, c.imageAspect / (double(c.maxI) / c.maxJ)) << c.maxI;
        const int boxRight = 10 + c.maxI, boxBottom = 10 + c.maxJ;
        for (int x = 0; x < 70; ++x) {
            for (int y = 0; y < 80; ++y) {
                // The converted area is also clipped to the box at the right and bottom. This
                // matters for the 4 by 5 box, whose least-size area of 8 by 12 is larger than the
                // box.
                const bool inArea = x >= 10 && y >= 10 && x < 10 + c.across / 2 && y < 10 + c.down &&
                                    x <= boxRight && y <= boxBottom;
                const bool expected = inArea || (x == 12 && y == 11) || (x == 9 && y == 9);
                ASSERT_EQ(page.At(x, y), expected ? 1 : 0) << x << "," << y << " for " << c.maxI;
            }
        }
        // After the conversion, the selection's dots are taken afresh from the page's box.
        EXPECT_EQ(run.selection.SelectionDots, test::SelectionOf(page, 10, 10, c.maxI + 1, c.maxJ + 1).SelectionDots);
    }
}

// With no selection nothing is asked; with one, the answer no converts into the whole page as if
// there were none. The page is cleared first, so (15, 23) goes. The 8 by 12 black picture gives 96
// dots starting at (0, 0). The selection stays as it was, with its tool still on.
TEST(ConvertImageToDots, AnswerNoOrNoSelectionConvertsIntoTheClearedPage) {
    for (const bool selected : {false, true}) {
        Converting run(16, 24);
        run.page.PageDots.At(15, 23) = 1;
        if (selected) run.selection = test::SelectionOf(run.page.PageDots, 2, 2, 5, 5);
        const SelectionState before = run.selection;
        run.controls.Text2 = "8";
        run.controls.Text3 = "12";
        const ConversionResult r = run.Convert(Filled({10, 10}, Qt::black), false);
        EXPECT_FALSE(r.intoSelection);
        EXPECT_EQ(run.asked, selected ? 1 : 0);
        EXPECT_EQ(run.Dots(), 96);
        EXPECT_EQ(run.page.PageDots.At(0, 0), 1);
        EXPECT_EQ(run.page.PageDots.At(15, 23), 0);
        EXPECT_EQ(run.selection.SelectionDots, before.SelectionDots);
        EXPECT_EQ(run.selection.SelectToolOn, selected);
    }
}

// The selection is 1 wide, so maxI is 0 and TargetAspect = 0 / 19 = 0. The correction would divide
// by that, so it keeps 1.5. The least size of 8 by 12 is converted, but only column 3 of the box
// is written, in rows 3 to 14.
TEST(ConvertImageToDots, ASelectionWithNoWidthKeepsTheAspectsAsTheyWere) {
    Converting run(30, 30);
    run.selection = test::SelectionOf(run.page.PageDots, 3, 3, 1, 20);
    run.conv.TargetAspect = 0.75;
    run.conv.AspectCorrection = 1.5;
    run.controls.MaintainAspect = true;
    const ConversionResult r = run.Convert(Filled({10, 10}, Qt::black), true);
    EXPECT_EQ(run.conv.TargetAspect, 0);
    EXPECT_EQ(run.conv.AspectCorrection, 1.5);
    EXPECT_TRUE(std::isfinite(run.conv.ConvHeight));
    EXPECT_EQ(r.dotsAcross, 8);
    // Only the box's one column is written.
    EXPECT_EQ(run.Dots(), 12);
    for (int y = 3; y < 15; ++y) EXPECT_EQ(run.page.PageDots.At(3, y), 1);
}

// Each conversion moves the page it replaces into UndoPage(1) and the older copies one place down,
// while UndoCount stays 0. UndoStep still brings back the page from before the last conversion.
TEST(ConvertImageToDots, EachRunShiftsTheUndoHistoryWithoutCountingAStep) {
    Converting run(8, 12);
    run.controls = {"8", "12", 97, false};
    run.page.PageDots.At(0, 0) = 1;
    const DotGrid first = run.page.PageDots;
    run.Convert(Filled({8, 12}, Qt::white));
    EXPECT_EQ(run.page.undo.UndoPage(1), first);
    EXPECT_EQ(run.page.undo.UndoCount, 0);
    const DotGrid blank = run.page.PageDots;
    run.Convert(Filled({8, 12}, Qt::black));
    EXPECT_EQ(run.page.undo.UndoPage(1), blank);
    EXPECT_EQ(run.page.undo.UndoPage(2), first);
    EXPECT_EQ(run.page.undo.UndoCount, 0);
    UndoStep(run.page);
    EXPECT_EQ(run.page.PageDots, blank);
}

}  // namespace
}  // namespace dw
