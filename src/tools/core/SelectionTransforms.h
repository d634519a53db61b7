// Flips, quarter turns and invert of the selected block, or of the whole page
// when no selection exists (the select tool is off).
//
// Each rewrites the block on the page and then holds the new cells in
// SelectionDots as well. A cell counts as a dot when its value is above 0, and
// every cell written holds exactly 0 or 1 (invert: see InvertDots). Where the
// selection reaches beyond the page nothing is written: the page has no cell
// there, and the selection's cell keeps what it held (the flips, invert) or
// is empty (the turns make the selection anew), so moving the selection back
// onto the page brings no dots the user never saw transformed.
//
// None takes an undo snapshot: the caller (the button or menu handler) calls
// SaveUndoAndRecovery first, then the command, then redraws. An undo restores
// the page only, not SelectionDots or the box.
#pragma once

#include "page/core/DotGrid.h"
#include "tools/core/Selection.h"

namespace dw {

// Mirrors the block top to bottom in place. Without a selection the whole page
// becomes a temporary selection at (0, 0) first (and stays so afterwards,
// with the select tool still off). The box is not touched.
void FlipVertical(DotGrid& page, SelectionState& sel);

// Mirrors the block left to right in place, like FlipVertical.
void FlipHorizontal(DotGrid& page, SelectionState& sel);

// Turns the block a quarter turn clockwise about its top-left cell, which
// stays the top-left cell: a block W + 1 wide and H + 1 high becomes H + 1
// wide and W + 1 high, and the cell (x, y) of the block goes to page cell
// (SelOriginX + H - y, SelOriginY + x). The whole old block is emptied first,
// so page dots in the new block outside the old one are overwritten by the
// turned image, and cells of the old block outside the new one end empty.
// The box takes the new size (its left and top stay; see SelectionBoxRect). Without a selection the
// whole page is turned, as the flips do; a page that is not square loses the
// part that falls beyond its last column or row.
void RotateRight(DotGrid& page, SelectionState& sel, int zoom);

// The quarter turn anticlockwise: the cell (x, y) of the block goes to page
// cell (SelOriginX + y, SelOriginY + W - x). Otherwise as RotateRight.
void RotateLeft(DotGrid& page, SelectionState& sel, int zoom);

// Inverts the block: a cell above 0 (a dot or any provisional mark) becomes 0,
// any other cell 1. Inside the page the old value is read from the page and
// SelectionDots takes the new one; the selection's cells beyond the page are
// left as they are. Without a selection the whole page is inverted and
// SelectionDots and the origin are not touched.
void InvertDots(DotGrid& page, SelectionState& sel);

}  // namespace dw
