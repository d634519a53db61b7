/*
 * Turns the text of the two grid-size boxes into either a rewritten text or a new spacing, and
 * draws the grid lines into a page.
 */
#include "page/core/GridRules.h"

#include "ground/core/Numbers.h"

namespace dw {

namespace {

GridTextOutcome Clamp(double number) {
    if (number < kLeastGridSpacing) return {std::string("2"), std::nullopt};
    if (number > kMostGridSpacing) return {std::string("100"), std::nullopt};
    return {std::nullopt, static_cast<int>(number)};
}

}  // namespace

GridTextOutcome ToolbarGridTextChanged(std::string_view text) {
    // A text that is not a number counts as an empty box.
    if (!HasLeadingNumber(text)) return {std::string("2"), std::nullopt};
    return Clamp(TextNumber(text));
}

GridTextOutcome GridWindowTextChanged(std::string_view text) {
    if (!HasLeadingNumber(text)) return {};
    return Clamp(TextNumber(text));
}

void StampGrid(DotGrid& page, int spacing) {
    if (spacing < 1) return;
    for (int x = 0; x < page.Width(); ++x) {
        for (int y = 0; y < page.Height(); ++y) {
            // With spacing 10, columns and rows 0, 10, 20 and so on are set, so the lines start at
            // the top-left edge, and any provisional mark on them becomes 1.
            if (x % spacing == 0 || y % spacing == 0) page.At(x, y) = 1;
        }
    }
}

}  // namespace dw
