/*
 * Turns the text of a page-size box into a dot count, and sets up a new page whose bounds, grid
 * and undo copies all share one size.
 */
#include "page/core/PageOfDots.h"

namespace dw {

std::optional<int> PageSizeFromText(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    if (b < e && text[b] == '+') ++b;
    if (b == e) return std::nullopt;
    long value = 0;
    for (size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // The check runs after each digit, so a long run of digits stops before value can
        // overflow; "0012" still gives 12.
        if (value > kMaxPageDots) return std::nullopt;
    }
    if (value < 1) return std::nullopt;
    return static_cast<int>(value);
}

void MakeNewPage(PageOfDots& page, int dotsAcross, int dotsDown) {
    page.PageMaxX = dotsAcross - 1;
    page.PageMaxY = dotsDown - 1;
    page.PageDots = DotGrid(dotsAcross, dotsDown);
    // Each undo copy takes the new size too, so an undo just after a new page gives a blank page,
    // not the old one.
    for (DotGrid& copy : page.undo.pages) copy.CopyFrom(page.PageDots);
}

}  // namespace dw
