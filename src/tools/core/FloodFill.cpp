#include "tools/core/FloodFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/core/Numbers.h"

namespace dw {
namespace {

// The marks a running fill leaves in the page: a cell found to belong to the
// region and not yet expanded, and a cell taken into the region.
constexpr Cell kFrontier = 2;
constexpr Cell kRegion = 3;

bool Fillable(Cell v) { return v == 0 || v == 4; }

// The first row from y on, below end, whose cell is not fillable (end when
// there is none). Looks at eight cells at a time, all in one test, so the
// long runs of a large region go by quickly.
int FillableRunEnd(const Cell* column, int y, int end) {
    for (; y + 8 <= end; y += 8) {
        int other = 0;
        for (int k = 0; k < 8; ++k) other |= column[y + k] & ~4;
        if (other != 0) break;
    }
    while (y < end && Fillable(column[y])) ++y;
    return y;
}

struct CellXY {
    int x;
    int y;
};

// A run of region cells in one column, rows top to bottom.
struct ColumnRun {
    int x;
    int top;
    int bottom;
};

// The region grows a run of one column at a time: the page is stored column by
// column, so a run is contiguous memory. Cells waiting on the stack are
// fillable cells next to the region; each starts a run of its own unless an
// earlier run has taken it meanwhile. The runs taken are kept, so the tiling
// visits the region's own cells and nothing else.
class RegionGrower {
public:
    explicit RegionGrower(DotGrid& page) : page_(page), w_(page.Width()), h_(page.Height()) {}

    // Takes a cell into the region whatever it holds, and queues its fillable
    // neighbours (the seed, and frontier marks left on the page).
    void TakeAndExpand(int x, int y) {
        page_.At(x, y) = kRegion;
        Include(x, y, y);
        if (y > 0) Queue(x, y - 1);
        if (x > 0) Queue(x - 1, y);
        if (x + 1 < w_) Queue(x + 1, y);
        if (y + 1 < h_) Queue(x, y + 1);
    }

    // Rows top to bottom of column x are to be tiled (also a region mark found
    // on the page, which is not expanded).
    void Include(int x, int top, int bottom) {
        if (!runs_.empty() && runs_.back().x == x && runs_.back().bottom + 1 == top) {
            runs_.back().bottom = bottom;
        } else {
            runs_.push_back({x, top, bottom});
        }
    }

    void Grow() {
        while (!stack_.empty()) {
            const CellXY c = stack_.back();
            stack_.pop_back();
            Cell* column = Column(c.x);
            if (!Fillable(column[c.y])) continue;
            int top = c.y;
            int bottom = c.y;
            while (top > 0 && Fillable(column[top - 1])) --top;
            bottom = FillableRunEnd(column, bottom + 1, h_) - 1;
            std::fill(column + top, column + bottom + 1, kRegion);
            Include(c.x, top, bottom);
            if (c.x > 0) QueueRuns(c.x - 1, top, bottom);
            if (c.x + 1 < w_) QueueRuns(c.x + 1, top, bottom);
        }
    }

    // Every region cell (x, y) gets pattern[x mod 6][y mod 6]. Every cell of
    // a run holds the region mark until it is tiled; a cell named twice (a
    // seed on a leftover mark) only gets the same value again.
    void Tile(const PatternCells& pattern) {
        for (const ColumnRun& run : runs_) {
            const auto& p = pattern[run.x % 6];
            Cell* cell = Column(run.x) + run.top;
            int left = run.bottom - run.top + 1;
            // Up to the next row that is a multiple of 6, then whole periods.
            for (int row = run.top % 6; row != 0 && left > 0; row = (row + 1) % 6, --left) *cell++ = p[row];
            for (; left >= 6; left -= 6, cell += 6) {
                cell[0] = p[0], cell[1] = p[1], cell[2] = p[2], cell[3] = p[3], cell[4] = p[4], cell[5] = p[5];
            }
            for (int row = 0; row < left; ++row) cell[row] = p[row];
        }
    }

private:
    Cell* Column(int x) { return page_.Cells().data() + static_cast<size_t>(x) * h_; }

    void Queue(int x, int y) {
        if (Fillable(page_.At(x, y))) stack_.push_back({x, y});
    }

    // Queues the first cell of every fillable run of column x within rows
    // top to bottom.
    void QueueRuns(int x, int top, int bottom) {
        const Cell* column = Column(x);
        for (int y = top; y <= bottom; ++y) {
            if (!Fillable(column[y])) continue;
            stack_.push_back({x, y});
            y = FillableRunEnd(column, y + 1, bottom + 1);
        }
    }

    DotGrid& page_;
    const int w_;
    const int h_;
    std::vector<CellXY> stack_;
    std::vector<ColumnRun> runs_;
};

}  // namespace

FillStatus FloodFillDots(DotGrid& page, const ToolPoints& points, const PatternCells& fillPattern,
                         LeftoverMarks leftovers) {
    const double sx = Nearest(points.MouseCellX);
    const double sy = Nearest(points.MouseCellY);
    if (!(sx >= 0 && sx <= page.MaxX() && sy >= 0 && sy <= page.MaxY())) return FillStatus::SeedOffPage;
    const int seedX = static_cast<int>(sx);
    const int seedY = static_cast<int>(sy);
    if (page.At(seedX, seedY) == 1) return FillStatus::SeedOnDot;

    RegionGrower region(page);
    // Marks left by an earlier fill that did not finish: a region mark is
    // tiled but not expanded again, a frontier mark is expanded like the
    // fill's own. A quick look first, since normally there are none.
    int stale = 0;
    if (leftovers == LeftoverMarks::Possible) {
        for (const Cell v : page.Cells()) stale |= static_cast<uint16_t>(v - kFrontier) < 2;
    }
    if (stale) {
        std::vector<CellXY> frontier;
        for (int x = 0; x < page.Width(); ++x) {
            for (int y = 0; y < page.Height(); ++y) {
                const Cell v = page.At(x, y);
                if (v == kRegion) {
                    region.Include(x, y, y);
                } else if (v == kFrontier) {
                    frontier.push_back({x, y});
                }
            }
        }
        for (const CellXY& c : frontier) region.TakeAndExpand(c.x, c.y);
    }
    // The seed is always expanded, whatever it holds (but a dot).
    region.TakeAndExpand(seedX, seedY);
    region.Grow();
    region.Tile(fillPattern);
    return FillStatus::Filled;
}

void NormalizePage(DotGrid& page) {
    for (Cell& v : page.Cells()) v = v > 0 ? 1 : 0;
}

}  // namespace dw
