// A two-dimensional array of dot cells indexed (column x, row y) that carries
// its own bounds: the page of dots, its undo copies, the selection and the dot
// clipboard are all dot grids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw {

// Cell values: 0 no dot, 1 a dot, 2 to 7 provisional marks of the active tool.
using Cell = int16_t;

class DotGrid {
public:
    DotGrid() = default;
    // A grid of width columns and height rows, every cell 0. Sizes below 1
    // give an empty grid.
    DotGrid(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The highest column and row index (one less than the size).
    int MaxX() const { return width_ - 1; }
    int MaxY() const { return height_ - 1; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Unchecked access: the caller makes sure the cell is inside.
    Cell At(int x, int y) const { return cells_[Index(x, y)]; }
    Cell& At(int x, int y) { return cells_[Index(x, y)]; }

    // Checked access: cells outside the grid read as 0 and ignore writes.
    Cell Get(int x, int y) const { return Contains(x, y) ? At(x, y) : Cell{0}; }
    bool Set(int x, int y, Cell v);

    // True when the cell holds a dot or a provisional mark (a value above 0).
    bool IsDot(int x, int y) const { return Get(x, y) > 0; }

    // Every cell := v.
    void Fill(Cell v);
    // Makes this grid an exact copy of other, bounds included, reusing the
    // storage it already has.
    void CopyFrom(const DotGrid& other);

    const std::vector<Cell>& Cells() const { return cells_; }
    std::vector<Cell>& Cells() { return cells_; }

    bool operator==(const DotGrid& other) const = default;

    // The place of cell (x, y) in Cells(): column-major, like the page walks
    // that go column by column.
    size_t Index(int x, int y) const { return static_cast<size_t>(x) * height_ + y; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace dw
