// State shared by the drawing tools: the tool points that the canvas, the
// polygon commit and the charts hand to the dot primitives and the flood fill,
// the current line style and the fill pattern of the fill palette.
#pragma once

#include <array>
#include <cstdint>

#include "page/core/DotGrid.h"

namespace dw {

// The two points of a shape. The canvas stores whole cells; the charts store
// computed values with fractions, which the primitives round to a cell.
struct ToolPoints {
    // Anchor: the start of a line, the first corner of a box, the centre of an
    // ellipse. A negative ToolStartX means there is no anchor.
    double ToolStartX = -1;
    double ToolStartY = -1;
    // The cell under the pointer (only the canvas's pointer-move handler works
    // it out): the end of a line, the far corner of a box, the seed of a fill.
    double MouseCellX = 0;
    double MouseCellY = 0;
};

// One flag per tool; at most one tool is on, except that the graph tool keeps
// an active selection (its flag is SelectionState::SelectToolOn). The polygon
// tool has one button and two modes: RectangleToolOn (boxes) and
// PolygonToolOn (n-gons of PolygonSides sides, 0 while waiting for the
// polygon palette's choice).
struct ToolFlags {
    bool FillToolOn = false;
    bool DrawToolOn = false;
    bool LineToolOn = false;
    bool RectangleToolOn = false;
    bool PolygonToolOn = false;
    int16_t PolygonSides = 0;
    bool CircleToolOn = false;
    bool TextToolOn = false;
    bool GraphToolOn = false;
    bool BezierToolOn = false;
    // 1 while a placed three- or four-sided polygon can still be edited.
    int16_t TriangleEditing = 0;
    int16_t QuadEditing = 0;
    bool ShapeEditing() const { return TriangleEditing == 1 || QuadEditing == 1; }
};

// The canvas's per-stroke state.
struct StrokeState {
    // The last cell a freehand stroke, the eraser or a selection move handled
    // in this stroke; -1 after every release.
    int PrevCellX = -1;
    int PrevCellY = -1;
    bool MouseIsDown = false;
    // The stroke has taken its undo snapshot.
    bool StrokeUndoTaken = false;
    // The circle tool's ratio of vertical to horizontal radius.
    float CircleAspect = 1;
};

// The dash period of every line, box, polygon side, ellipse and curve: 1 (solid)
// to 10.
struct LineStyleState {
    int16_t LineStyleIndex = 1;
};

// A 6 x 6 fill pattern indexed [column][row], each cell 0 or 4.
using PatternCells = std::array<std::array<Cell, 6>, 6>;

struct FillState {
    // The pattern the flood fill tiles. All 0 until a pattern is first chosen.
    PatternCells FillPattern{};
    // The pattern the palette shows. The palette's operations write both alike;
    // the edge filter writes only FillPattern.
    PatternCells FillPatternView{};
    // The built-in pattern (1 to 9) the arrow buttons loaded last.
    int16_t FillPatternNo = 1;
    // Set by "Solid" and the arrow buttons, cleared by "Clear".
    bool FillPatternChosen = false;
};

}  // namespace dw
