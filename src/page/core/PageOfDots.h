// The page of dots with its bounds and its six-step undo history.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "page/core/DotGrid.h"

namespace dw {

// The largest page, in dots across or down, that a new page may have.
inline constexpr int kMaxPageDots = 1000;
inline constexpr int kUndoSteps = 6;

struct UndoHistory {
    // Newest first: UndoPage(1) is the page as it was before the latest
    // recorded edit. Each copy carries its own bounds.
    DotGrid& UndoPage(int n) { return pages[n - 1]; }
    const DotGrid& UndoPage(int n) const { return pages[n - 1]; }

    std::array<DotGrid, kUndoSteps> pages;
    // Steps the user can take back, 0 to 6.
    int UndoCount = 0;
};

struct PageOfDots {
    // Indexed (column, row) from 0 to PageMaxX and 0 to PageMaxY. Whole-page
    // walks take the bounds from the grid itself: a paste of a larger cut-out
    // or an undo can give it other bounds than PageMaxX/PageMaxY.
    DotGrid PageDots;
    int PageMaxX = -1;
    int PageMaxY = -1;
    UndoHistory undo;
};

// The dots across or down that a page-size box holds: a whole number from 1 to
// kMaxPageDots, blanks around it allowed; nothing for any other text.
std::optional<int> PageSizeFromText(std::string_view text);

// The page steps of a new page: the bounds, an empty page of that size and
// all six undo copies refilled with it. UndoCount stays as it was.
void MakeNewPage(PageOfDots& page, int dotsAcross, int dotsDown);

}  // namespace dw
