// The select tool's steps inside the canvas's pointer handlers: the rubber
// band, moving the selection, the handle drag of resize mode, and the
// measurement shown while the pointer moves.
#include <algorithm>

#include "page/ui/Canvas.h"
#include "tools/core/Selection.h"
#include "tools/core/SelectionResize.h"
#include "tools/ui/CanvasBranches.h"
#include "tools/ui/SelectionCommands.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

int CellX(const ToolsState& s) { return static_cast<int>(s.points.MouseCellX); }
int CellY(const ToolsState& s) { return static_cast<int>(s.points.MouseCellY); }

// The box, the handle and the page as the selection now stands.
void ShowAll(ToolContext& w) {
    w.window.ShowSelection();
    w.selection->ShowHandle();
}

}  // namespace

bool SelectionPressBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    SelectionState& sel = s.selection;
    // Only the left button moves the selection; a right or middle press on it
    // does nothing (the right button never erases with the select tool).
    sel.IgnoreRelease = false;
    if (e.button != 1 && sel.SelectToolOn && sel.SelectBoxVisible &&
        PointInSelectBox(sel.SelectBox, s.view.Zoom, e.x, e.y)) {
        sel.IgnoreRelease = true;
        return true;
    }
    switch (SelectionPress(s.selection, s.view.Zoom, e.x, e.y, CellX(s), CellY(s))) {
        case SelectionPressResult::MoveStarted:
            s.stroke.PrevCellX = CellX(s);
            s.stroke.PrevCellY = CellY(s);
            ShowAll(w);
            return true;
        case SelectionPressResult::BandStarted:
            ShowAll(w);
            return true;
        case SelectionPressResult::PassedOn: break;
    }
    return false;
}

void SelectionHoverBranch(ToolContext& w, CanvasEvent& e) {
    ToolsState& s = w.state;
    SelectionState& sel = s.selection;
    if (sel.SelectToolOn || sel.MovingSelection) {
        if (MeasureSelection(sel, s.embosserResolution)) {
            const MeasureTexts texts = MeasurePanelTexts(sel.SelMeasure);
            w.window.ShowStatus(3, QString::fromStdString(texts.Cells));
            w.window.ShowStatus(4, QString::fromStdString(texts.Lines));
        }
        if (sel.SelectBoxVisible && PointInSelectBox(sel.SelectBox, s.view.Zoom, e.x, e.y)) {
            w.canvas->setCursor(Qt::SizeAllCursor);
        }
    }
    ShiftSquareBand(sel, e.button, e.shift, e.x, e.y);
}

void ResizeSelectionMoveBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    SelectionState& sel = s.selection;
    if (PointOnResizeHandle(sel.SelectBox, s.view.Zoom, e.x, e.y)) w.canvas->setCursor(Qt::SizeFDiagCursor);
    HandleDragStep(sel, e.button, CellX(s), CellY(s), s.view.Zoom);
    ShowAll(w);
}

bool MoveSelectionMoveBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    // The step changes the cells under the block at its previous place and at
    // its new one.
    const SelectionState& sel = s.selection;
    const int prevX = s.stroke.PrevCellX > -1 ? s.stroke.PrevCellX : CellX(s);
    const int prevY = s.stroke.PrevCellX > -1 ? s.stroke.PrevCellY : CellY(s);
    const CellBlock changed{std::min(prevX, CellX(s)) - sel.GrabOffsetCellX,
                            std::min(prevY, CellY(s)) - sel.GrabOffsetCellY,
                            std::max(prevX, CellX(s)) - sel.GrabOffsetCellX + sel.SelectionDots.Width() - 1,
                            std::max(prevY, CellY(s)) - sel.GrabOffsetCellY + sel.SelectionDots.Height() - 1};
    if (!MoveSelectionStep(s.page.PageDots, s.selection, s.stroke.PrevCellX, s.stroke.PrevCellY, CellX(s), CellY(s),
                           s.view.Zoom)) {
        return false;
    }
    s.stroke.PrevCellX = CellX(s);
    s.stroke.PrevCellY = CellY(s);
    w.window.ShowSelection();
    w.window.RedrawPage(changed);
    return true;
}

bool SelectionBandMoveBranch(ToolContext& w, const CanvasEvent&) {
    ToolsState& s = w.state;
    if (!RubberBandStep(s.selection, CellX(s), CellY(s), s.view.Zoom)) return false;
    w.window.ShowSelection();
    return true;
}

bool SelectionReleaseBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    if (s.selection.IgnoreRelease && e.button != 1) {
        s.selection.IgnoreRelease = false;
        return true;
    }
    // The resize at the end of a handle drag is an undo step of its own.
    if (ReleaseWillResize(s.selection)) w.window.SaveUndoAndRecovery();
    const SelectionReleaseResult result = SelectionRelease(s.page.PageDots, s.selection, CellX(s), CellY(s), s.view.Zoom);
    ShowAll(w);
    switch (result) {
        case SelectionReleaseResult::Resized:
        case SelectionReleaseResult::Dropped:
            w.window.RedrawPage();
            return true;
        case SelectionReleaseResult::Lifted:
        case SelectionReleaseResult::None: break;
    }
    return false;
}

}  // namespace dw
