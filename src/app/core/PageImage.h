// Paints the page of dots as the canvas shows it: the cell raster, the grid
// markers and one disc per dot, coloured by the cell's value.
#pragma once

#include <QColor>
#include <QImage>

#include "app/core/DotGrid.h"

namespace dw {

// The page image keeps 16 bits a pixel: a page at zoom 2 makes a large
// canvas, and every redraw writes all of it. Its colours are all exact in it.
inline constexpr QImage::Format kPageImageFormat = QImage::Format_RGB16;

// One dot cell is 6 x Zoom canvas pixels.
inline constexpr int kCellPixels = 6;

struct PageView {
    int Zoom = 1;              // 1 or 2
    bool GridVisible = false;  // grid markers on or off
    int GridSpacing = 10;      // dots between marked columns and rows, 2 to 100
};

struct PageColours {
    QRgb background = qRgb(255, 255, 255);
    QRgb rasterLine = qRgb(239, 239, 239);  // the desktop's button face
    QRgb gridMarker = qRgb(0, 0, 255);
    QRgb dot = qRgb(0, 0, 0);
    QRgb mark = qRgb(255, 0, 0);       // provisional marks
    QRgb edgeMark = qRgb(0, 255, 0);   // value 6
};

// The canvas size in pixels for a grid: one spare cell beyond the last column
// and the last row.
int CanvasPixels(int highestIndex, int zoom);

// Repaints the whole image (its own size is the canvas size) from the grid:
// raster lines every 6 x Zoom pixels, grid markers when the grid is shown,
// then a filled disc of radius 2 x Zoom at the centre of every cell above 0:
// 1 black, 6 green, any other value red. Cells past the image are skipped.
void RedrawPageImage(QImage& image, const DotGrid& page, const PageView& view, const PageColours& colours);

}  // namespace dw
