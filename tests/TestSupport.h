// Helpers shared by the tests: temporary folders and dot patterns written as
// ASCII art ('#' a dot, '.' no dot, a digit that cell value).
#pragma once

#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "page/core/DotGrid.h"
#include "tools/core/PolygonState.h"
#include "tools/core/Selection.h"

namespace dw::test {

// A fresh folder that is removed with the object.
class TempFolder {
public:
    TempFolder() : dir_(QDir::tempPath() + "/dotwright-XXXXXX") {}
    std::string Path() const { return dir_.path().toStdString(); }
    std::string File(const std::string& name) const { return Path() + "/" + name; }

private:
    QTemporaryDir dir_;
};

// A grid from rows of text, top row first.
inline DotGrid GridFromArt(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    DotGrid grid(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            if (c == '#') grid.At(x, y) = 1;
            else if (c >= '0' && c <= '9') grid.At(x, y) = static_cast<Cell>(c - '0');
        }
    }
    return grid;
}

// The grid as rows of text in the same notation ('#' for 1).
inline std::vector<std::string> ArtFromGrid(const DotGrid& grid) {
    std::vector<std::string> rows;
    for (int y = 0; y < grid.Height(); ++y) {
        std::string row;
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell v = grid.At(x, y);
            row += v == 0 ? '.' : v == 1 ? '#' : static_cast<char>('0' + v);
        }
        rows.push_back(row);
    }
    return rows;
}

// The w x h block of a grid whose top-left cell is (x, y); cells outside the
// grid are 0.
inline DotGrid BlockOf(const DotGrid& grid, int x, int y, int w, int h) {
    DotGrid block(w, h);
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) block.At(i, j) = grid.Get(x + i, y + j);
    return block;
}

// The value of an environment variable, "" when it is not set.
inline std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A selection of the w x h block of the page at (ox, oy), with the select
// tool on, as a rubber band lifts it.
inline SelectionState SelectionOf(const DotGrid& page, int ox, int oy, int w, int h) {
    SelectionState sel;
    sel.SelectToolOn = true;
    sel.SelOriginX = ox;
    sel.SelOriginY = oy;
    sel.SelectionDots = BlockOf(page, ox, oy, w, h);
    return sel;
}

// The end of every side meets the start of the next one, the last the first,
// up to rounding.
inline bool ChainClosed(const std::vector<PolySide>& sides) {
    for (size_t i = 0; i < sides.size(); ++i) {
        const PolySide& a = sides[i];
        const PolySide& b = sides[(i + 1) % sides.size()];
        if (std::abs(a.x2 - b.x1) > 1e-3 || std::abs(a.y2 - b.y1) > 1e-3) return false;
    }
    return true;
}

}  // namespace dw::test
