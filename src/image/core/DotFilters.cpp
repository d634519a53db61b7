#include "image/core/DotFilters.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/core/FloodFill.h"

namespace dw {

void OutlineRectangle(DotGrid& page, int originX, int originY, int maxI, int maxJ) {
    // Off-page cells count as outside: the rectangle is cut to the page, so
    // runs end at the page's edge as they do at the rectangle's.
    const int x0 = std::max(originX, 0), x1 = std::min(originX + maxI, page.MaxX());
    const int y0 = std::max(originY, 0), y1 = std::min(originY + maxJ, page.MaxY());
    if (x0 > x1 || y0 > y1) return;
    // 2 marks the end of a run; it counts as a dot, so a mark left by one
    // pass does not split the runs of the next.
    constexpr Cell kRunEnd = 2;
    auto rule = [](Cell& c, int& run) {
        if (c == kRunEnd || (c == 1 && run == 0)) {
            c = kRunEnd;
            run = 1;
        }
        if (c == 0) run = 0;
    };
    int run = 0;
    for (int x = x0; x <= x1; ++x, run = 0)
        for (int y = y0; y <= y1; ++y) rule(page.At(x, y), run);
    for (int x = x1; x >= x0; --x, run = 0)
        for (int y = y1; y >= y0; --y) rule(page.At(x, y), run);
    for (int y = y0; y <= y1; ++y, run = 0)
        for (int x = x0; x <= x1; ++x) rule(page.At(x, y), run);
    for (int y = y1; y >= y0; --y, run = 0)
        for (int x = x1; x >= x0; --x) rule(page.At(x, y), run);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            Cell& c = page.At(x, y);
            if (c == 1) c = 0;
            if (c == kRunEnd) c = 1;
        }
    }
}

namespace {

constexpr Cell kFlooded = 4;
constexpr Cell kEdgeMark = 6;
constexpr Cell kFinished = 7;

// Dots, flooded cells and edge marks make runs; empty and finished cells
// break them.
bool IsRunCell(Cell v) { return v == 1 || v == kFlooded || v == kEdgeMark; }

// The four sweeps of a sequence, each visiting every cell once: down the
// columns from the left, up the columns from the right, along the rows to
// the right from the top, along the rows to the left from the bottom. Each
// reads the page as one line, so the cell before the top of a column is the
// bottom of the previous column. Cells are numbered as the page stores them,
// column by column.
class SweepOrders {
public:
    explicit SweepOrders(const DotGrid& page) : w_(page.Width()), h_(page.Height()), n_(int64_t{w_} * h_) {}

    // The cell visited just before `cell` in sweep k (0 to 3), -1 for the first.
    int64_t Before(int k, int64_t cell) const {
        const int64_t x = cell / h_, y = cell % h_;
        switch (k) {
            case 0: return cell - 1;
            case 1: return cell + 1 < n_ ? cell + 1 : -1;
            case 2: return x > 0 ? cell - h_ : y > 0 ? (w_ - 1) * h_ + y - 1 : -1;
            default: return x < w_ - 1 ? cell + h_ : y < h_ - 1 ? y + 1 : -1;
        }
    }
    // The cell visited just after `cell` in sweep k, -1 for the last.
    int64_t After(int k, int64_t cell) const {
        const int64_t x = cell / h_, y = cell % h_;
        switch (k) {
            case 0: return cell + 1 < n_ ? cell + 1 : -1;
            case 1: return cell - 1;
            case 2: return x < w_ - 1 ? cell + h_ : y < h_ - 1 ? y + 1 : -1;
            default: return x > 0 ? cell - h_ : y > 0 ? (w_ - 1) * h_ + y - 1 : -1;
        }
    }
    int64_t Count() const { return n_; }

private:
    int64_t w_, h_, n_;
};

class EdgeFilterRun {
public:
    EdgeFilterRun(DotGrid& page, const EdgeFilterHooks& hooks)
        : cells_(page.Cells()), orders_(page), hooks_(hooks), seen_(cells_.size(), 0) {}

    bool Cancelled() const { return hooks_.Cancelled && hooks_.Cancelled(); }

    // What a whole sweep sequence leaves in a run cell: an edge mark when the
    // cell before it in some sweep is no run cell (or there is none), else
    // finished.
    Cell Outcome(int64_t cell) const {
        for (int k = 0; k < 4; ++k) {
            const int64_t before = orders_.Before(k, cell);
            if (before < 0 || !IsRunCell(cells_[before])) return kEdgeMark;
        }
        return kFinished;
    }

    // A sequence over every cell of the page.
    // False, with the page as it was, when cancelled on the way.
    bool WholeSequence() {
        std::vector<Cell> next(cells_);
        for (int64_t c = 0; c < orders_.Count(); ++c) {
            if ((c & 0xFFFF) == 0xFFFF && Cancelled()) return false;
            if (IsRunCell(cells_[c])) next[c] = Outcome(c);
        }
        cells_.swap(next);
        return true;
    }

    // A sequence after the area (its cells flooded) joined a page that holds
    // only empty cells, marks and finished cells: only the area and the marks
    // visited right after one of its cells can change.
    void AreaSequence(const std::vector<int64_t>& area) {
        changes_.clear();
        for (const int64_t c : area) {
            changes_.emplace_back(c, Outcome(c));
            for (int k = 0; k < 4; ++k) {
                const int64_t after = orders_.After(k, c);
                if (after >= 0 && cells_[after] == kEdgeMark) changes_.emplace_back(after, Outcome(after));
            }
        }
        for (const auto& [cell, value] : changes_) cells_[cell] = value;
    }

    // The flooded area around `seed`, found by its value.
    const std::vector<int64_t>& FloodedArea(int64_t seed, uint32_t areaNumber, int height) {
        area_.clear();
        stack_.assign(1, seed);
        seen_[seed] = areaNumber;
        while (!stack_.empty()) {
            const int64_t c = stack_.back();
            stack_.pop_back();
            area_.push_back(c);
            const int64_t y = c % height;
            const int64_t neighbours[4] = {y > 0 ? c - 1 : -1, y + 1 < height ? c + 1 : -1, c - height,
                                           c + height < static_cast<int64_t>(cells_.size()) ? c + height : -1};
            for (const int64_t n : neighbours) {
                if (n < 0 || seen_[n] == areaNumber || cells_[n] != kFlooded) continue;
                seen_[n] = areaNumber;
                stack_.push_back(n);
            }
        }
        return area_;
    }

    void Fold() {
        for (Cell& v : cells_) v = v == kEdgeMark ? 1 : 0;
    }

private:
    std::vector<Cell>& cells_;
    const SweepOrders orders_;
    const EdgeFilterHooks& hooks_;
    std::vector<uint32_t> seen_;
    std::vector<int64_t> area_;
    std::vector<int64_t> stack_;
    std::vector<std::pair<int64_t, Cell>> changes_;
};

}  // namespace

bool EdgeFilterPasses(DotGrid& page, ToolPoints& points, PatternCells& fillPattern, const EdgeFilterHooks& hooks) {
    for (auto& column : fillPattern) column.fill(kFlooded);
    if (page.Empty()) return true;
    EdgeFilterRun run(page, hooks);
    if (!run.WholeSequence()) return false;
    run.Fold();
    if (run.Cancelled()) return false;

    const int height = page.Height();
    // The first area's sequence also finishes the dots the fold left; after
    // it the page holds no plain dots, and each area's sequence is local.
    bool first = true;
    uint32_t areaNumber = 0;
    const std::vector<Cell>& cells = page.Cells();
    for (int64_t c = 0; c < static_cast<int64_t>(cells.size()); ++c) {
        if (cells[c] != 0) continue;
        points.MouseCellX = static_cast<double>(c / height);
        points.MouseCellY = static_cast<double>(c % height);
        // The folds leave only 0 and 1 and the sequences write 4, 6 and 7:
        // no fill marks lie on the page, so each fill costs its own area.
        FloodFillDots(page, points, fillPattern, LeftoverMarks::None);
        if (hooks.AreaFlooded) hooks.AreaFlooded();
        if (first) {
            if (!run.WholeSequence()) return false;
            first = false;
        } else {
            run.AreaSequence(run.FloodedArea(c, ++areaNumber, height));
        }
        if (run.Cancelled()) return false;
    }
    run.Fold();
    return true;
}

}  // namespace dw
