#include "page/core/PageImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dw {

namespace {

// A filled disc as horizontal spans relative to its centre: the pixels whose
// distance from the centre is at most the radius.
struct Span {
    int dy, x0, x1;
};

std::vector<Span> DiscSpans(int radius) {
    std::vector<Span> spans;
    for (int dy = -radius; dy <= radius; ++dy) {
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy <= radius * radius) ++half;
        spans.push_back({dy, -half, half});
    }
    return spans;
}

// Fills the disc's spans around (cx, cy), in image pixels; spans past the
// image's edges are cut.
void Stamp(quint32* bits, int stride, int w, int h, const std::vector<Span>& spans, int cx, int cy, quint32 colour) {
    for (const Span& s : spans) {
        const int y = cy + s.dy;
        if (y < 0 || y >= h) continue;
        const int x0 = std::max(0, cx + s.x0), x1 = std::min(w - 1, cx + s.x1);
        quint32* line = bits + static_cast<ptrdiff_t>(y) * stride;
        for (int x = x0; x <= x1; ++x) line[x] = colour;
    }
}

// The first and last cell whose square (a disc never leaves its cell) meets
// the image, which shows canvas pixels origin to origin + size - 1.
int FirstCell(int origin, int step) { return std::max(0, origin / step); }
int LastCell(int origin, int size, int step) { return (origin + size - 1) / step; }

}  // namespace

int CanvasPixels(int highestIndex, int zoom) { return (highestIndex + 2) * kCellPixels * zoom; }

void PaintPageArea(QImage& image, QPoint origin, const DotGrid& page, const PageView& view,
                   const PageColours& colours) {
    if (image.isNull()) return;
    if (image.format() != kPageImageFormat) image = image.convertToFormat(kPageImageFormat);
    const int w = image.width(), h = image.height();
    const int ox = origin.x(), oy = origin.y();
    const int step = kCellPixels * view.Zoom;
    auto modStep = [step](int v) { return ((v % step) + step) % step; };

    // The raster: a horizontal line on every step-th canvas row from canvas
    // x = 1, a vertical line on every step-th canvas column from y = 1, the
    // rest background. Every scanline is a copy of one of two patterns: the
    // first row of each kind is painted and the rows after it copy it.
    const quint32 background = 0xff000000u | colours.background;
    const quint32 raster = 0xff000000u | colours.rasterLine;
    const bool cornerColumn = ox <= 0 && ox + w > 0;  // canvas x = 0 is in the image
    auto* bits = reinterpret_cast<quint32*>(image.bits());
    const int stride = image.bytesPerLine() / static_cast<int>(sizeof(quint32));
    const quint32* plain = nullptr;
    const quint32* ruled = nullptr;
    for (int y = 0; y < h; ++y) {
        const int cyPixel = oy + y;
        const bool ruledRow = modStep(cyPixel) == 0;
        quint32* line = bits + static_cast<ptrdiff_t>(y) * stride;
        const quint32*& pattern = ruledRow ? ruled : plain;
        if (pattern) {
            std::memcpy(line, pattern, sizeof(quint32) * w);
        } else if (ruledRow) {
            std::fill(line, line + w, raster);
            if (cornerColumn) line[-ox] = background;  // the horizontal line at y = 0 starts at x = 1
            pattern = line;
        } else {
            std::fill(line, line + w, background);
            for (int x = modStep(-ox); x < w; x += step) line[x] = raster;
            pattern = line;
        }
        // The vertical line at x = 0 starts at y = 1: only the very corner
        // stays background. (A ruled row copied from one below y = 0 has it
        // already.)
        if (ruledRow && cyPixel > 0 && cornerColumn) line[-ox] = raster;
    }

    // The dot's disc has radius 2 x Zoom; those of the canvas's two zooms
    // are made once.
    static const std::vector<Span> marker = DiscSpans(1);
    static const std::vector<Span> zoom1Disc = DiscSpans(2), zoom2Disc = DiscSpans(4);
    std::vector<Span> otherDisc;
    if (view.Zoom != 1 && view.Zoom != 2) otherDisc = DiscSpans(2 * view.Zoom);
    const std::vector<Span>& disc = view.Zoom == 1 ? zoom1Disc : view.Zoom == 2 ? zoom2Disc : otherDisc;
    const int spacing = std::max(1, view.GridSpacing);
    const int x0 = FirstCell(ox, step), x1 = std::min(page.MaxX(), LastCell(ox, w, step));
    const int y0 = FirstCell(oy, step), y1 = std::min(page.MaxY(), LastCell(oy, h, step));
    const quint32 dot = 0xff000000u | colours.dot, mark = 0xff000000u | colours.mark;
    const quint32 edgeMark = 0xff000000u | colours.edgeMark, gridMarker = 0xff000000u | colours.gridMarker;
    // Row by row, so neighbouring discs write the same scanlines.
    for (int y = y0; y <= y1; ++y) {
        const int cy = (kCellPixels * y + 3) * view.Zoom - oy;
        const bool rowMarked = view.GridVisible && y % spacing == 0;
        for (int x = x0; x <= x1; ++x) {
            const Cell v = page.At(x, y);
            const int cx = (kCellPixels * x + 3) * view.Zoom - ox;
            if (v > 0) {
                Stamp(bits, stride, w, h, disc, cx, cy, v == 1 ? dot : v == 6 ? edgeMark : mark);
            } else if (rowMarked || (view.GridVisible && x % spacing == 0)) {
                Stamp(bits, stride, w, h, marker, cx, cy, gridMarker);
            }
        }
    }
}

void RedrawPageImage(QImage& image, const DotGrid& page, const PageView& view, const PageColours& colours) {
    PaintPageArea(image, QPoint(0, 0), page, view, colours);
}

std::optional<CellBlock> ChangedCells(const DotGrid& before, const DotGrid& after) {
    return ChangedCells(before, after, CellBlock{0, 0, std::max(before.MaxX(), after.MaxX()),
                                                 std::max(before.MaxY(), after.MaxY())});
}

std::optional<CellBlock> ChangedCells(const DotGrid& before, const DotGrid& after, const CellBlock& within) {
    const int w = std::min(before.Width(), after.Width()), h = std::min(before.Height(), after.Height());
    const int x0 = std::max(within.left, 0), x1 = std::min(within.right, w - 1);
    const int y0 = std::max(within.top, 0), y1 = std::min(within.bottom, h - 1);
    if (x0 > x1 || y0 > y1) return std::nullopt;
    const Cell* a = before.Cells().data();
    const Cell* b = after.Cells().data();
    const size_t column = static_cast<size_t>(h);
    const size_t rows = static_cast<size_t>(y1 - y0 + 1);
    std::optional<CellBlock> block;
    // Columns are contiguous: each column's rows are compared at once first,
    // and only a column that differs is searched for its first and last
    // changed row.
    for (int x = x0; x <= x1; ++x) {
        const Cell* ca = a + x * column;
        const Cell* cb = b + x * column;
        if (std::memcmp(ca + y0, cb + y0, rows * sizeof(Cell)) == 0) continue;
        int top = y0, bottom = y1;
        while (ca[top] == cb[top]) ++top;
        while (ca[bottom] == cb[bottom]) --bottom;
        if (!block) {
            block = CellBlock{x, top, x, bottom};
        } else {
            block->right = x;
            block->top = std::min(block->top, top);
            block->bottom = std::max(block->bottom, bottom);
        }
    }
    return block;
}

QRect CellBlockPixels(const CellBlock& block, int zoom) {
    const int step = kCellPixels * zoom;
    return QRect(block.left * step, block.top * step, (block.right - block.left + 1) * step,
                 (block.bottom - block.top + 1) * step);
}

}  // namespace dw
