// The tool branches of the canvas handlers that belong to the selection, the
// Bezier curve, the regular polygon and the triangle and quadrilateral
// editing, and the tool-button steps of those tools. The canvas handlers call
// them at their fixed places in the dispatch; each returns whether it took the
// event. The selection's branches are in SelectionBranches.cpp, the polygon's
// and the editing's in PolygonBranches.cpp, the Bezier curve's in
// BezierBranches.cpp.
#pragma once

namespace dw {

struct ToolContext;

// One pointer event as the canvas handlers hand it to a branch: the button
// that changed (press, release) or the buttons held (move), as a bit set 1
// left, 2 right, 4 middle; the shift state, 1 Shift, 2 Ctrl, 4 Alt; and the
// snapped pointer position in unzoomed pixels, which a branch may change.
struct CanvasEvent {
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
};

// --- press ---------------------------------------------------------------
// The Bezier curve's press; the press goes on whatever it did.
void BezierPressBranch(ToolContext& tools, const CanvasEvent& event);
// A press inside the selection starts moving it; otherwise, with the select
// tool on and resize mode off, a new rubber band starts. True: the press ends.
bool SelectionPressBranch(ToolContext& tools, const CanvasEvent& event);
// The regular polygon's press (left button, n-gon mode, no shape being
// edited): acts with a count of sides of at least 1. True: the press ends.
bool PolygonPressBranch(ToolContext& tools, const CanvasEvent& event);

// --- move ----------------------------------------------------------------
// The Bezier curve's move; the move goes on.
void BezierMoveBranch(ToolContext& tools, const CanvasEvent& event);
// The selection's hover feedback and the Shift square of its rubber band,
// which may change the event's position; the move goes on and works out the
// pointer cell from the position afterwards.
void SelectionHoverBranch(ToolContext& tools, CanvasEvent& event);
// The handle drag of resize mode; the move ends after it.
void ResizeSelectionMoveBranch(ToolContext& tools, const CanvasEvent& event);
// A selection being dragged (left button). True: the move ends.
bool MoveSelectionMoveBranch(ToolContext& tools, const CanvasEvent& event);
// The selection's rubber band (left button, select tool on). True: the move ends.
bool SelectionBandMoveBranch(ToolContext& tools, const CanvasEvent& event);
// Triangle and quadrilateral editing (the editing flag of either is 1). True:
// the move ends.
bool PolygonEditMoveBranch(ToolContext& tools, const CanvasEvent& event);
// The regular polygon's rubber band (left button, n-gon mode with sides
// chosen, no shape being edited). True: the move ends.
bool PolygonMoveBranch(ToolContext& tools, const CanvasEvent& event);

// --- release -------------------------------------------------------------
// The Bezier curve's release. True: the release ends without the redraw.
bool BezierReleaseBranch(ToolContext& tools, const CanvasEvent& event);
// The selection's release: true when a move was dropped or a resize done,
// which ends the release without the redraw; false when nothing was under way
// or a rubber band was lifted, and the release goes on.
bool SelectionReleaseBranch(ToolContext& tools, const CanvasEvent& event);
// The regular polygon's release (n-gon mode): a triangle or quadrilateral
// just drawn becomes editable, or the shape is committed. True: the release
// ends without the redraw (the shape stays editable, its labels shown).
bool PolygonReleaseBranch(ToolContext& tools, const CanvasEvent& event);

// --- a change of zoom ----------------------------------------------------
// The polygon's sides, and the handle and labels of a shape being edited,
// placed for the zoom in force.
void PolygonViewZoomed(ToolContext& tools);
// The curve's preview, or the points placed so far, drawn again (the points
// keep their pixels).
void BezierViewZoomed(ToolContext& tools);

// --- tool buttons --------------------------------------------------------
// Writes the shape of the polygon tool (the triangle or quadrilateral still
// being edited) into the page and takes its sides and handle away; the
// caller redraws.
void CommitPolygon(ToolContext& tools);
// Forgets the control points of an unfinished Bezier curve.
void ClearBezierPoints(ToolContext& tools);

}  // namespace dw
