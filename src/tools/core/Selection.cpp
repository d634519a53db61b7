/*
 * Carries out the select tool's steps on a SelectionState: a press starts a move, starts a band or
 * passes on; pointer moves reshape the box of a band or handle drag, or carry the block through
 * the page by exclusive or; a release lifts, resizes or drops the block. Boxes are in canvas
 * pixels, so hit tests divide the box or multiply the pointer by the zoom. The press must come
 * first, because it sets the origin, anchor and grab offsets that the moves and the release read.
 */
#include "tools/core/Selection.h"

#include <algorithm>
#include <cmath>

#include "tools/core/SelectionResize.h"

namespace dw {

namespace {

// A zoom of 0 or below is taken as 1, so no box is scaled by, and no bound divided by, zero or a
// negative factor.
int ValidZoom(int zoom) { return zoom > 0 ? zoom : 1; }

// The new selection from the page cells between the origin and the corner,
// both included. Cells outside the page read as 0.
void LiftSelection(const DotGrid& page, SelectionState& sel) {
    // The corner must be at or beyond the origin on both axes, which SelectionRelease ensures
    // first: origin (3, 4) and corner (5, 4) give a 3 x 1 block.
    const int w = sel.SelCornerX - sel.SelOriginX + 1;
    const int h = sel.SelCornerY - sel.SelOriginY + 1;
    sel.SelectionDots = DotGrid(w, h);
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j)
            sel.SelectionDots.At(i, j) = page.Get(sel.SelOriginX + i, sel.SelOriginY + j);
    }
}

}  // namespace

// The box spans max + 1 cells, with a negative max raised to 0. With c the cell size at the zoom,
// origin (2, 3), maxI 4 and maxJ 0 give Left 2c, Top 3c, Width 5c, Height c.
SelectionRect SelectionBoxRect(int originX, int originY, int maxI, int maxJ, int zoom) {
    const double cell = kCellPixels * static_cast<double>(ValidZoom(zoom));
    return SelectionRect{cell * originX, cell * originY, cell * (std::max(0, maxI) + 1),
                         cell * (std::max(0, maxJ) + 1)};
}

// The size comes from SelectionDots, not from SelCornerX/Y.
SelectionRect SelectionBoxRect(const SelectionState& sel, int zoom) {
    return SelectionBoxRect(sel.SelOriginX, sel.SelOriginY, sel.SelectionDots.MaxX(),
                            sel.SelectionDots.MaxY(), zoom);
}

void SelectBoxZoomed(SelectionState& sel, int oldZoom, int newZoom) {
    // From zoom 1 to 3 all four values are multiplied by 3; from 3 to 2 they are multiplied by 2/3
    // and may become fractional.
    const double scale = static_cast<double>(ValidZoom(newZoom)) / ValidZoom(oldZoom);
    SelectionRect& box = sel.SelectBox;
    box = SelectionRect{box.Left * scale, box.Top * scale, box.Width * scale, box.Height * scale};
}

bool PointInSelectBox(const SelectionRect& box, int zoom, double x, double y) {
    // The bounds and the pointer are compared as floats. Box Left 40 and Width 20 at zoom 2 give
    // 20 to 30, so pointer x 20 misses and 21 hits.
    const float z = static_cast<float>(ValidZoom(zoom));
    const float left = static_cast<float>(box.Left) / z;
    const float top = static_cast<float>(box.Top) / z;
    const float right = left + static_cast<float>(box.Width) / z;
    const float bottom = top + static_cast<float>(box.Height) / z;
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    return left < px && px < right && top < py && py < bottom;
}

SelectionRect ResizeHandleRect(const SelectionRect& box) {
    // Box (0, 0, 60, 30) gives the handle (55, 25, 9, 9): 55 to 64 across, 25 to 34 down.
    return SelectionRect{box.Left + box.Width - 5, box.Top + box.Height - 5, 9, 9};
}

bool PointOnResizeHandle(const SelectionRect& box, int zoom, double x, double y) {
    const SelectionRect handle = ResizeHandleRect(box);
    // Here the pointer is scaled up instead, so the handle keeps its 9 canvas pixels at every
    // zoom: at zoom 2, x 29 becomes 58, inside 55 to 64.
    const double px = ValidZoom(zoom) * x;
    const double py = ValidZoom(zoom) * y;
    return handle.Left < px && px < handle.Left + handle.Width && handle.Top < py &&
           py < handle.Top + handle.Height;
}

SelectionPressResult SelectionPress(SelectionState& sel, int zoom, double x, double y, int mouseCellX,
                                    int mouseCellY) {
    sel.SelectBoxRed = false;
    // A press outside the box, or any press in resize mode, ends this branch with the select tool
    // on and no move under way.
    if (sel.SelectToolOn || sel.MovingSelection) {
        // In resize mode the pointer moves only drag the handle, so a move
        // started here would never be drawn; the press waits for the resize.
        if (!sel.ResizeSelectionMode && sel.SelectBoxVisible && PointInSelectBox(sel.SelectBox, zoom, x, y)) {
            sel.SelectToolOn = false;
            sel.MovingSelection = true;
            sel.SelectBoxRed = true;
            // The offset keeps the same block cell under the pointer: origin (10, 5) pressed at
            // cell (12, 7) gives (2, 2), and a later pointer cell (20, 9) puts the block at (18,
            // 7).
            sel.GrabOffsetCellX = mouseCellX - sel.SelOriginX;
            sel.GrabOffsetCellY = mouseCellY - sel.SelOriginY;
            return SelectionPressResult::MoveStarted;
        }
        sel.SelectToolOn = true;
        sel.MovingSelection = false;
    }
    // In resize mode the origin is left as it is, because the release scales the block from it.
    if (sel.SelectToolOn && !sel.ResizeSelectionMode) {
        sel.SelOriginX = mouseCellX;
        sel.SelOriginY = mouseCellY;
        sel.SelAnchorPxX = static_cast<float>(x);
        sel.SelAnchorPxY = static_cast<float>(y);
        // Highest indices 0: a one-cell box on the pressed cell.
        sel.SelectBox = SelectionBoxRect(mouseCellX, mouseCellY, 0, 0, zoom);
        sel.SelectBoxVisible = true;
        return SelectionPressResult::BandStarted;
    }
    return SelectionPressResult::PassedOn;
}

// Anchor (100, 100) and pointer (130, 110): dx 30 beats dy 10, so x becomes 110 and the band is 10
// by 10. Equal extents are already square: nothing changes and false is returned.
bool ShiftSquareBand(const SelectionState& sel, int buttons, int shiftState, double& x, double& y) {
    if (!sel.SelectToolOn || buttons == 0 || shiftState != 1) return false;
    const double dx = x - sel.SelAnchorPxX;
    const double dy = y - sel.SelAnchorPxY;
    if (std::abs(dx) > std::abs(dy)) {
        x = sel.SelAnchorPxX + dy;
        return true;
    }
    if (std::abs(dx) < std::abs(dy)) {
        y = sel.SelAnchorPxY + dx;
        return true;
    }
    return false;
}

bool HandleDragStep(SelectionState& sel, int buttons, int mouseCellX, int mouseCellY, int zoom) {
    // Every move in resize mode returns true, so no other tool handles it; only the left button
    // alone reshapes the box. A negative extent is raised to 0 by SelectionBoxRect: origin (4, 4)
    // and pointer cell (2, 9) give one column by six rows.
    if (!sel.ResizeSelectionMode) return false;
    if (buttons == 1) {
        sel.SelectBox = SelectionBoxRect(sel.SelOriginX, sel.SelOriginY, mouseCellX - sel.SelOriginX,
                                         mouseCellY - sel.SelOriginY, zoom);
    }
    return true;
}

void XorBlockIntoPage(DotGrid& page, const DotGrid& block, int originX, int originY) {
    for (int i = 0; i < block.Width(); ++i) {
        for (int j = 0; j < block.Height(); ++j) {
            const int px = originX + i;
            const int py = originY + j;
            if (page.Contains(px, py)) page.At(px, py) = static_cast<Cell>(page.At(px, py) ^ block.At(i, j));
        }
    }
}

bool MoveSelectionStep(DotGrid& page, SelectionState& sel, int prevCellX, int prevCellY, int mouseCellX,
                       int mouseCellY, int zoom) {
    if (!sel.MovingSelection) return false;
    // Only the position is taken; the box keeps its width and height.
    const SelectionRect box = SelectionBoxRect(mouseCellX - sel.GrabOffsetCellX, mouseCellY - sel.GrabOffsetCellY,
                                               0, 0, zoom);
    sel.SelectBox.Left = box.Left;
    sel.SelectBox.Top = box.Top;
    // Exclusive or is order-free, so taking the block out everywhere and then
    // putting it in gives the same cells as doing both cell by cell.
    if (prevCellX > -1) {
        XorBlockIntoPage(page, sel.SelectionDots, prevCellX - sel.GrabOffsetCellX,
                         prevCellY - sel.GrabOffsetCellY);
    }
    XorBlockIntoPage(page, sel.SelectionDots, mouseCellX - sel.GrabOffsetCellX,
                     mouseCellY - sel.GrabOffsetCellY);
    return true;
}

bool RubberBandStep(SelectionState& sel, int mouseCellX, int mouseCellY, int zoom) {
    if (!sel.SelectToolOn) return false;
    // Origin (10, 10) and pointer cell (7, 12) give a box 4 cells across and 3 down, starting at
    // cell (7, 10).
    const int left = std::min(mouseCellX, sel.SelOriginX);
    const int top = std::min(mouseCellY, sel.SelOriginY);
    sel.SelectBox = SelectionBoxRect(left, top, std::abs(mouseCellX - sel.SelOriginX),
                                     std::abs(mouseCellY - sel.SelOriginY), zoom);
    return true;
}

// Tests the same two flags, in the same way, as the first branch of SelectionRelease, so it
// predicts that branch as long as nothing changes them in between.
bool ReleaseWillResize(const SelectionState& sel) { return sel.SelectToolOn && sel.ResizeSelectionMode; }

SelectionReleaseResult SelectionRelease(DotGrid& page, SelectionState& sel, int mouseCellX, int mouseCellY,
                                        int zoom) {
    if (sel.SelectToolOn) {
        if (sel.ResizeSelectionMode) {
            // The resize keeps the top-left corner where the old block lies; a
            // release left of or above it is taken as the origin's own column
            // or row, so no cells outside the block are cleared.
            sel.SelCornerX = std::max(mouseCellX, sel.SelOriginX);
            sel.SelCornerY = std::max(mouseCellY, sel.SelOriginY);
            ResizeSelection(page, sel);
            sel.SelectBox = SelectionBoxRect(sel, zoom);
            return SelectionReleaseResult::Resized;
        }
        // The corner is taken before the origin is overwritten, because both use the old origin.
        // Press (10, 4) and release (6, 8) give origin (6, 4) and corner (10, 8): a 5 x 5 block.
        sel.SelCornerX = std::max(mouseCellX, sel.SelOriginX);
        sel.SelOriginX = std::min(mouseCellX, sel.SelOriginX);
        sel.SelCornerY = std::max(mouseCellY, sel.SelOriginY);
        sel.SelOriginY = std::min(mouseCellY, sel.SelOriginY);
        LiftSelection(page, sel);
        sel.SelectBox = SelectionBoxRect(sel, zoom);
        return SelectionReleaseResult::Lifted;
    }
    if (sel.MovingSelection) {
        // Where the last XOR step turned a page dot under a block dot into 0, this loop writes the
        // dot back; block cells with other values are not written.
        const int nx = mouseCellX - sel.GrabOffsetCellX;
        const int ny = mouseCellY - sel.GrabOffsetCellY;
        const DotGrid& block = sel.SelectionDots;
        for (int i = 0; i < block.Width(); ++i) {
            for (int j = 0; j < block.Height(); ++j) {
                if (block.At(i, j) == 1) page.Set(nx + i, ny + j, 1);
            }
        }
        sel.MovingSelection = false;
        // The select tool is back on at the new origin, so the next press inside the box grabs the
        // block there.
        sel.SelectToolOn = true;
        sel.SelOriginX = nx;
        sel.SelOriginY = ny;
        return SelectionReleaseResult::Dropped;
    }
    return SelectionReleaseResult::None;
}

void SelectToolSwitched(SelectionState& sel, bool nowOn) {
    sel.SelectToolOn = nowOn;
    // A box of no width holds no pointer, so the first press after the switch starts a band.
    sel.SelectBox = SelectionRect{};
    if (!nowOn) {
        sel.SelectBoxVisible = false;
        sel.ResizeSelectionMode = false;
    }
}

bool ToggleResizeMode(SelectionState& sel) {
    if (!sel.SelectToolOn) return false;
    sel.ResizeSelectionMode = !sel.ResizeSelectionMode;
    return true;
}

void ClearSelectedArea(DotGrid& page, SelectionState& sel) {
    // The block is emptied as well, so a later move of it writes nothing.
    DotGrid& block = sel.SelectionDots;
    for (int i = 0; i < block.Width(); ++i) {
        for (int j = 0; j < block.Height(); ++j) {
            page.Set(sel.SelOriginX + i, sel.SelOriginY + j, 0);
            block.At(i, j) = 0;
        }
    }
}

void MarkSelectedDots(DotGrid& page, const SelectionState& sel) {
    for (int i = 0; i < sel.SelectionDots.Width(); ++i) {
        for (int j = 0; j < sel.SelectionDots.Height(); ++j) {
            if (page.IsDot(sel.SelOriginX + i, sel.SelOriginY + j))
                page.Set(sel.SelOriginX + i, sel.SelOriginY + j, 5);
        }
    }
}

// With Keep, cells off the page keep their old values; with origin (-2, 0), columns 0 and 1 are
// such cells.
void RefreshSelectionFromPage(const DotGrid& page, SelectionState& sel, OffPageCells offPage) {
    DotGrid& dots = sel.SelectionDots;
    for (int i = 0; i < dots.Width(); ++i) {
        for (int j = 0; j < dots.Height(); ++j) {
            const int x = sel.SelOriginX + i, y = sel.SelOriginY + j;
            if (page.Contains(x, y)) dots.At(i, j) = page.At(x, y);
            else if (offPage == OffPageCells::Empty) dots.At(i, j) = 0;
        }
    }
}

}  // namespace dw
