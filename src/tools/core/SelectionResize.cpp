/*
 * Resizes the selected block by nearest-neighbour sampling and pastes it back onto the page, and
 * turns the selection's size into embossed cells, lines and millimetres for the status bar.
 * ResizeSelection reads the origin and corner of SelectionState, rebuilds SelectionDots and ends
 * resize mode. MeasureSelection reads SelectionDots and fills SelMeasure, which MeasurePanelTexts
 * turns into the two texts.
 */
#include "tools/core/SelectionResize.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "ground/core/Numbers.h"

namespace dw {

namespace {

// Source highest index over target highest index; 0 when the target has a
// single column or row.
double ScaleRatio(int sourceMax, int targetMax) {
    // Example: a block with highest index 9 dragged to highest index 4 gives 2.25, so source
    // column 9 lands on 9 / 2.25 = 4. A one-column target gives 0, which takes the growing path
    // and samples source column 0 only.
    return targetMax == 0 ? 0.0 : static_cast<double>(sourceMax) / static_cast<double>(targetMax);
}

int Down(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

bool ResizeSelection(DotGrid& page, SelectionState& sel) {
    const int nw = sel.SelCornerX - sel.SelOriginX;
    const int nh = sel.SelCornerY - sel.SelOriginY;
    // The check comes before resize mode is cleared, so a rejected drag leaves the mode on.
    if (nw < 0 || nh < 0) return false;
    sel.ResizeSelectionMode = false;

    DotGrid& source = sel.SelectionDots;
    const int w0 = source.MaxX();
    const int h0 = source.MaxY();
    DotGrid resized(nw + 1, nh + 1);
    const double rx = ScaleRatio(w0, nw);
    const double ry = ScaleRatio(h0, nh);
    auto isDot = [&](int i, int j) { return source.Get(i, j) == 1; };

    // A shrinking axis (ratio 1 or more) walks the source and keeps a target
    // dot when any source dot maps onto it; a growing axis walks the target
    // and repeats each source cell. The one mixed case that grows across and
    // shrinks down rounds its target row to the nearest.
    if (rx >= 1 && ry >= 1) {
        for (int i = 0; i <= w0; ++i) {
            for (int j = 0; j <= h0; ++j) {
                // i / rx is at most w0 / rx = nw, so every target index stays inside resized;
                // several source dots may fall on one target cell.
                if (isDot(i, j)) resized.Set(Down(i / rx), Down(j / ry), 1);
            }
        }
    } else if (rx < 1 && ry < 1) {
        for (int i = 0; i <= nw; ++i) {
            for (int j = 0; j <= nh; ++j) {
                // i * rx is at most nw * rx = w0, so sampling never reads past the source.
                if (isDot(Down(i * rx), Down(j * ry))) resized.At(i, j) = 1;
            }
        }
    } else if (rx >= 1) {
        for (int i = 0; i <= w0; ++i) {
            for (int j = 0; j <= nh; ++j) {
                if (isDot(i, Down(j * ry))) resized.Set(Down(i / rx), j, 1);
            }
        }
    } else {
        for (int i = 0; i <= nw; ++i) {
            for (int j = 0; j <= h0; ++j) {
                // In this branch ry is 1 or more, so j / ry is at most nh and the rounded row
                // stays in range.
                if (isDot(Down(i * rx), j)) resized.Set(i, static_cast<int>(Nearest(j / ry)), 1);
            }
        }
    }

    // Runs while SelectionDots still holds the old block, before it is replaced.
    ClearSelectedArea(page, sel);
    sel.SelectionDots = std::move(resized);
    DotGrid& block = sel.SelectionDots;
    for (int i = 0; i <= nw; ++i) {
        for (int j = 0; j <= nh; ++j) {
            const int px = sel.SelOriginX + i;
            const int py = sel.SelOriginY + j;
            if (!page.Contains(px, py)) continue;
            // The page takes the new dot first and the block then reads the cell back, so a page
            // dot already there joins the selection too.
            if (block.At(i, j) == 1) page.At(px, py) = 1;
            block.At(i, j) = page.At(px, py);
        }
    }
    return true;
}

bool MeasureSelection(SelectionState& sel, std::string_view embosserResolution) {
    double pitch = 0;
    double lineFactor = 0;
    if (embosserResolution == "1") {
        pitch = 2.5;
        lineFactor = 0.25;
    } else if (embosserResolution == "2") {
        pitch = 2;
        lineFactor = 0.2;
    } else if (embosserResolution == "3") {
        pitch = 1.6;
        lineFactor = 0.16;
    } else {
        return false;
    }
    const double w = sel.SelectionDots.MaxX();
    const double h = sel.SelectionDots.MaxY();
    // Cells are the width in millimetres over 6 and lines the height in millimetres over 10
    // (lineFactor is pitch / 10), each rounded, plus one. Example for code "1" with MaxX 14 and
    // MaxY 12: width 35 mm, 35 / 6 rounds to 6, so 7 cells; height 30 mm gives 4 lines.
    const std::optional<int16_t> cells = ToInt16(Nearest(w * pitch / 6) + 1);
    const std::optional<int16_t> lines = ToInt16(Nearest(h * lineFactor) + 1);
    const std::optional<int16_t> width = ToInt16(w * pitch);
    const std::optional<int16_t> height = ToInt16(h * pitch);
    if (!cells || !lines || !width || !height) return false;
    sel.SelMeasure = SelectionMeasure{*cells, *lines, *width, *height};
    return true;
}

MeasureTexts MeasurePanelTexts(const SelectionMeasure& m) {
    // Figures are shown by their magnitude, without a sign.
    auto s = [](int16_t v) { return SignedText(std::llabs(v)); };
    return MeasureTexts{s(m.Cells) + " Cells (" + s(m.WidthMm) + "mm)",
                        s(m.Lines) + " Lines (" + s(m.HeightMm) + "mm)"};
}

}  // namespace dw
