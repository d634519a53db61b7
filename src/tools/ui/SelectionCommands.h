// The selection's commands outside the canvas's pointer handlers: copy, cut,
// paste and delete, the flips, quarter turns and invert, resize mode, and the
// canvas keys that act on the selection (Delete, Shift+Delete, Ctrl).
#pragma once

#include <QObject>

namespace dw {

struct ToolContext;

class SelectionCommands : public QObject {
    Q_OBJECT
public:
    explicit SelectionCommands(ToolContext& tools);

    void CopySelection();
    void CutSelection();
    void DelButton_Click();
    void PasteButton_Click();
    void MenuPaste_Click();
    // Each takes one undo snapshot, then changes the selected block (or the
    // whole page when there is no selection).
    void FlipVertical();
    void FlipHorizontal();
    void RotateRight();
    void RotateLeft();
    void InvertDots();
    void MenuResize_Click();

    // The canvas keys with the text tool off (the canvas's key handlers call
    // them): a key code (KeyCodes.h) and shift state 1 Shift, 2 Ctrl, 4 Alt.
    void Picture2_KeyDown(int keyCode, int shift);
    void Picture2_KeyUp();

    // Shows the resize handle as the selection state says, or takes it away
    // when resize mode has ended; the handle is left alone otherwise.
    void ShowHandle();

private:
    // The snapshot, the command, then the box and the page shown anew.
    template <typename Command>
    void Transform(Command command);

    ToolContext& w_;
    // The handle on the canvas is resize mode's.
    bool resizeHandleShown_ = false;
};

}  // namespace dw
