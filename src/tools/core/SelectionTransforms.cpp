/*
 * Performs the flips, quarter turns and invert on the selected block, or on the whole page copied
 * in as a block at (0, 0) when the select tool is off. Flip and Rotate build the new block from
 * SelectionDots and hand it to PutBlock, which writes it on the page and copies back only the
 * cells that landed there.
 */
#include "tools/core/SelectionTransforms.h"

namespace dw {

namespace {

Cell AsDot(Cell v) { return v > 0 ? Cell{1} : Cell{0}; }
Cell Inverted(Cell v) { return v > 0 ? Cell{0} : Cell{1}; }

// Without a selection, the whole page is the block.
void TakeWholePageIfNoSelection(const DotGrid& page, SelectionState& sel) {
    if (sel.SelectToolOn) return;
    sel.SelectionDots.CopyFrom(page);
    sel.SelOriginX = 0;
    sel.SelOriginY = 0;
}

// The new block, of the selection's size, is written at the origin, and the
// selection takes each cell as it now lies on the page. Cells outside the
// page are skipped on both: the selection keeps what it held there.
void PutBlock(DotGrid& page, SelectionState& sel, const DotGrid& block) {
    for (int i = 0; i < block.Width(); ++i) {
        for (int j = 0; j < block.Height(); ++j) {
            // Set's result decides whether the selection takes the cell, so cells beyond the page
            // keep their old value in SelectionDots.
            if (page.Set(sel.SelOriginX + i, sel.SelOriginY + j, block.At(i, j))) {
                sel.SelectionDots.At(i, j) = block.At(i, j);
            }
        }
    }
}

enum class Mirror { TopToBottom, LeftToRight };

void Flip(DotGrid& page, SelectionState& sel, Mirror mirror) {
    TakeWholePageIfNoSelection(page, sel);
    const DotGrid& old = sel.SelectionDots;
    const int w = old.MaxX();
    const int h = old.MaxY();
    DotGrid flipped(old.Width(), old.Height());
    for (int i = 0; i <= w; ++i) {
        for (int j = 0; j <= h; ++j) {
            if (mirror == Mirror::TopToBottom) {
                // Example: with h = 4, row 1 goes to row 3 and the middle row 2 stays.
                flipped.At(i, h - j) = AsDot(old.At(i, j));
            } else {
                flipped.At(w - i, j) = AsDot(old.At(i, j));
            }
        }
    }
    PutBlock(page, sel, flipped);
}

enum class Turn { Clockwise, Anticlockwise };

void Rotate(DotGrid& page, SelectionState& sel, int zoom, Turn turn) {
    TakeWholePageIfNoSelection(page, sel);
    const DotGrid& old = sel.SelectionDots;
    const int w = old.MaxX();
    const int h = old.MaxY();
    // Width and height swap: a block with w = 2 and h = 1 (3 wide, 2 high) becomes 2 wide and 3
    // high; clockwise, its cell (2, 0) goes to (1, 2).
    DotGrid turned(h + 1, w + 1);
    for (int i = 0; i <= w; ++i) {
        for (int j = 0; j <= h; ++j) {
            if (turn == Turn::Clockwise) {
                turned.At(h - j, i) = AsDot(old.At(i, j));
            } else {
                turned.At(j, w - i) = AsDot(old.At(i, j));
            }
            // Emptying every old cell on the page here means the later PutBlock leaves nothing of
            // the old block outside the new one.
            page.Set(sel.SelOriginX + i, sel.SelOriginY + j, 0);
        }
    }
    // The turned selection is made anew, empty where the page ends.
    sel.SelectionDots = DotGrid(h + 1, w + 1);
    PutBlock(page, sel, turned);
    // Only the box's width and height take the new size; its left and top are kept.
    const SelectionRect box = SelectionBoxRect(sel, zoom);
    sel.SelectBox.Width = box.Width;
    sel.SelectBox.Height = box.Height;
}

}  // namespace

void FlipVertical(DotGrid& page, SelectionState& sel) { Flip(page, sel, Mirror::TopToBottom); }

void FlipHorizontal(DotGrid& page, SelectionState& sel) { Flip(page, sel, Mirror::LeftToRight); }

void RotateRight(DotGrid& page, SelectionState& sel, int zoom) { Rotate(page, sel, zoom, Turn::Clockwise); }

void RotateLeft(DotGrid& page, SelectionState& sel, int zoom) {
    Rotate(page, sel, zoom, Turn::Anticlockwise);
}

void InvertDots(DotGrid& page, SelectionState& sel) {
    if (!sel.SelectToolOn) {
        for (Cell& c : page.Cells()) c = Inverted(c);
        return;
    }
    DotGrid& block = sel.SelectionDots;
    for (int i = 0; i < block.Width(); ++i) {
        for (int j = 0; j < block.Height(); ++j) {
            const int px = sel.SelOriginX + i;
            const int py = sel.SelOriginY + j;
            // The old value is read from the page, not from SelectionDots, and the selection takes
            // the inverted page value.
            if (page.Contains(px, py)) {
                page.At(px, py) = Inverted(page.At(px, py));
                block.At(i, j) = page.At(px, py);
            }
        }
    }
}

}  // namespace dw
