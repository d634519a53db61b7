// The flood fill that covers an area enclosed by dots with the fill pattern,
// and the page normalising that turns every provisional mark into a plain dot.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "page/core/DotGrid.h"
#include "tools/core/ToolState.h"

namespace dw {

enum class FillStatus {
    // The region was filled; the caller redraws.
    Filled,
    // The seed holds a dot: nothing changed, no redraw.
    SeedOnDot,
    // The seed is not a cell of the page (or not a number): nothing changed.
    // The calling operation ends here.
    SeedOffPage,
};

// Whether cells marked 2 (frontier) or 3 (region) may lie on the page when a
// fill starts. A fill that fills leaves none behind; a caller that knows the
// page holds none (it has normalised the page, or filled it and since written
// only dots and fills) says so, and the fill then costs what its region
// costs, with no look over the whole page for them.
enum class LeftoverMarks { Possible, None };

// True when a fill spreads into a cell holding v: an empty cell or a pattern
// dot of an earlier fill. Any other value bounds a region.
inline bool Fillable(Cell v) { return v == 0 || v == 4; }

// Fills the region around the seed cell (MouseCellX, MouseCellY), each
// rounded to the nearest whole number, halves to even. The region is the seed
// and every cell holding 0 or 4 reached from it by steps up, down, left and
// right; any other value bounds it. Every cell (x, y) of the region gets
// fillPattern[x mod 6][y mod 6], so the pattern is anchored to the page origin
// and two fills side by side line up without a seam. Cells marked 2 (frontier)
// or 3 (region) before the call are taken into the region as well, so no 2 or
// 3 is left on the page afterwards.
FillStatus FloodFillDots(DotGrid& page, const ToolPoints& points, const PatternCells& fillPattern,
                         LeftoverMarks leftovers = LeftoverMarks::Possible);

// A series of fills on one page, between which the caller sets nothing but
// dots (1) and tells the series which. The pie chart fills once a sector, and
// each fill covers the disc from its sector round to the first one, so
// filling each when asked would cover the disc again and again. The series
// notes the fills instead, and Finish works out every cell's last fill in one
// walk over the page: the page then holds exactly what the fills would have
// left one after the other.
class FillSeries {
public:
    // A series on the page as it is now.
    explicit FillSeries(DotGrid& page);

    // The fill around the seed (MouseCellX, MouseCellY) with the pattern, as
    // FloodFillDots would fill it at this point of the series, with the status
    // it would give. The cells may change only at Finish.
    FillStatus Fill(const ToolPoints& points, const PatternCells& pattern);

    // The caller has just set these cells (places in the page's Cells()) to 1.
    void DotsSet(std::span<const size_t> cells);

    // Writes the fills noted so far into the page; the series may go on.
    void Finish();

private:
    // A cell open to every fill so far.
    static constexpr uint32_t kOpen = std::numeric_limits<int32_t>::max();

    struct NotedFill {
        uint32_t seed;
        PatternCells pattern;
    };

    // Begins noting on the page as it is; while the page may hold fill marks
    // the fills run at once instead.
    void Start(LeftoverMarks leftovers);

    DotGrid& page_;
    LeftoverMarks marks_ = LeftoverMarks::Possible;
    bool noting_ = false;
    // For each cell, the number of the first noted fill that it bounds: 0
    // for a cell that bounds them all, kOpen for one that bounds none.
    std::vector<uint32_t> closedFrom_;
    // The cells closed by dots since the last Finish, in the order told.
    std::vector<uint32_t> closed_;
    std::vector<NotedFill> fills_;
};

// Every cell above 0 becomes 1 and every other cell 0. The caller redraws.
void NormalizePage(DotGrid& page);

}  // namespace dw
