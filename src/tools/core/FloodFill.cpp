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

struct CellXY {
    int x;
    int y;
};

// The region grows a run of one column at a time: the page is stored column by
// column, so a run is contiguous memory. Cells waiting on the stack are
// fillable cells next to the region; each starts a run of its own unless an
// earlier run has taken it meanwhile.
class RegionGrower {
public:
    explicit RegionGrower(DotGrid& page)
        : page_(page), w_(page.Width()), h_(page.Height()), minX_(w_), minY_(h_), maxX_(-1), maxY_(-1) {}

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

    // Widens the area the tiling looks at to rows yLow to yHigh of column x
    // (also for a region mark found on the page, which is not expanded).
    void Include(int x, int yLow, int yHigh) {
        minX_ = std::min(minX_, x);
        maxX_ = std::max(maxX_, x);
        minY_ = std::min(minY_, yLow);
        maxY_ = std::max(maxY_, yHigh);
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
            while (bottom + 1 < h_ && Fillable(column[bottom + 1])) ++bottom;
            std::fill(column + top, column + bottom + 1, kRegion);
            Include(c.x, top, bottom);
            if (c.x > 0) QueueRuns(c.x - 1, top, bottom);
            if (c.x + 1 < w_) QueueRuns(c.x + 1, top, bottom);
        }
    }

    // Every region cell (x, y) gets pattern[x mod 6][y mod 6].
    void Tile(const PatternCells& pattern) {
        for (int x = minX_; x <= maxX_; ++x) {
            Cell* column = Column(x);
            const auto& patternColumn = pattern[x % 6];
            for (int y = minY_, row = minY_ % 6; y <= maxY_; ++y) {
                if (column[y] == kRegion) column[y] = patternColumn[row];
                if (++row == 6) row = 0;
            }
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
        bool inRun = false;
        for (int y = top; y <= bottom; ++y) {
            const bool fillable = Fillable(column[y]);
            if (fillable && !inRun) stack_.push_back({x, y});
            inRun = fillable;
        }
    }

    DotGrid& page_;
    const int w_;
    const int h_;
    int minX_, minY_, maxX_, maxY_;
    std::vector<CellXY> stack_;
};

}  // namespace

FillStatus FloodFillDots(DotGrid& page, const ToolPoints& points, const PatternCells& fillPattern) {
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
    for (const Cell v : page.Cells()) stale |= static_cast<uint16_t>(v - kFrontier) < 2;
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
