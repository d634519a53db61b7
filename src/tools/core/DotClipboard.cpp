/*
 * Moves dot cells among the selection, the page and the program's DotClipboard. Copy and Cut fill
 * the clipboard from SelectionDots, and Cut and Delete clear the selected area. Paste copies the
 * clipboard back into the selection and either XORs it into the page at the cell FirstDotInView
 * gives for the scroll position, or makes it the whole page when it does not fit.
 */
#include "tools/core/DotClipboard.h"

#include <cmath>

namespace dw {

bool CopySelection(const SelectionState& sel, DotClipboard& clip) {
    // Set before the select-tool test, so a copy that fills nothing still enables paste.
    clip.PasteEnabled = true;
    if (!sel.SelectToolOn) return false;
    clip.ClipboardDots.CopyFrom(sel.SelectionDots);
    return true;
}

bool CutSelection(DotGrid& page, SelectionState& sel, DotClipboard& clip) {
    if (!sel.SelectToolOn) return false;
    clip.ClipboardDots.CopyFrom(sel.SelectionDots);
    ClearSelectedArea(page, sel);
    sel.KeyLatch = true;
    clip.PasteEnabled = true;
    return true;
}

bool DeleteSelection(DotGrid& page, SelectionState& sel) {
    if (!sel.SelectToolOn) return false;
    ClearSelectedArea(page, sel);
    return true;
}

int FirstDotInView(double scrollTwips, double twipsPerPixel, int zoom) {
    // Written as !(x > 0) so that a NaN scale also falls back to the first cell, as does an offset
    // at or before the start.
    if (!(twipsPerPixel > 0) || !std::isfinite(scrollTwips) || scrollTwips <= 0) return 0;
    const int z = zoom > 0 ? zoom : 1;
    return static_cast<int>(std::floor(scrollTwips / twipsPerPixel / (kCellPixels * z)));
}

PasteResult PasteClipboard(PageOfDots& page, SelectionState& sel, const DotClipboard& clip, int firstColumn,
                           int firstRow, int zoom) {
    sel.SelectToolOn = true;
    sel.SelectionDots.CopyFrom(clip.ClipboardDots);
    const DotGrid& block = sel.SelectionDots;
    // Compares the largest indices, so a block exactly the page's size is placed, not swapped in.
    if (page.PageDots.MaxX() >= block.MaxX() && page.PageDots.MaxY() >= block.MaxY()) {
        sel.SelOriginX = firstColumn;
        sel.SelOriginY = firstRow;
        sel.SelectBox = SelectionBoxRect(sel, zoom);
        sel.SelectBoxVisible = true;
        XorBlockIntoPage(page.PageDots, block, firstColumn, firstRow);
        return PasteResult::Placed;
    }
    page.PageDots.CopyFrom(block);
    page.PageMaxX = page.PageDots.MaxX();
    page.PageMaxY = page.PageDots.MaxY();
    // The selection is the new page itself, so it must start at its first
    // cell for the commands to act on the cells it holds.
    sel.SelOriginX = 0;
    sel.SelOriginY = 0;
    sel.SelectBox = SelectionRect{};
    sel.SelectBoxVisible = false;
    return PasteResult::ReplacedPage;
}

}  // namespace dw
