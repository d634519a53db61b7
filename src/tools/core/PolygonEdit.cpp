#include "tools/core/PolygonEdit.h"

#include <cmath>
#include <optional>
#include <span>

#include "ground/core/Numbers.h"

namespace dw {

namespace {

int Whole(double v) { return static_cast<int>(Nearest(v)); }

// The handle over the point (x, y).
EditFeedback HandleOver(double x, double y) { return EditFeedback{true, Whole(x) - 4, Whole(y) - 4}; }

// The corner at the end of side A and the start of side B follows the pointer.
void MoveCorner(const PolygonEditState& edit, std::vector<PolySide>& sides, double x, double y) {
    sides[static_cast<size_t>(edit.EditLineA)].x2 = x;
    sides[static_cast<size_t>(edit.EditLineA)].y2 = y;
    sides[static_cast<size_t>(edit.EditLineB)].x1 = x;
    sides[static_cast<size_t>(edit.EditLineB)].y1 = y;
}

// The middle of a side and half its extent, from its end points taken to
// whole pixels.
struct SideGeometry {
    int middleX;
    int middleY;
    int halfDX;
    int halfDY;
};

SideGeometry GeometryOf(const PolySide& s) {
    const int x1 = Whole(s.x1), x2 = Whole(s.x2), y1 = Whole(s.y1), y2 = Whole(s.y2);
    return {Whole(x1 + (x2 - x1) / 2.0), Whole(y1 + (y2 - y1) / 2.0), Whole((x2 - x1) / 2.0),
            Whole((y2 - y1) / 2.0)};
}

// The corners in the order they are tested: the side whose end the corner is
// (A) and the side it starts (B). A shape has as many corners as sides.
struct CornerLines {
    int a;
    int b;
};
constexpr CornerLines kTriangleCorners[] = {{1, 2}, {0, 1}, {2, 0}};
constexpr CornerLines kQuadCorners[] = {{2, 3}, {1, 2}, {0, 1}, {3, 0}};

// The side probes 1, 2, ... in the order they are tested: the dragged side
// (A), the one before (B) and the one after (C). A triangle's sides are not
// dragged.
struct SideLines {
    int a;
    int b;
    int c;
};
constexpr SideLines kQuadSides[] = {{3, 2, 0}, {2, 1, 3}, {1, 0, 2}, {0, 3, 1}};

bool FindCorner(PolygonEditState& edit, const std::vector<PolySide>& sides,
                std::span<const CornerLines> order, double x, double y) {
    for (const CornerLines& c : order) {
        const PolySide& start = sides[static_cast<size_t>(c.b)];
        if (InCornerZone(start.x1, start.y1, x, y)) {
            edit.EditLineA = c.a;
            edit.EditLineB = c.b;
            return true;
        }
    }
    return false;
}

// One move over a shape with the given corners and draggable sides: a corner
// found wins over every side; a held button drags what the handle was last
// shown on.
EditFeedback EditCornerOrSide(PolygonEditState& edit, std::vector<PolySide>& sides,
                              std::span<const CornerLines> corners, std::span<const SideLines> sideOrder,
                              double x, double y, bool buttonHeld) {
    if (sides.size() != corners.size()) return {};
    bool vertex = !edit.EditSideHit && !buttonHeld && FindCorner(edit, sides, corners, x, y);
    std::optional<SideGeometry> side;
    if (!vertex) {
        edit.EditSideHit = false;
        if (!buttonHeld) {
            for (size_t k = 0; k < sideOrder.size(); ++k) {
                const SideLines& lines = sideOrder[k];
                const SideGeometry g = GeometryOf(sides[static_cast<size_t>(lines.a)]);
                if (!InSideZone(g.middleX, g.middleY, x, y)) continue;
                edit.EditSideHit = true;
                edit.SelectedSide = static_cast<int>(k) + 1;
                edit.EditLineA = lines.a;
                edit.EditLineB = lines.b;
                edit.EditLineC = lines.c;
                side = g;
                break;
            }
        } else if (edit.VertexHandleShown) {
            // While a button is held the corner or side last shown stays
            // captured, wherever the pointer goes.
            vertex = true;
        } else if (edit.SideHandleShown && edit.SelectedSide >= 1 &&
                   static_cast<size_t>(edit.SelectedSide) <= sideOrder.size()) {
            edit.EditSideHit = true;
            side = GeometryOf(sides[static_cast<size_t>(sideOrder[edit.SelectedSide - 1].a)]);
        }
        if (!vertex && !side) return {};
    }
    if (side) {
        edit.SideHandleShown = true;
        edit.VertexHandleShown = false;
        if (!buttonHeld) return EditFeedback{true, side->middleX - 4, side->middleY - 4};
        // The side keeps its length and direction with its middle under the
        // pointer; its neighbours' far ends stay.
        PolySide& a = sides[static_cast<size_t>(edit.EditLineA)];
        a.x1 = x - side->halfDX;
        a.y1 = y - side->halfDY;
        a.x2 = x + side->halfDX;
        a.y2 = y + side->halfDY;
        sides[static_cast<size_t>(edit.EditLineB)].x2 = a.x1;
        sides[static_cast<size_t>(edit.EditLineB)].y2 = a.y1;
        sides[static_cast<size_t>(edit.EditLineC)].x1 = a.x2;
        sides[static_cast<size_t>(edit.EditLineC)].y1 = a.y2;
        return HandleOver(x, y);
    }
    edit.VertexHandleShown = true;
    edit.SideHandleShown = false;
    if (buttonHeld) MoveCorner(edit, sides, x, y);
    // The handle marks the corner where it now stands.
    const PolySide& a = sides[static_cast<size_t>(edit.EditLineA)];
    return HandleOver(a.x2, a.y2);
}

}  // namespace

bool InCornerZone(double vx, double vy, double x, double y) {
    constexpr int w = kEditHandleSize, h = kEditHandleSize;
    return vx - 15 < x && x < vx + w + 15 && vy - 15 < y && y < vy + h + 15;
}

bool InSideZone(int sx, int sy, double x, double y) {
    constexpr int w = kEditHandleSize, h = kEditHandleSize;
    return sx - 20 < x && x < sx + w + 20 && sy - 20 < y && y < sy + h + 20;
}

EditFeedback EditTriangleVertex(PolygonEditState& edit, std::vector<PolySide>& sides, double x, double y,
                                bool buttonHeld) {
    return edit.Handle = EditCornerOrSide(edit, sides, kTriangleCorners, {}, x, y, buttonHeld);
}

EditFeedback EditQuadVertexOrSide(PolygonEditState& edit, std::vector<PolySide>& sides, double x, double y,
                                  bool buttonHeld) {
    return edit.Handle = EditCornerOrSide(edit, sides, kQuadCorners, kQuadSides, x, y, buttonHeld);
}

}  // namespace dw
