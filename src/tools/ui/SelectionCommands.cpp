/*
 * Connects the window's buttons and menu items to the selection commands, each of which works on
 * the shared tool state's page dots, selection and clipboard and then shows the result. Copy, cut
 * and the canvas keys refresh the paste button from the clipboard's PasteEnabled flag. The flips,
 * turns and invert all go through Transform, which takes one undo snapshot before changing the
 * dots and redraws afterwards. ShowHandle drives the canvas handle only while resize mode owns it.
 */
#include "tools/ui/SelectionCommands.h"

#include "ground/ui/Named.h"
#include "page/ui/Canvas.h"
#include "tools/core/DotClipboard.h"
#include "tools/core/SelectionKeys.h"
#include "tools/core/SelectionTransforms.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

// Parented to the main window's widget, so it is deleted with it; a button and its menu item share
// one handler, so both paths act the same.
SelectionCommands::SelectionCommands(ToolContext& tools) : QObject(&tools.window.Widget()), w_(tools) {
    setObjectName("SelectionCommands");
    auto button = [this](const char* name, void (SelectionCommands::*handler)()) {
        OnClicked(w_.window.Button(name), this, handler);
    };
    auto item = [this](const char* name, void (SelectionCommands::*handler)()) {
        OnTriggered(w_.window.Action(name), this, handler);
    };
    button("CopyButton", &SelectionCommands::CopySelection);
    item("MenuCopy", &SelectionCommands::CopySelection);
    button("CutButton", &SelectionCommands::CutSelection);
    item("MenuCut", &SelectionCommands::CutSelection);
    button("DelButton", &SelectionCommands::DelButton_Click);
    button("PasteButton", &SelectionCommands::PasteButton_Click);
    item("MenuPaste", &SelectionCommands::MenuPaste_Click);
    button("Command15", &SelectionCommands::FlipVertical);
    item("vMirrorMenu", &SelectionCommands::FlipVertical);
    button("Command16", &SelectionCommands::FlipHorizontal);
    item("hMirrorMenu", &SelectionCommands::FlipHorizontal);
    button("Command13", &SelectionCommands::RotateRight);
    item("RotR", &SelectionCommands::RotateRight);
    button("Command12", &SelectionCommands::RotateLeft);
    item("RotL", &SelectionCommands::RotateLeft);
    button("Command14", &SelectionCommands::InvertDots);
    item("Invert", &SelectionCommands::InvertDots);
    button("ResizeButton", &SelectionCommands::MenuResize_Click);
    item("MenuResize", &SelectionCommands::MenuResize_Click);
}

void SelectionCommands::CopySelection() {
    ToolsState& s = w_.state;
    dw::CopySelection(s.selection, s.clipboard);
    w_.window.Button("PasteButton")->setEnabled(s.clipboard.PasteEnabled);
}

void SelectionCommands::CutSelection() {
    ToolsState& s = w_.state;
    // When the cut reports nothing done, the page is not redrawn and the paste button is left as
    // it was.
    if (!dw::CutSelection(s.page.PageDots, s.selection, s.clipboard)) return;
    w_.window.RedrawPage();
    w_.window.Button("PasteButton")->setEnabled(s.clipboard.PasteEnabled);
}

void SelectionCommands::DelButton_Click() {
    ToolsState& s = w_.state;
    // The page is redrawn only when the delete reports a change.
    if (DeleteSelection(s.page.PageDots, s.selection)) w_.window.RedrawPage();
}

void SelectionCommands::PasteButton_Click() { w_.window.PasteClipboard(); }

void SelectionCommands::MenuPaste_Click() {
    // The menu path takes an undo snapshot before pasting; the button path above calls the paste
    // alone.
    w_.window.SaveUndoAndRecovery();
    w_.window.PasteClipboard();
}

template <typename Command>
void SelectionCommands::Transform(Command command) {
    // The snapshot comes before the command, so an undo brings back the dots as they stood before
    // the change.
    w_.window.SaveUndoAndRecovery();
    ToolsState& s = w_.state;
    command(s.page.PageDots, s.selection);
    w_.window.ShowSelection();
    ShowHandle();
    w_.window.RedrawPage();
}

void SelectionCommands::FlipVertical() { Transform([](DotGrid& p, SelectionState& sel) { dw::FlipVertical(p, sel); }); }

void SelectionCommands::FlipHorizontal() {
    Transform([](DotGrid& p, SelectionState& sel) { dw::FlipHorizontal(p, sel); });
}

void SelectionCommands::RotateRight() {
    // The zoom is read once here and captured by value for the turn.
    const int zoom = w_.state.view.Zoom;
    Transform([zoom](DotGrid& p, SelectionState& sel) { dw::RotateRight(p, sel, zoom); });
}

void SelectionCommands::RotateLeft() {
    const int zoom = w_.state.view.Zoom;
    Transform([zoom](DotGrid& p, SelectionState& sel) { dw::RotateLeft(p, sel, zoom); });
}

void SelectionCommands::InvertDots() { Transform([](DotGrid& p, SelectionState& sel) { dw::InvertDots(p, sel); }); }

void SelectionCommands::MenuResize_Click() {
    // The handle is refreshed only when the toggle reports that the mode changed.
    if (ToggleResizeMode(w_.state.selection)) ShowHandle();
}

void SelectionCommands::ShowHandle() {
    const SelectionState& sel = w_.state.selection;
    BoxOverlay& handle = w_.canvas->Handle;
    // The handle is also the corner handle of polygon editing: only resize
    // mode's own handle is shown or taken away here.
    if (!sel.ResizeSelectionMode && !resizeHandleShown_) return;
    // For example, with resize mode on the handle is shown and the flag set; once the mode ends it
    // is hidden and the flag cleared; with both off the early return leaves a polygon editing
    // handle alone.
    resizeHandleShown_ = sel.ResizeSelectionMode;
    handle.visible = sel.ResizeSelectionMode;
    const SelectionRect r = ResizeHandleRect(sel.SelectBox);
    handle.rect = QRect(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width),
                        static_cast<int>(r.Height));
    handle.colour = Qt::black;
    handle.filled = true;
    w_.canvas->OverlaysChanged();
}

void SelectionCommands::Picture2_KeyDown(int keyCode, int shift) {
    ToolsState& s = w_.state;
    // shift & 7 keeps only the Shift, Ctrl and Alt bits (1, 2, 4); on a true result the paste
    // button and the page are refreshed.
    if (SelectionKeyDown(s.page.PageDots, s.selection, s.clipboard, keyCode, shift & 7,
                         s.tools.TextToolOn)) {
        w_.window.Button("PasteButton")->setEnabled(s.clipboard.PasteEnabled);
        w_.window.RedrawPage();
    }
}

void SelectionCommands::Picture2_KeyUp() { SelectionKeyUp(w_.state.selection); }

}  // namespace dw
