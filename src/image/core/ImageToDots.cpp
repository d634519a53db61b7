#include "image/core/ImageToDots.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ground/core/Numbers.h"
#include "image/core/ConversionSize.h"
#include "page/core/UndoHistory.h"

namespace dw {

namespace {

// No target is stretched over more than this many dots a side, so the
// sample arithmetic stays within 64 bits.
constexpr double kMostConvDots = 1e9;

// A size box's number; a text whose number is no finite value counts as 0.
double BoxNumber(const std::string& text) {
    const double v = LeadingNumber(text);
    return std::isfinite(v) ? std::min(v, kMostConvDots) : 0;
}

// Which pixels of the surface are at least as dark as the threshold.
class DarkPixels {
public:
    DarkPixels(const QImage& surface, int32_t threshold) {
        const QImage rgb = surface.format() == QImage::Format_RGB32 || surface.format() == QImage::Format_ARGB32
                               ? surface
                               : surface.convertToFormat(QImage::Format_RGB32);
        width_ = rgb.width();
        height_ = rgb.height();
        dark_.resize(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            uint8_t* out = dark_.data() + static_cast<size_t>(y) * width_;
            for (int x = 0; x < width_; ++x) out[x] = ColourValue(line[x]) <= threshold;
        }
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return dark_.empty(); }
    bool At(int x, int y) const { return dark_[static_cast<size_t>(y) * width_ + x]; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> dark_;
};

// The pixel under sample point `unit` of a surface `pixels` wide that is
// spread over `units` units: the pixel at the fraction unit / units.
int PixelOf(int64_t unit, int64_t units, int pixels) { return static_cast<int>(unit * pixels / units); }

}  // namespace

ConversionResult ConvertImageToDots(const QImage& surface, ConversionControls& controls, ImageConversion& conv,
                                    PageOfDots& page, SelectionState& selection, const ConversionHooks& hooks) {
    ConversionResult result;
    DotGrid& dots = page.PageDots;
    // The cells the run may write: the page, or the selection's box on it.
    int writeLeft = 0, writeTop = 0, writeRight = dots.MaxX(), writeBottom = dots.MaxY();

    const bool intoSelection = selection.SelectToolOn && hooks.AskIntoSelection && hooks.AskIntoSelection();
    result.intoSelection = intoSelection;
    if (intoSelection) {
        const DotGrid& block = selection.SelectionDots;
        conv.ConvWidth = block.MaxX();
        conv.ConvHeight = block.MaxY();
        SetTargetAspects(conv);
        if (controls.MaintainAspect) LockToAspect(conv);
        controls.Text2 = PlainDigits(conv.ConvWidth);
        controls.Text3 = PlainDigits(conv.ConvHeight);
        result.originX = selection.SelOriginX;
        result.originY = selection.SelOriginY;
        writeLeft = std::max(writeLeft, selection.SelOriginX);
        writeTop = std::max(writeTop, selection.SelOriginY);
        writeRight = std::min(writeRight, selection.SelOriginX + block.MaxX());
        writeBottom = std::min(writeBottom, selection.SelOriginY + block.MaxY());
    }
    conv.ConvHeight = BoxNumber(controls.Text3);
    conv.ConvWidth = BoxNumber(controls.Text2);
    if (hooks.Started) hooks.Started();
    if (conv.ConvHeight < kLeastConvHeight) conv.ConvHeight = kLeastConvHeight;
    if (conv.ConvWidth < kLeastConvWidth) conv.ConvWidth = kLeastConvWidth;

    ShiftUndo(page);
    if (!intoSelection) dots.Fill(0);

    // The picture is stretched over whole cells: 8 dots across, 12 down.
    const int64_t blocksAcross = static_cast<int64_t>(Int(conv.ConvWidth / 8));
    const int64_t blockRows = static_cast<int64_t>(Int(conv.ConvHeight / 12));
    result.dotsAcross = blocksAcross * 8;
    result.dotsDown = blockRows * 12;
    const int64_t unitsAcross = result.dotsAcross * 4;
    const int64_t unitsDown = result.dotsDown * 4;
    if (hooks.PageReady) hooks.PageReady(!intoSelection);

    const DarkPixels dark(surface, ContrastThreshold(controls.Slider1));
    // The target's columns and rows that land on writable cells; the rest of
    // the stretched picture is never looked at.
    const int64_t firstColumn = std::max<int64_t>(0, writeLeft - result.originX);
    const int64_t lastColumn = std::min<int64_t>(result.dotsAcross - 1, writeRight - result.originX);
    const int64_t firstRow = std::max<int64_t>(0, writeTop - result.originY);
    const int64_t lastRow = std::min<int64_t>(result.dotsDown - 1, writeBottom - result.originY);
    if (!dark.Empty() && firstColumn <= lastColumn && firstRow <= lastRow) {
        // The 4 pixel columns of every dot column in range, and the 4 pixel
        // rows of every dot row.
        std::vector<int> columnPixels;
        for (int64_t c = firstColumn; c <= lastColumn; ++c) {
            for (int i = 0; i < 4; ++i) columnPixels.push_back(PixelOf(4 * c + i, unitsAcross, dark.Width()));
        }
        for (int64_t blockRow = firstRow / 3; blockRow * 3 <= lastRow; ++blockRow) {
            if (hooks.Progress) hooks.Progress(blockRow, result.dotsDown / 3);
            for (int64_t r = std::max(blockRow * 3, firstRow); r <= std::min(blockRow * 3 + 2, lastRow); ++r) {
                int rowPixels[4];
                for (int j = 0; j < 4; ++j) rowPixels[j] = PixelOf(4 * r + j, unitsDown, dark.Height());
                const int y = static_cast<int>(result.originY + r);
                for (int64_t c = firstColumn; c <= lastColumn; ++c) {
                    const int* px = &columnPixels[static_cast<size_t>(4 * (c - firstColumn))];
                    bool isDark = false;
                    for (int j = 0; j < 4 && !isDark; ++j) {
                        for (int i = 0; i < 4 && !isDark; ++i) isDark = dark.At(px[i], rowPixels[j]);
                    }
                    if (isDark) dots.At(static_cast<int>(result.originX + c), y) = 1;
                }
            }
        }
    }
    if (intoSelection) RefreshSelectionFromPage(dots, selection);
    return result;
}

}  // namespace dw
