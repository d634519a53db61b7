#include "app/core/PageImage.h"

#include <algorithm>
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

// A colour as the page image keeps it: 5 bits red, 6 green, 5 blue.
quint16 To565(QRgb c) {
    return static_cast<quint16>(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
}

// Fills the disc's spans around (cx, cy); spans past the image's edges are cut.
void Stamp(quint16* bits, int stride, int w, int h, const std::vector<Span>& spans, int cx, int cy, quint16 colour) {
    for (const Span& s : spans) {
        const int y = cy + s.dy;
        if (y < 0 || y >= h) continue;
        const int x0 = std::max(0, cx + s.x0), x1 = std::min(w - 1, cx + s.x1);
        quint16* line = bits + static_cast<ptrdiff_t>(y) * stride;
        for (int x = x0; x <= x1; ++x) line[x] = colour;
    }
}

}  // namespace

int CanvasPixels(int highestIndex, int zoom) { return (highestIndex + 2) * kCellPixels * zoom; }

void RedrawPageImage(QImage& image, const DotGrid& page, const PageView& view, const PageColours& colours) {
    if (image.isNull()) return;
    if (image.format() != kPageImageFormat) image = image.convertToFormat(kPageImageFormat);
    const int w = image.width(), h = image.height();
    const int step = kCellPixels * view.Zoom;

    // The raster: a horizontal line on every step-th row from x = 1, a vertical
    // line on every step-th column from y = 1, the rest background. Every
    // scanline is a copy of one of two patterns.
    const quint16 background = To565(colours.background);
    const quint16 raster = To565(colours.rasterLine);
    std::vector<quint16> plain(w, background), ruled(w, raster);
    for (int x = 0; x < w; x += step) plain[x] = raster;
    ruled[0] = background;
    auto* bits = reinterpret_cast<quint16*>(image.bits());
    const int stride = image.bytesPerLine() / static_cast<int>(sizeof(quint16));
    for (int y = 0; y < h; ++y) {
        const quint16* pattern = (y % step == 0) ? ruled.data() : plain.data();
        quint16* line = bits + static_cast<ptrdiff_t>(y) * stride;
        std::copy(pattern, pattern + w, line);
        if (y > 0 && y % step == 0) line[0] = raster;  // the vertical line at x = 0
    }

    static const std::vector<Span> marker = DiscSpans(1);
    const std::vector<Span> disc = DiscSpans(2 * view.Zoom);
    const int spacing = std::max(1, view.GridSpacing);
    const int cols = std::min(page.Width(), w / step + 1);
    const int rows = std::min(page.Height(), h / step + 1);
    const quint16 dot = To565(colours.dot), mark = To565(colours.mark);
    const quint16 edgeMark = To565(colours.edgeMark), gridMarker = To565(colours.gridMarker);
    // Row by row, so neighbouring discs write the same scanlines.
    for (int y = 0; y < rows; ++y) {
        const int cy = (kCellPixels * y + 3) * view.Zoom;
        const bool rowMarked = view.GridVisible && y % spacing == 0;
        for (int x = 0; x < cols; ++x) {
            const Cell v = page.At(x, y);
            const int cx = (kCellPixels * x + 3) * view.Zoom;
            if (v > 0) {
                Stamp(bits, stride, w, h, disc, cx, cy, v == 1 ? dot : v == 6 ? edgeMark : mark);
            } else if (rowMarked || (view.GridVisible && x % spacing == 0)) {
                Stamp(bits, stride, w, h, marker, cx, cy, gridMarker);
            }
        }
    }
}

}  // namespace dw
