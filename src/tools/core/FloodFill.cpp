#include "tools/core/FloodFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "ground/core/Numbers.h"

namespace dw {
namespace {

// The marks a running fill leaves in the page: a cell found to belong to the
// region and not yet expanded, and a cell taken into the region.
constexpr Cell kFrontier = 2;
constexpr Cell kRegion = 3;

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

// The seed cell (MouseCellX, MouseCellY), each rounded to the nearest whole
// number, halves to even; nothing when it is not a cell of the page.
std::optional<CellXY> SeedCell(const DotGrid& page, const ToolPoints& points) {
    const double sx = Nearest(points.MouseCellX);
    const double sy = Nearest(points.MouseCellY);
    if (!(sx >= 0 && sx <= page.MaxX() && sy >= 0 && sy <= page.MaxY())) return std::nullopt;
    return CellXY{static_cast<int>(sx), static_cast<int>(sy)};
}

// Whether any cell holds a fill mark (2 or 3).
bool HoldsFillMarks(const DotGrid& page) {
    int marks = 0;
    for (const Cell v : page.Cells()) marks |= static_cast<uint16_t>(v - kFrontier) < 2;
    return marks != 0;
}

// The regions of a fill series as the walk back from its last fill sees
// them: sets of open cells (places in the page's cells) that only join, each
// with a ring of its cells that no fill has reached yet.
class JoiningRegions {
public:
    explicit JoiningRegions(const DotGrid& page)
        : h_(static_cast<uint32_t>(page.Height())),
          n_(static_cast<uint32_t>(page.Cells().size())),
          parent_(n_, kClosed),
          ring_(n_),
          unreached_(n_) {}

    // The cell opens: it joins the sets of its open edge neighbours.
    void Open(uint32_t c) {
        parent_[c] = c;
        ring_[c] = c;
        unreached_[c] = c;
        if (c % h_ != 0) JoinIfOpen(c, c - 1);
        if ((c + 1) % h_ != 0) JoinIfOpen(c, c + 1);
        if (c >= h_) JoinIfOpen(c, c - h_);
        if (c + h_ < n_) JoinIfOpen(c, c + h_);
    }

    // Hands every cell of c's set that no fill has reached yet to take; they
    // count as reached from then on.
    template <typename Take>
    void Reach(uint32_t c, Take take) {
        const uint32_t root = Find(c);
        const uint32_t first = unreached_[root];
        if (first == kNone) return;
        unreached_[root] = kNone;
        uint32_t cell = first;
        do {
            take(cell);
            cell = ring_[cell];
        } while (cell != first);
    }

private:
    static constexpr uint32_t kClosed = std::numeric_limits<uint32_t>::max();
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

    uint32_t Find(uint32_t c) {
        while (parent_[c] != c) {
            parent_[c] = parent_[parent_[c]];
            c = parent_[c];
        }
        return c;
    }

    void JoinIfOpen(uint32_t c, uint32_t neighbour) {
        if (parent_[neighbour] == kClosed) return;
        const uint32_t a = Find(c), b = Find(neighbour);
        if (a == b) return;
        parent_[b] = a;
        // Two rings become one by crossing one link of each.
        const uint32_t ra = unreached_[a], rb = unreached_[b];
        if (rb == kNone) return;
        if (ra == kNone) {
            unreached_[a] = rb;
        } else {
            std::swap(ring_[ra], ring_[rb]);
        }
    }

    const uint32_t h_;
    const uint32_t n_;
    std::vector<uint32_t> parent_;
    std::vector<uint32_t> ring_;
    std::vector<uint32_t> unreached_;
};

}  // namespace

FillStatus FloodFillDots(DotGrid& page, const ToolPoints& points, const PatternCells& fillPattern,
                         LeftoverMarks leftovers) {
    const std::optional<CellXY> seed = SeedCell(page, points);
    if (!seed) return FillStatus::SeedOffPage;
    if (page.At(seed->x, seed->y) == 1) return FillStatus::SeedOnDot;

    RegionGrower region(page);
    // Marks left by an earlier fill that did not finish: a region mark is
    // tiled but not expanded again, a frontier mark is expanded like the
    // fill's own. A quick look first, since normally there are none.
    if (leftovers == LeftoverMarks::Possible && HoldsFillMarks(page)) {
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
    region.TakeAndExpand(seed->x, seed->y);
    region.Grow();
    region.Tile(fillPattern);
    return FillStatus::Filled;
}

FillSeries::FillSeries(DotGrid& page) : page_(page) { Start(LeftoverMarks::Possible); }

void FillSeries::Start(LeftoverMarks leftovers) {
    marks_ = leftovers;
    if (marks_ == LeftoverMarks::Possible && !HoldsFillMarks(page_)) marks_ = LeftoverMarks::None;
    fills_.clear();
    closed_.clear();
    // Cells are numbered in 32 bits, one number kept for the open ones.
    noting_ = marks_ == LeftoverMarks::None && page_.Cells().size() < kOpen;
    if (!noting_) {
        closedFrom_.clear();
        return;
    }
    const std::vector<Cell>& cells = page_.Cells();
    closedFrom_.resize(cells.size());
    for (size_t c = 0; c < cells.size(); ++c) closedFrom_[c] = Fillable(cells[c]) ? kOpen : 0;
}

FillStatus FillSeries::Fill(const ToolPoints& points, const PatternCells& pattern) {
    if (!noting_) {
        // Filled now, on a page that may hold fill marks until a fill has
        // taken them in, or that is too large to note.
        const FillStatus status = FloodFillDots(page_, points, pattern, marks_);
        if (status == FillStatus::Filled && marks_ == LeftoverMarks::Possible) Start(LeftoverMarks::None);
        return status;
    }
    const std::optional<CellXY> seed = SeedCell(page_, points);
    if (!seed) return FillStatus::SeedOffPage;
    const size_t c = page_.Index(seed->x, seed->y);
    const Cell v = page_.Cells()[c];
    if (v == 1) return FillStatus::SeedOnDot;
    if (Fillable(v)) {
        if (fills_.size() + 1 >= kOpen) Finish();
        fills_.push_back({static_cast<uint32_t>(c), pattern});
        return FillStatus::Filled;
    }
    // A seed on a mark of another command takes that cell into the region,
    // so it opens: this fill runs now, on the page the fills before it
    // leave, and the seed is open to the fills after it.
    Finish();
    FloodFillDots(page_, points, pattern, LeftoverMarks::None);
    closedFrom_[c] = kOpen;
    return FillStatus::Filled;
}

void FillSeries::DotsSet(std::span<const size_t> cells) {
    if (!noting_) return;
    const auto next = static_cast<uint32_t>(fills_.size());
    for (const size_t c : cells) {
        if (closedFrom_[c] != kOpen) continue;
        closedFrom_[c] = next;
        closed_.push_back(static_cast<uint32_t>(c));
    }
}

void FillSeries::Finish() {
    if (!noting_) return;
    if (!fills_.empty()) {
        // Back from the last fill to the first: each fill reaches the open
        // cells joined to its seed, and the first fill (from the end) to
        // reach a cell is the last one that filled it. Going back, a dot set
        // between two fills is not there yet, so its cell opens and joins
        // the regions on either side.
        std::vector<Cell>& cells = page_.Cells();
        const auto h = static_cast<uint32_t>(page_.Height());
        JoiningRegions regions(page_);
        for (uint32_t c = 0; c < cells.size(); ++c) {
            if (closedFrom_[c] == kOpen) regions.Open(c);
        }
        size_t opened = closed_.size();
        for (auto k = static_cast<uint32_t>(fills_.size()); k-- > 0;) {
            while (opened > 0 && closedFrom_[closed_[opened - 1]] > k) regions.Open(closed_[--opened]);
            const PatternCells& pattern = fills_[k].pattern;
            regions.Reach(fills_[k].seed, [&](uint32_t c) {
                // A cell that a later dot closed keeps the dot.
                if (closedFrom_[c] == kOpen) cells[c] = pattern[(c / h) % 6][c % h % 6];
            });
        }
    }
    for (const uint32_t c : closed_) closedFrom_[c] = 0;
    closed_.clear();
    fills_.clear();
}

void NormalizePage(DotGrid& page) {
    for (Cell& v : page.Cells()) v = v > 0 ? 1 : 0;
}

}  // namespace dw
