// Paints the page of dots as the canvas shows it: the cell raster, the grid
// markers and one disc per dot, coloured by the cell's value. Any part of the
// canvas can be painted on its own, pixel for pixel as a whole-page paint
// would leave it, so the canvas paints only what is in view and what changed.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

#include "page/core/DotGrid.h"

namespace dw {

inline constexpr QImage::Format kPageImageFormat = QImage::Format_RGB32;

// One dot cell is 6 x Zoom canvas pixels.
inline constexpr int kCellPixels = 6;

struct PageView {
    int Zoom = 1;              // 1 or 2
    bool GridVisible = false;  // grid markers on or off
    int GridSpacing = 10;      // dots between marked columns and rows, 2 to 100

    bool operator==(const PageView&) const = default;
};

struct PageColours {
    QRgb background = qRgb(255, 255, 255);
    QRgb rasterLine = qRgb(239, 239, 239);  // a light grey on the white paper
    QRgb gridMarker = qRgb(0, 0, 255);
    QRgb dot = qRgb(0, 0, 0);
    QRgb mark = qRgb(255, 0, 0);       // provisional marks
    QRgb edgeMark = qRgb(0, 255, 0);   // value 6
};

// The canvas size in pixels for a grid: one spare cell beyond the last column
// and the last row.
int CanvasPixels(int highestIndex, int zoom);

// Paints the canvas pixels from `origin` (canvas pixels, the image's top-left
// corner) over the whole image: raster lines on every 6 x Zoom-th row from
// x = 1 and every 6 x Zoom-th column from y = 1, grid markers when the grid is
// shown, then a filled disc of radius 2 x Zoom at the centre of every cell
// above 0: 1 black, 6 green, any other value red.
void PaintPageArea(QImage& image, QPoint origin, const DotGrid& page, const PageView& view,
                   const PageColours& colours);

// The whole canvas: PaintPageArea from the origin over an image of the
// canvas's size. Cells past the image are skipped.
void RedrawPageImage(QImage& image, const DotGrid& page, const PageView& view, const PageColours& colours);

// The columns and rows (inclusive) of the smallest block holding every cell in
// which two grids of the same bounds differ; nothing when they are equal.
struct CellBlock {
    int left, top, right, bottom;
};
std::optional<CellBlock> ChangedCells(const DotGrid& before, const DotGrid& after);
// The same, looking only at the cells of `within` (clipped to both grids): for
// when every difference is known to lie there.
std::optional<CellBlock> ChangedCells(const DotGrid& before, const DotGrid& after, const CellBlock& within);

// The canvas pixels of a block of cells at a zoom.
QRect CellBlockPixels(const CellBlock& block, int zoom);

}  // namespace dw
