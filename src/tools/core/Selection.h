// The selection: a rectangle of page cells that the select tool marks with a
// rubber band, drags to another place and resizes by its corner handle. The
// selection is a copy: lifting cells into SelectionDots leaves them in the
// page; a move takes them out of their old place, and cut and delete clear
// them.
//
// SelectionDots(i, j) belongs to page cell (SelOriginX + i, SelOriginY + j).
// The selection may reach past any edge of the page (after a move or a paste
// near an edge); every read and write of the selected area skips page cells
// outside the page, while SelectionDots keeps its cells there, so moving the
// selection back brings them onto the page again.
//
// The select steps here are called by the canvas mouse handlers in the order
// of their dispatch. The canvas takes the stroke's undo snapshot at the press,
// which covers every band, move and handle drag; only the resize at the end of
// a handle drag is an undo step of its own (see ReleaseWillResize).
#pragma once

#include "page/core/DotGrid.h"
#include "page/core/PageImage.h"

namespace dw {

// A rectangle on the canvas in canvas pixels (the zoom factor included).
struct SelectionRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    bool operator==(const SelectionRect&) const = default;
};

// The sizes of the selection in embossed units, as the status bar shows them.
// They start at 0 and keep their last values between measurements.
struct SelectionMeasure {
    int16_t Cells = 0;     // braille cells across
    int16_t Lines = 0;     // braille lines down
    int16_t WidthMm = 0;   // width in millimetres
    int16_t HeightMm = 0;  // height in millimetres

    bool operator==(const SelectionMeasure&) const = default;
};

struct SelectionState {
    // The select tool is on and a selection exists. False while a move is
    // under way, true again when it ends.
    bool SelectToolOn = false;
    // A drag of the selection is under way, from the press inside the box to
    // the release.
    bool MovingSelection = false;
    // The next selection drag resizes; the resize handle is shown meanwhile.
    bool ResizeSelectionMode = false;

    // Page column and row of the selection's top-left cell; may be negative
    // or beyond the page.
    int SelOriginX = 0;
    int SelOriginY = 0;
    // Page column and row of the bottom-right cell, set when a band or a
    // handle drag ends. Out of date after a paste, resize or quarter turn:
    // the selection's size is always taken from SelectionDots.
    int SelCornerX = 0;
    int SelCornerY = 0;
    // The selected cells; empty 2 x 2 until the first selection.
    DotGrid SelectionDots{2, 2};

    // Pointer position (unzoomed canvas pixels) where the current band began;
    // the Shift square measures from it.
    float SelAnchorPxX = 0;
    float SelAnchorPxY = 0;
    // At the press that started a move: pointer cell minus the selection's
    // origin.
    int GrabOffsetCellX = 0;
    int GrabOffsetCellY = 0;

    // The outline on the canvas that shows the selection and that a press
    // must hit to move it. Red while a move is under way (and after a drop,
    // until the next press), blue otherwise.
    SelectionRect SelectBox;
    bool SelectBoxVisible = false;
    bool SelectBoxRed = false;

    // Set when a selection key (or the cut command) has acted during the
    // current key press; cleared when any key goes up on the canvas.
    bool KeyLatch = false;

    // Set by a right or middle press on the selection, which does nothing;
    // the release of that button then does nothing either (it would lift a
    // band from the old origin otherwise).
    bool IgnoreRelease = false;

    // The last measurement of SelectionDots for the status bar.
    SelectionMeasure SelMeasure;
};

// The box that shows a block whose highest indices are maxI and maxJ with its
// top-left cell at (originX, originY): the outline around the block's cells,
// from the top-left corner of the first cell to the bottom-right corner of the
// last. Bands, pastes, moves and transforms all show their box this way, so a
// press on any cell of a selection, even a one-cell one, grabs it.
SelectionRect SelectionBoxRect(int originX, int originY, int maxI, int maxJ, int zoom);
// The box of the selection as it stands (its origin and SelectionDots).
SelectionRect SelectionBoxRect(const SelectionState& sel, int zoom);

// The zoom went from oldZoom to newZoom: the box, which is in canvas pixels,
// is scaled with it, so it stays round the same cells and a press finds the
// selection where it shows.
void SelectBoxZoomed(SelectionState& sel, int oldZoom, int newZoom);

// True when the unzoomed pointer (x, y) lies strictly inside the box, whose
// bounds are divided by zoom first. A box of no width or height holds no
// pointer.
bool PointInSelectBox(const SelectionRect& box, int zoom, double x, double y);

// The 9 by 9 pixel resize handle centred on the box's bottom-right corner.
SelectionRect ResizeHandleRect(const SelectionRect& box);
// True when the unzoomed pointer lies strictly inside the resize handle.
bool PointOnResizeHandle(const SelectionRect& box, int zoom, double x, double y);

// What the select steps of a press did.
enum class SelectionPressResult {
    // Nothing for the selection: the canvas goes on with the other tools.
    PassedOn,
    // A press inside the visible box started a move. The caller sets
    // PrevCellX/PrevCellY := MouseCellX/MouseCellY. The press is finished.
    MoveStarted,
    // A new rubber band starts at the pressed cell. The press is finished.
    BandStarted,
};

// The select steps of a press, for every tool but the fill tool: the box
// turns blue; with the select tool on (or a move pending), a press inside the
// visible box starts a move, else a press starts a new band, whose box shows
// the pressed cell. In resize mode a press never starts a move or a band: the
// release resizes instead. x, y are the snapped unzoomed pointer position, the
// cells those of the last move.
SelectionPressResult SelectionPress(SelectionState& sel, int zoom, double x, double y, int mouseCellX,
                                    int mouseCellY);

// Shift held (shiftState exactly 1) with a button down while a band is drawn:
// squares the band to its shorter extent by replacing the pointer's longer
// coordinate with the anchor plus the other axis's signed extent. True when
// x or y changed; the caller then works out MouseCellX/MouseCellY again.
bool ShiftSquareBand(const SelectionState& sel, int buttons, int shiftState, double& x, double& y);

// The handle drag of resize mode, which ends every pointer move while the
// mode is on (true returned: no other tool's move code runs). With the left
// button alone the box spans the block from the selection's origin to the
// pointer cell, never less than the origin's own column or row (the release is
// clamped the same way).
bool HandleDragStep(SelectionState& sel, int buttons, int mouseCellX, int mouseCellY, int zoom);

// One move step of a selection being dragged with the left button (the caller
// tests the button): the selection is taken out, by exclusive or, of the page
// at the previous pointer cell (when prevCellX > -1) and put in, by exclusive
// or, at the current one, so each step restores what lay under the previous
// place. Cells outside the page are skipped. The box follows the selection's
// cells (at zoom 2 the pointer moves by half cells, the selection by whole
// ones). Returns false (nothing done) when no move is under way. The caller
// then sets PrevCellX/PrevCellY := mouseCellX/mouseCellY and redraws.
bool MoveSelectionStep(DotGrid& page, SelectionState& sel, int prevCellX, int prevCellY, int mouseCellX,
                       int mouseCellY, int zoom);

// The rubber band with the left button (the caller tests the button): the box
// spans the cells from the band's press cell to the pointer cell, whichever
// way the band is dragged. Returns false when the select tool is off.
bool RubberBandStep(SelectionState& sel, int mouseCellX, int mouseCellY, int zoom);

// True when the release will end a handle drag with a resize, which is an
// undo step of its own: the caller takes the snapshot (SaveUndoAndRecovery)
// before calling SelectionRelease.
bool ReleaseWillResize(const SelectionState& sel);

enum class SelectionReleaseResult {
    None,     // neither a band, a handle drag nor a move was under way
    Lifted,   // a band ended: SelectionDots is the banded block
    Resized,  // a handle drag ended: the block was scaled (see ReleaseWillResize)
    Dropped,  // a move ended: the selection lies at its new place
};

// The select steps of a release, with the cell of the last pointer move.
// Band: the selection becomes the cells between the press cell and the
// release cell, both included, whichever way the band was dragged; the page
// keeps its dots and the box is set over the cells. Handle drag: the corner
// is the release cell, clamped to be at or beyond the origin, and the block
// is scaled to it (ResizeSelection). Move: every selection cell holding 1 is
// written as a dot at the new place (the dots under it stay: an OR), and the
// origin follows. The caller redraws.
SelectionReleaseResult SelectionRelease(DotGrid& page, SelectionState& sel, int mouseCellX, int mouseCellY,
                                        int zoom);

// The select tool button's model, right after its toggle: the box is moved
// to 0, 0 with no size; switching off hides the box and ends resize mode. The
// selection's cells and place are kept, and the commands then act on that last
// selection.
void SelectToolSwitched(SelectionState& sel, bool nowOn);

// The resize command: with the select tool on, resize mode is turned over
// (the handle is shown while it is on; see ResizeHandleRect). Returns false,
// changing nothing, when the select tool is off.
bool ToggleResizeMode(SelectionState& sel);


// page cell (originX + i, originY + j) := itself XOR block(i, j), the bitwise
// exclusive or of the cell values; cells outside the page are skipped. Laying
// the same block at the same place twice gives back the page as it was.
void XorBlockIntoPage(DotGrid& page, const DotGrid& block, int originX, int originY);

// Every page cell of the selected area := 0 (cells outside the page skipped)
// and every SelectionDots cell := 0. The selection keeps its place and size.
// Takes no undo snapshot (cut, delete and the Delete key take none either).
void ClearSelectedArea(DotGrid& page, SelectionState& sel);

// Every page cell of the selected area holding a value above 0 := 5, the
// provisional mark of the selected dots. SelectionDots is not changed, so a
// move afterwards leaves a copy at the old place. Takes no undo snapshot.
void MarkSelectedDots(DotGrid& page, const SelectionState& sel);

// SelectionDots read again from the page under the box, its size and place
// kept: SelectionDots(i, j) := PageDots(SelOriginX + i, SelOriginY + j) for
// every cell on the page. A command that rewrote the selected area (a chart,
// a plot, a conversion, a filter) keeps the cells over the page's edge, which
// still belong to the lifted block; after the page was replaced (File, New, a
// drawing file opened, an undo step) they are emptied, so a drag moves what
// the new page shows under the box, never the old page's cells.
enum class OffPageCells { Keep, Empty };
void RefreshSelectionFromPage(const DotGrid& page, SelectionState& sel, OffPageCells offPage = OffPageCells::Keep);

}  // namespace dw
