/*
 * Builds, writes and copies the bounded grid. A grid with either size below 1 keeps width and
 * height 0 and no cells.
 */
#include "page/core/DotGrid.h"

#include <algorithm>

namespace dw {

DotGrid::DotGrid(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
        cells_.assign(static_cast<size_t>(width) * height, 0);
    }
}

bool DotGrid::Set(int x, int y, Cell v) {
    if (!Contains(x, y)) return false;
    At(x, y) = v;
    return true;
}

void DotGrid::Fill(Cell v) { std::fill(cells_.begin(), cells_.end(), v); }

void DotGrid::CopyFrom(const DotGrid& other) {
    // Copying a grid onto itself changes nothing and is skipped.
    if (this == &other) return;
    width_ = other.width_;
    height_ = other.height_;
    cells_.assign(other.cells_.begin(), other.cells_.end());
}

}  // namespace dw
