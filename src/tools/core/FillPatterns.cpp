/*
 * Gives the built-in 6 x 6 fill patterns, each a 36-character string of '0' and '1' that becomes
 * PatternCells. Every change goes through FillState and writes FillPattern and FillPatternView
 * together, so the two stay equal. Next and previous step through the numbered patterns and wrap
 * at either end. The solid, cleared and toggled patterns are built directly rather than from the
 * table.
 */
#include "tools/core/FillPatterns.h"

namespace dw {
namespace {

// Each run of six characters is one row, read left to right.
constexpr std::string_view kPatterns[kBuiltInPatternCount] = {
    "101010010101101010010101101010010101",  // checkerboard
    "001001010010100100001001010010100100",  // rising diagonals, every third cell
    "001000010000100000000001000010000100",  // rising diagonals, every sixth cell
    "001100001000100011110001000100001100",  // irregular texture
    "111111100000100000100000100000100000",  // square grid
    "001000011010000011110000010110000100",  // irregular texture
    "100100010010001001100100010010001001",  // falling diagonals, every third cell
    "000100000010000001100000010000001000",  // falling diagonals, every sixth cell
    "100100000000010010000000001001000000",  // sparse dots on every other row
};

constexpr Cell kPatternDot = 4;

PatternCells AllCells(Cell v) {
    PatternCells cells;
    for (auto& column : cells) column.fill(v);
    return cells;
}

}  // namespace

std::string_view BuiltInPatternText(int number) {
    // Out of range gives an empty view, which BuiltInPattern turns into an all-zero pattern.
    if (number < 1 || number > kBuiltInPatternCount) return {};
    return kPatterns[number - 1];
}

PatternCells BuiltInPattern(int number) {
    PatternCells cells{};
    const std::string_view text = BuiltInPatternText(number);
    for (size_t k = 0; k < text.size(); ++k) {
        // k = 7 lands in column 1, row 1.
        if (text[k] == '1') cells[k % 6][k / 6] = kPatternDot;
    }
    return cells;
}

int16_t NextPatternNo(int16_t no) {
    // The last number wraps to 1; 0 or any out-of-range number also goes to 1.
    return no >= 1 && no < kBuiltInPatternCount ? static_cast<int16_t>(no + 1) : int16_t{1};
}

int16_t PreviousPatternNo(int16_t no) {
    // 1 wraps to the last pattern, as does any out-of-range number.
    return no > 1 && no <= kBuiltInPatternCount ? static_cast<int16_t>(no - 1)
                                                : static_cast<int16_t>(kBuiltInPatternCount);
}

void ChooseSolidPattern(FillState& fill) {
    fill.FillPattern = fill.FillPatternView = AllCells(kPatternDot);
    fill.FillPatternChosen = true;
}

void ClearPattern(FillState& fill) {
    fill.FillPattern = fill.FillPatternView = AllCells(0);
    fill.FillPatternChosen = false;
}

void LoadBuiltInPattern(FillState& fill, int number) {
    // Leaves FillPatternChosen alone; the callers set it.
    fill.FillPattern = fill.FillPatternView = BuiltInPattern(number);
}

void ChooseNextPattern(FillState& fill) {
    fill.FillPatternNo = NextPatternNo(fill.FillPatternNo);
    LoadBuiltInPattern(fill, fill.FillPatternNo);
    fill.FillPatternChosen = true;
}

void ChoosePreviousPattern(FillState& fill) {
    fill.FillPatternNo = PreviousPatternNo(fill.FillPatternNo);
    LoadBuiltInPattern(fill, fill.FillPatternNo);
    fill.FillPatternChosen = true;
}

bool TogglePatternCell(FillState& fill, int column, int row) {
    if (column < 0 || column > 5 || row < 0 || row > 5) return false;
    // Toggles the dot value in the view, then copies the whole view, so FillPattern stays equal to
    // it. A cell off the 6 x 6 grid changes nothing.
    Cell& v = fill.FillPatternView[column][row];
    v = static_cast<Cell>(v ^ kPatternDot);
    fill.FillPattern = fill.FillPatternView;
    return true;
}

}  // namespace dw
