/*
 * Routes canvas key events to the selection commands; KeyLatch lets each key press act at most
 * once, and any key release clears it.
 */
#include "tools/core/SelectionKeys.h"

namespace dw {

bool SelectionKeyDown(DotGrid& page, SelectionState& sel, DotClipboard& clip, int keyCode, int modifiers,
                      bool textToolOn) {
    // A second key-down before any key-up returns false without touching the page.
    if (textToolOn || !sel.SelectToolOn || sel.KeyLatch) return false;
    if (keyCode == kKeyDelete) {
        // Equality: Shift together with Ctrl clears without copying.
        if (modifiers == kShiftModifier) {
            clip.ClipboardDots.CopyFrom(sel.SelectionDots);
            clip.PasteEnabled = true;
        }
        ClearSelectedArea(page, sel);
    } else if (modifiers == kCtrlModifier) {
        MarkSelectedDots(page, sel);
    } else {
        return false;
    }
    sel.KeyLatch = true;
    return true;
}

void SelectionKeyUp(SelectionState& sel) { sel.KeyLatch = false; }

}  // namespace dw
