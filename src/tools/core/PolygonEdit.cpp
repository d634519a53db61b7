#include "tools/core/PolygonEdit.h"

#include <cmath>

#include "app/core/Numbers.h"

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

// The middle and half extent of the probed side, from its end points taken
// to whole pixels.
void SideGeometry(PolygonEditState& edit, const std::vector<PolySide>& sides) {
    const PolySide& s = sides[static_cast<size_t>(4 - edit.SideProbe)];
    const int x1 = Whole(s.x1), x2 = Whole(s.x2), y1 = Whole(s.y1), y2 = Whole(s.y2);
    edit.SideHandleX = Whole(x1 + (x2 - x1) / 2.0);
    edit.SideHandleY = Whole(y1 + (y2 - y1) / 2.0);
    edit.SideHalfDX = Whole((x2 - x1) / 2.0);
    edit.SideHalfDY = Whole((y2 - y1) / 2.0);
}

// The corners in the order they are tested: the side whose end the corner is
// (A) and the side it starts (B).
struct CornerLines {
    int a;
    int b;
};
constexpr CornerLines kTriangleCorners[] = {{1, 2}, {0, 1}, {2, 0}};
constexpr CornerLines kQuadCorners[] = {{2, 3}, {1, 2}, {0, 1}, {3, 0}};

// The side probes 1 to 4: the dragged side (A), the one before (B) and the one
// after (C).
struct SideLines {
    int a;
    int b;
    int c;
};
constexpr SideLines kQuadSides[] = {{3, 2, 0}, {2, 1, 3}, {1, 0, 2}, {0, 3, 1}};

template <size_t N>
bool FindCorner(PolygonEditState& edit, const std::vector<PolySide>& sides, const CornerLines (&order)[N],
                double x, double y) {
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
    if (sides.size() != 3) return {};
    edit.EditVertexHit = !buttonHeld && FindCorner(edit, sides, kTriangleCorners, x, y);
    // While a button is held the corner last shown stays captured, wherever
    // the pointer goes.
    if (edit.VertexHandleShown && buttonHeld) edit.EditVertexHit = true;
    if (!edit.EditVertexHit) return {};
    edit.VertexHandleShown = true;
    if (buttonHeld) MoveCorner(edit, sides, x, y);
    // The handle marks the corner where it now stands.
    const PolySide& a = sides[static_cast<size_t>(edit.EditLineA)];
    return HandleOver(a.x2, a.y2);
}

EditFeedback EditQuadVertexOrSide(PolygonEditState& edit, std::vector<PolySide>& sides, double x, double y,
                                  bool buttonHeld) {
    if (sides.size() != 4) return {};
    edit.EditVertexHit = !edit.EditSideHit && !buttonHeld && FindCorner(edit, sides, kQuadCorners, x, y);
    bool side = false;
    if (!edit.EditVertexHit) {
        edit.EditSideHit = false;
        if (!buttonHeld) {
            for (int probe = 1; probe <= 4 && !edit.EditSideHit; ++probe) {
                edit.SideProbe = probe;
                SideGeometry(edit, sides);
                if (InSideZone(edit.SideHandleX, edit.SideHandleY, x, y)) {
                    edit.EditSideHit = true;
                    edit.SelectedSide = probe;
                    const SideLines& lines = kQuadSides[probe - 1];
                    edit.EditLineA = lines.a;
                    edit.EditLineB = lines.b;
                    edit.EditLineC = lines.c;
                }
            }
            side = edit.EditSideHit;
        } else if (edit.VertexHandleShown) {
            edit.EditVertexHit = true;
        } else if (edit.SideHandleShown) {
            edit.SideProbe = edit.SelectedSide;
            edit.EditSideHit = true;
            side = true;
        }
        if (!edit.EditVertexHit && !side) return {};
    }
    if (side) {
        SideGeometry(edit, sides);
        edit.SideHandleShown = true;
        edit.VertexHandleShown = false;
        if (!buttonHeld) return EditFeedback{true, edit.SideHandleX - 4, edit.SideHandleY - 4};
        // The side keeps its length and direction with its middle under the
        // pointer; its neighbours' far ends stay.
        PolySide& a = sides[static_cast<size_t>(edit.EditLineA)];
        a.x1 = x - edit.SideHalfDX;
        a.y1 = y - edit.SideHalfDY;
        a.x2 = x + edit.SideHalfDX;
        a.y2 = y + edit.SideHalfDY;
        sides[static_cast<size_t>(edit.EditLineB)].x2 = a.x1;
        sides[static_cast<size_t>(edit.EditLineB)].y2 = a.y1;
        sides[static_cast<size_t>(edit.EditLineC)].x1 = a.x2;
        sides[static_cast<size_t>(edit.EditLineC)].y1 = a.y2;
        return HandleOver(x, y);
    }
    edit.VertexHandleShown = true;
    edit.SideHandleShown = false;
    if (buttonHeld) MoveCorner(edit, sides, x, y);
    const PolySide& a = sides[static_cast<size_t>(edit.EditLineA)];
    return HandleOver(a.x2, a.y2);
}

}  // namespace dw
