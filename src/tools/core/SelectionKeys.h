// What the canvas keys do to the selection while the text tool is off: Delete
// clears the selected area, Shift+Delete cuts it into the dot clipboard, and a
// key held with Ctrl marks the selected dots. Each acts once per key press:
// KeyLatch holds it off until a key goes up.
#pragma once

#include "ground/core/KeyCodes.h"
#include "page/core/DotGrid.h"
#include "tools/core/DotClipboard.h"
#include "tools/core/Selection.h"

namespace dw {

// The modifier bits of a key event.
inline constexpr int kShiftModifier = 1;
inline constexpr int kCtrlModifier = 2;

// The canvas key-down with the text tool off (returns false at once when
// textToolOn). With the select tool on and KeyLatch clear:
// - Delete with any modifiers clears the selected area on the page and in
//   SelectionDots; with exactly Shift it first copies SelectionDots into the
//   clipboard and enables the paste button (a cut);
// - any other key with exactly Ctrl held (Ctrl itself included) turns every
//   page cell of the selected area holding a value above 0 into the mark 5;
//   SelectionDots is not changed.
// Either sets KeyLatch and returns true: the caller redraws. No undo snapshot.
bool SelectionKeyDown(DotGrid& page, SelectionState& sel, DotClipboard& clip, int keyCode, int modifiers,
                      bool textToolOn);

// The canvas key-up, any key and any tool: clears KeyLatch.
void SelectionKeyUp(SelectionState& sel);

}  // namespace dw
