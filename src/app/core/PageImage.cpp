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

void Stamp(QImage& image, const std::vector<Span>& spans, int cx, int cy, QRgb colour) {
    const int w = image.width(), h = image.height();
    for (const Span& s : spans) {
        const int y = cy + s.dy;
        if (y < 0 || y >= h) continue;
        const int x0 = std::max(0, cx + s.x0), x1 = std::min(w - 1, cx + s.x1);
        if (x0 > x1) continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + x0, line + x1 + 1, colour);
    }
}

}  // namespace

int CanvasPixels(int highestIndex, int zoom) { return (highestIndex + 2) * kCellPixels * zoom; }

void RedrawPageImage(QImage& image, const DotGrid& page, const PageView& view, const PageColours& colours) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const int step = kCellPixels * view.Zoom;

    // The raster: a horizontal line on every step-th row from x = 1, a vertical
    // line on every step-th column from y = 1, the rest background. Every
    // scanline is a copy of one of two patterns.
    std::vector<QRgb> plain(w, colours.background), ruled(w, colours.rasterLine);
    for (int x = 0; x < w; x += step) plain[x] = colours.rasterLine;
    ruled[0] = colours.background;
    for (int y = 0; y < h; ++y) {
        const QRgb* pattern = (y % step == 0) ? ruled.data() : plain.data();
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::copy(pattern, pattern + w, line);
        if (y > 0 && y % step == 0) line[0] = colours.rasterLine;  // the vertical line at x = 0
    }

    static const std::vector<Span> marker = DiscSpans(1);
    const std::vector<Span> disc = DiscSpans(2 * view.Zoom);
    const int spacing = std::max(1, view.GridSpacing);
    const int cols = std::min(page.Width(), w / step + 1);
    const int rows = std::min(page.Height(), h / step + 1);
    for (int x = 0; x < cols; ++x) {
        const int cx = (kCellPixels * x + 3) * view.Zoom;
        for (int y = 0; y < rows; ++y) {
            const int cy = (kCellPixels * y + 3) * view.Zoom;
            const Cell v = page.At(x, y);
            if (v > 0) {
                Stamp(image, disc, cx, cy, v == 1 ? colours.dot : v == 6 ? colours.edgeMark : colours.mark);
            } else if (view.GridVisible && (x % spacing == 0 || y % spacing == 0)) {
                Stamp(image, marker, cx, cy, colours.gridMarker);
            }
        }
    }
}

}  // namespace dw
