// The fill palette's patterns: the nine built-in 6 x 6 patterns, the arrow
// buttons' stepping through them, "Solid", "Clear" and the toggling of single
// cells of the enlarged preview.
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/core/ToolState.h"

namespace dw {

constexpr int kBuiltInPatternCount = 9;

// The 36-character text of built-in pattern 1 to 9, read row by row from the
// top, each row from the left; "1" is a pattern dot. Empty for other numbers.
std::string_view BuiltInPatternText(int number);

// Built-in pattern 1 to 9 as cells (4 for a pattern dot, else 0); all 0 for
// any other number.
PatternCells BuiltInPattern(int number);

// The number the next-pattern button steps to: one more, and 1 after 9 (or
// from any number outside 1 to 8).
int16_t NextPatternNo(int16_t no);
// The number the previous-pattern button steps to: one less, and 9 below 1
// (or from any number above 9).
int16_t PreviousPatternNo(int16_t no);

// "Solid": every cell of both patterns 4; FillPatternChosen set; the pattern
// number is left as it is.
void ChooseSolidPattern(FillState& fill);
// "Clear": every cell of both patterns 0; FillPatternChosen cleared.
void ClearPattern(FillState& fill);
// Loads built-in pattern `number` into both patterns (all 0 for a number
// outside 1 to 9). Leaves FillPatternNo and FillPatternChosen alone.
void LoadBuiltInPattern(FillState& fill, int number);
// The arrow buttons: step FillPatternNo, load that pattern, set FillPatternChosen.
void ChooseNextPattern(FillState& fill);
void ChoosePreviousPattern(FillState& fill);
// A click on preview cell (column, row): toggles that cell of the shown
// pattern between 0 and 4, then copies the whole shown pattern into the fill
// pattern. FillPatternChosen is left alone. False (nothing changed) for a
// cell outside 0 to 5.
bool TogglePatternCell(FillState& fill, int column, int row);

}  // namespace dw
