// The grid-size boxes and the stamping of the grid as dots.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "page/core/DotGrid.h"

namespace dw {

inline constexpr int kLeastGridSpacing = 2;
inline constexpr int kMostGridSpacing = 100;

// What a change of a grid-size box leads to: the box's text rewritten into
// range (the rewrite runs the rule again, on the new text), or the spacing.
struct GridTextOutcome {
    std::optional<std::string> rewrite;  // the box's new text
    std::optional<int> spacing;          // GridSpacing's new value
};

// The toolbar box: an empty text, or one without a number of 2 or more at its
// start, becomes "2"; above 100 becomes "100"; otherwise the number (rounded,
// halves to even) is the spacing.
GridTextOutcome ToolbarGridTextChanged(std::string_view text);

// The grid-size window's box: a number above 100 becomes "100", below 2 "2";
// a text that is not a number leaves the spacing as it is.
GridTextOutcome GridWindowTextChanged(std::string_view text);

// Every cell in a column or row that is a multiple of the spacing := 1.
void StampGrid(DotGrid& page, int spacing);

}  // namespace dw
