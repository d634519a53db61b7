/*
 * Checks how a dot page is painted into a QImage. Each cell takes 6 pixels per zoom step, with its
 * centre 3 pixels in, and the canvas has a spare cell in each direction. An empty cell shows the
 * raster lines, plus a grid marker where the grid is shown. A cell that is set shows a disc whose
 * colour depends on its value. Painting any rectangle with PaintPageArea must match the same part
 * of a full redraw. ChangedCells finds the block of cells that differ between two grids, and
 * CellBlockPixels turns that block into the pixels to repaint.
 */
#include "page/core/PageImage.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace dw {
namespace {

// A default colour set is shared by every test.
const PageColours kColours;

// Builds a canvas of the full size for the page at the view's zoom and redraws all of it.
QImage Canvas(const DotGrid& page, const PageView& view) {
    QImage image(CanvasPixels(page.MaxX(), view.Zoom), CanvasPixels(page.MaxY(), view.Zoom),
                 kPageImageFormat);
    RedrawPageImage(image, page, view, kColours);
    return image;
}

// Masks off alpha so that only the colour is compared.
QRgb Rgb(QRgb p) { return p & 0xffffff; }

int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return n;
}

TEST(PageImage, CanvasHasOneSpareCellEachWay) {
    // The size is (max + 2) × 6 × zoom: (0 + 2) × 6 = 12, (39 + 2) × 12 = 492 and (24 + 2) × 12 =
    // 312.
    EXPECT_EQ(CanvasPixels(0, 1), 12);
    EXPECT_EQ(CanvasPixels(39, 2), 492);
    EXPECT_EQ(CanvasPixels(24, 2), 312);
}

TEST(PageImage, ADotAtTheOriginAtZoom2IsABlackDiscOfRadius4AroundSixSix) {
    DotGrid page(3, 3);
    page.At(0, 0) = 1;
    const QImage image = Canvas(page, {2, false, 10});
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // At zoom 2 the cell pitch is 12 and the first centre is at (6, 6). Every pixel within
            // radius 4 is black, and every other pixel is not black.
            const bool inside = (x - 6) * (x - 6) + (y - 6) * (y - 6) <= 16;
            EXPECT_EQ((image.pixel(x, y) & 0xffffff) == 0, inside) << x << "," << y;
        }
    }
}

TEST(PageImage, EmptyPageWithoutGridShowsOnlyTheRaster) {
    // With maxima of 3 and 2, the image is (3 + 2) × 6 = 30 wide and (2 + 2) × 6 = 24 high.
    const QImage image = Canvas(DotGrid(4, 3), {1, false, 10});  // 30 x 24 pixels
    // Lines every 6 pixels across and down; the very first pixel stays blank.
    EXPECT_EQ(Rgb(image.pixel(0, 0)), Rgb(kColours.background));
    EXPECT_EQ(Rgb(image.pixel(1, 0)), Rgb(kColours.rasterLine));
    EXPECT_EQ(Rgb(image.pixel(0, 1)), Rgb(kColours.rasterLine));
    EXPECT_EQ(Rgb(image.pixel(6, 3)), Rgb(kColours.rasterLine));
    EXPECT_EQ(Rgb(image.pixel(3, 3)), Rgb(kColours.background));
    // 4 rows of 30 and 5 columns of 24 pixels, 20 crossings, less the blank corner.
    EXPECT_EQ(CountPixels(image, kColours.rasterLine), 4 * 30 + 5 * 24 - 20 - 1);
    EXPECT_EQ(CountPixels(image, kColours.background), 30 * 24 - (4 * 30 + 5 * 24 - 20 - 1));
}

TEST(PageImage, GridMarkersStandOnEverySpacingColumnAndRow) {
    const QImage image = Canvas(DotGrid(25, 25), {1, true, 10});
    int marked = 0;
    for (int x = 0; x < 25; ++x) {
        for (int y = 0; y < 25; ++y) marked += image.pixel(6 * x + 3, 6 * y + 3) == (0xff000000 | kColours.gridMarker);
    }
    // The same 141 cells that StampGrid marks at spacing 10 get markers.
    EXPECT_EQ(marked, 141);
    // A marker is a disc of radius 1: the centre and its four neighbours.
    EXPECT_EQ(CountPixels(image, kColours.gridMarker), 141 * 5);
}

TEST(PageImage, SpacingTwoMarksThreeCellsInFour) {
    const QImage image = Canvas(DotGrid(8, 8), {1, true, 2});
    int marked = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) marked += image.pixel(6 * x + 3, 6 * y + 3) == (0xff000000 | kColours.gridMarker);
    }
    // On an 8 by 8 page, the even columns and even rows give 4 × 8 + 4 × 8 − 16 = 48 cells, three
    // of each 2 by 2 block.
    EXPECT_EQ(marked, 48);
}

TEST(PageImage, MarksShowRedAndSixShowsGreen) {
    DotGrid page(8, 1);
    for (Cell v = 1; v <= 7; ++v) page.At(v, 0) = v;
    const QImage image = Canvas(page, {1, true, 10});
    // Cell 0 is empty, and it lies on grid row 0 and grid column 0.
    EXPECT_EQ(Rgb(image.pixel(3, 3)), Rgb(kColours.gridMarker));  // value 0 keeps its marker
    EXPECT_EQ(image.pixel(9, 3) & 0xffffff, kColours.dot & 0xffffff);
    // Values 2, 3, 4, 5 and 7 share the mark colour, and value 6 alone takes the edge-mark colour.
    for (int v : {2, 3, 4, 5, 7}) EXPECT_EQ(image.pixel(6 * v + 3, 3) & 0xffffff, kColours.mark & 0xffffff) << v;
    EXPECT_EQ(image.pixel(6 * 6 + 3, 3) & 0xffffff, kColours.edgeMark & 0xffffff);
}

TEST(PageImage, CellsBeyondTheImageAreSkipped) {
    DotGrid page(50, 50);
    page.Fill(1);
    // The image is far smaller than the canvas a 50 by 50 page needs; painting stops at its edge,
    // and the cells that fit are still drawn.
    QImage image(20, 20, kPageImageFormat);
    RedrawPageImage(image, page, {1, false, 10}, kColours);
    EXPECT_EQ(image.pixel(3, 3) & 0xffffff, 0u);
}

TEST(PageImage, AnyPartPaintsAsTheWholeCanvasDoes) {
    DotGrid page(23, 17);
    for (int x = 0; x < 23; ++x)
        for (int y = 0; y < 17; ++y) page.At(x, y) = static_cast<Cell>((x * 7 + y * 3) % 9 == 0 ? (x + y) % 8 : 0);
    const struct {
        PageView view;
        QRect part;
    } cases[] = {
        {{1, false, 10}, {0, 0, 5, 5}},   {{1, true, 10}, {0, 0, 144, 108}}, {{1, true, 3}, {7, 13, 40, 9}},
        {{2, false, 10}, {11, 1, 1, 60}}, {{2, true, 5}, {100, 99, 120, 50}}, {{2, true, 2}, {1, 0, 287, 1}},
        {{2, true, 10}, {270, 200, 18, 16}},
    };
    for (const auto& c : cases) {
        const QImage whole = Canvas(page, c.view);
        QImage part(c.part.size(), kPageImageFormat);
        // The part image starts at the rectangle's top-left corner, so its pixels must equal the
        // matching copy from the whole canvas.
        PaintPageArea(part, c.part.topLeft(), page, c.view, kColours);
        EXPECT_EQ(part, whole.copy(c.part)) << c.part.x() << "," << c.part.y() << " zoom " << c.view.Zoom;
    }
}

TEST(PageImage, ChangedCellsIsTheBlockOfEveryDifference) {
    const DotGrid before(6, 5);
    // Each call starts from the empty grid and sets the listed cells to 1.
    auto changed = [&](std::vector<QPoint> cells, std::optional<CellBlock> within) {
        DotGrid after = before;
        for (const QPoint& c : cells) after.At(c.x(), c.y()) = 1;
        return within ? ChangedCells(before, after, *within) : ChangedCells(before, after);
    };
    // Two equal grids give no block at all.
    EXPECT_FALSE(changed({}, std::nullopt).has_value());
    // With a block to look in, only the differences inside it count; the
    // block may reach off the grid, or be empty.
    const std::optional<CellBlock> whole;
    const struct {
        std::vector<QPoint> cells;
        std::optional<CellBlock> within;
        // The expected result is left, top, right and bottom, inclusive, or no value when nothing
        // differs inside the block.
        std::optional<std::tuple<int, int, int, int>> block;
    } cases[] = {
        {{{0, 0}}, whole, std::tuple(0, 0, 0, 0)},
        {{{5, 4}}, whole, std::tuple(5, 4, 5, 4)},
        {{{1, 3}, {4, 1}}, whole, std::tuple(1, 1, 4, 3)},
        {{{2, 0}, {2, 4}}, whole, std::tuple(2, 0, 2, 4)},
        {{{0, 2}, {5, 2}, {3, 1}}, whole, std::tuple(0, 1, 5, 2)},
        {{{0, 2}, {5, 2}, {3, 1}}, CellBlock{2, 0, 4, 4}, std::tuple(3, 1, 3, 1)},
        {{{1, 3}, {4, 1}}, CellBlock{1, 2, 4, 3}, std::tuple(1, 3, 1, 3)},
        {{{2, 0}, {2, 4}}, CellBlock{2, 1, 2, 3}, std::nullopt},
        {{{0, 0}, {5, 4}}, CellBlock{-3, -2, 9, 8}, std::tuple(0, 0, 5, 4)},
        {{{5, 4}}, CellBlock{5, 4, 12, 30}, std::tuple(5, 4, 5, 4)},
        {{{0, 0}}, CellBlock{-5, -5, -1, 3}, std::nullopt},
        {{{3, 3}}, CellBlock{3, 3, 2, 3}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<CellBlock> block = changed(c.cells, c.within);
        ASSERT_EQ(block.has_value(), c.block.has_value()) << c.cells.size() << " cells";
        if (block) {
            EXPECT_EQ(std::tuple(block->left, block->top, block->right, block->bottom), *c.block);
        }
    }
    // At zoom 2 a cell is 12 pixels. Left 1 and top 2 give (12, 24). Columns 1 to 3 give 3 × 12 =
    // 36 pixels of width, and row 2 alone gives 12 of height.
    EXPECT_EQ(CellBlockPixels({1, 2, 3, 2}, 2), QRect(12, 24, 36, 12));
}

}  // namespace
}  // namespace dw
