// The program's own clipboard of dot cells: Copy and Cut fill it from the
// selection, Paste lays it on the page as a new, movable selection, and Delete
// clears the selected area and leaves the clipboard alone. The cut-out loader
// and the start-up restore of the recovery file also go through the paste.
#pragma once

#include "page/core/DotGrid.h"
#include "page/core/PageOfDots.h"
#include "tools/core/Selection.h"

namespace dw {

struct DotClipboard {
    // The copied cells, bounds included; empty 2 x 2 until the first copy, so
    // a paste before any copy lays down a 2 x 2 block without dots.
    DotGrid ClipboardDots{2, 2};
    // The paste button is enabled; set by Copy, Cut and the Shift+Delete cut,
    // never cleared.
    bool PasteEnabled = false;
};

// Copy: with the select tool on, the clipboard becomes a copy of
// SelectionDots. The paste button is enabled either way. Returns whether the
// clipboard was filled. No snapshot, no redraw.
bool CopySelection(const SelectionState& sel, DotClipboard& clip);

// Cut: the clipboard becomes a copy of SelectionDots, then the selected area
// is cleared on the page and in SelectionDots (the selection stays, empty),
// KeyLatch is set so the key press that ran it does not act again, and the
// paste button is enabled. Returns false, changing nothing, when the select
// tool is off. No snapshot of its own; the caller redraws.
bool CutSelection(DotGrid& page, SelectionState& sel, DotClipboard& clip);

// Delete: with the select tool on, clears the selected area on the page and
// in SelectionDots. The clipboard, KeyLatch and the paste button are not
// touched. Returns false when the select tool is off. No snapshot of its own;
// the caller redraws.
bool DeleteSelection(DotGrid& page, SelectionState& sel);

enum class PasteResult {
    // The block was laid into the page by exclusive or at the given cell.
    Placed,
    // The block is wider or taller than the page and became the page.
    ReplacedPage,
};

// The first dot column (or row) in view for a scroll offset in twips, the
// screen's twips per pixel along that axis and the zoom.
int FirstDotInView(double scrollTwips, double twipsPerPixel, int zoom);

// Paste: SelectionDots becomes a copy of ClipboardDots and the select tool is
// on. When the block fits the page it is laid into the page by exclusive or
// with its top-left cell at (firstColumn, firstRow), the first dot column and
// row in view; the selection's origin is that cell and the box is shown over
// the block. Overlapping page dots show as gaps until the block is moved, and
// a second paste at the same place takes the first away again. Cells outside
// the page are skipped.
// When the block is wider or taller than the page, the page becomes a copy of
// it, PageMaxX/PageMaxY follow the new page, the selection is the whole page
// at (0, 0) and no box is shown.
//
// When the select tool is off, the caller presses the select button first (it
// switches the other tools off and normalises the page). The menu paste takes
// an undo snapshot (SaveUndoAndRecovery) before calling; the paste button and
// the cut-out loader do not. The caller redraws (and resizes the canvas after
// ReplacedPage).
PasteResult PasteClipboard(PageOfDots& page, SelectionState& sel, const DotClipboard& clip, int firstColumn,
                           int firstRow, int zoom);

}  // namespace dw
