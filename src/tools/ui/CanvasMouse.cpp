/*
 * Turns the canvas's pointer press, move and release into changes to the dot page and into the
 * rubber bands drawn over it. The move handler snaps the position, scrolls near the edges, shows
 * the readout and updates the pointer cell. It then tries the tool branches in a fixed order, and
 * the first branch that takes the event ends it. The press takes the stroke's undo snapshot and
 * records the anchor (ToolStartX/Y and drag_) that later moves draw bands from. The release writes
 * the line, box or ellipse from that anchor to the last move's cell, clears the anchor and the
 * previous cell, and redraws the page. ViewZoomed rescales and re-places the bands from drag_.
 */
#include "tools/ui/CanvasMouse.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ground/core/Numbers.h"
#include "page/ui/Canvas.h"
#include "text/ui/LabelCommands.h"
#include "tools/core/DotPrimitives.h"
#include "tools/core/FloodFill.h"
#include "tools/core/Selection.h"
#include "tools/core/ToolGeometry.h"
#include "tools/ui/SelectionCommands.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

// The circle's rubber band: the colour a yellow pen drawn by exclusive or
// leaves on the white page.
const QColor kCircleBandColour(0, 0, 255);

// A cell coordinate as the status bar shows it: " 40", "-3".
std::string ReadoutNumber(double v) {
    // Values equal to Int(v) print through SignedText. The 1e15 bound keeps the cast within long
    // long. Other values print with up to 15 significant digits, and a leading space stands where
    // a minus sign would be, so 2.5 shows as " 2.5".
    if (v == Int(v) && std::fabs(v) < 1e15) return SignedText(static_cast<long long>(v));
    return (v < 0 ? "" : " ") + QString::number(v, 'g', 15).toStdString();
}

}  // namespace

CanvasMouse::CanvasMouse(ToolContext& tools) : w_(tools) {
    Canvas* canvas = w_.canvas;
    // The canvas's own pointer signals are the only input these handlers receive.
    connect(canvas, &Canvas::MouseDown, this, &CanvasMouse::Picture2_MouseDown);
    connect(canvas, &Canvas::MouseMove, this, &CanvasMouse::Picture2_MouseMove);
    connect(canvas, &Canvas::MouseUp, this, &CanvasMouse::Picture2_MouseUp);
    // ViewZoomed needs the previous zoom, because the box start is stored in zoomed pixels.
    connect(w_.canvas, &Canvas::ZoomChanged, this, &CanvasMouse::ViewZoomed);
}

int CanvasMouse::Zoom() const { return w_.state.view.Zoom; }

bool CanvasMouse::MouseCellOnPage() const {
    const ToolPoints& p = w_.state.points;
    const DotGrid& page = w_.state.page.PageDots;
    // Bounds are inclusive: a cell at MaxX or MaxY is still on the page.
    return p.MouseCellX >= 0 && p.MouseCellY >= 0 && p.MouseCellX <= page.MaxX() &&
           p.MouseCellY <= page.MaxY();
}

// The bar values are in twips and the pointer is in pixels, so v / ty is the pointer offset of the
// visible part. For example, with ty = 15 and v = 150 the top edge is at 10 px; a pointer at y =
// 25 is 15 px inside, under 20, so the bar steps back to 140.
void CanvasMouse::EdgeScroll(double x, double y) {
    const double tx = w_.desktop.twipsPerPixelX, ty = w_.desktop.twipsPerPixelY;
    QScrollBar* vBar = &w_.window.ScrollDown();
    QScrollBar* hBar = &w_.window.ScrollAcross();
    // A hidden bar leaves the canvas at the frame's edge.
    const bool vShown = !vBar->isHidden(), hShown = !hBar->isHidden();
    if (vShown) {
        const int v = vBar->value();
        // Values below 10 go to 0, so the bar never goes negative.
        if (v > 0 && y - v / ty < 20) vBar->setValue(v < 10 ? 0 : v - 10);
    }
    if (hShown) {
        const int h = hBar->value();
        if (h > 0 && x - h / tx < 10) hBar->setValue(h < 10 ? 0 : h - 10);
    }
    if (vShown) {
        const int v = vBar->value();
        const int max = vBar->maximum();
        // The visible height is the bar's height in twips less a 350-twip margin. A bar 300 px
        // high at ty = 15 gives (4500 - 350) / 15, about 277 px, and a pointer farther down
        // scrolls on by 10 unless fewer than 10 remain before the maximum.
        if ((w_.window.TwipsY(vBar->height()) - 350) / ty < y - v / ty && v < max && v < max - 10)
            vBar->setValue(v + 10);
    }
    if (hShown) {
        const int h = hBar->value();
        const int max = hBar->maximum();
        if ((w_.window.TwipsX(hBar->width()) - 450) / tx < x - h / tx && h < max && h < max - 10)
            hBar->setValue(h + 10);
    }
}

void CanvasMouse::ShowReadout() {
    const ToolPoints& p = w_.state.points;
    w_.window.ShowStatus(0, 
        QString::fromStdString("  X:" + ReadoutNumber(p.MouseCellX) + "  Y:" + ReadoutNumber(p.MouseCellY)));
}

bool CanvasMouse::Eraser(int button) {
    ToolsState& s = w_.state;
    // The eraser is right-button only and stands down while the selection tool is on.
    if (button != 2 || s.selection.SelectToolOn || !MouseCellOnPage()) return false;
    const int cx = static_cast<int>(s.points.MouseCellX), cy = static_cast<int>(s.points.MouseCellY);
    // A held button over one cell erases it once; PrevCell is shared with Freehand and is reset to
    // -1 at each release.
    if (cx == s.stroke.PrevCellX && cy == s.stroke.PrevCellY) return false;
    Cell& cell = s.page.PageDots.At(cx, cy);
    // Cells at 0 or below are left as they are, and the move reports nothing erased.
    if (cell <= 0) return false;
    cell = 0;
    s.stroke.PrevCellX = cx;
    s.stroke.PrevCellY = cy;
    // Only the erased cell is redrawn.
    w_.window.RedrawPage(CellBlock{cx, cy, cx, cy});
    return true;
}

bool CanvasMouse::Freehand(int button, bool join) {
    ToolsState& s = w_.state;
    if (!MouseCellOnPage()) return false;
    const int cx = static_cast<int>(s.points.MouseCellX), cy = static_cast<int>(s.points.MouseCellY);
    const bool newCell = cx != s.stroke.PrevCellX || cy != s.stroke.PrevCellY;
    Cell& cell = s.page.PageDots.At(cx, cy);
    // The move changes this cell and, when it joins, the line's cells, which
    // lie between the previous cell and this one.
    CellBlock changed{cx, cy, cx, cy};
    // FreehandDecide chooses from the cell's current value, the button and whether the pointer has
    // reached a new cell.
    switch (FreehandDecide(cell, button, newCell)) {
        case FreehandAction::None:
            return false;
        case FreehandAction::Erase:
            cell = 0;
            break;
        case FreehandAction::Set:
            cell = 1;
            if (join) {
                // Fast moves skip cells: the previous cell is joined to this
                // one by a line (nothing when the stroke has no previous cell).
                s.points.ToolStartX = s.stroke.PrevCellX;
                s.points.ToolStartY = s.stroke.PrevCellY;
                DrawDotLine(s.page.PageDots, s.points, s.lineStyle.LineStyleIndex);
                if (s.stroke.PrevCellX >= 0) {
                    // The redraw widens to the box spanning both cells: previous (3, 4) and
                    // current (7, 2) give (3, 2) to (7, 4).
                    changed = CellBlock{std::min(cx, s.stroke.PrevCellX), std::min(cy, s.stroke.PrevCellY),
                                        std::max(cx, s.stroke.PrevCellX), std::max(cy, s.stroke.PrevCellY)};
                }
            }
            break;
    }
    // The next move joins from this cell and skips it if the pointer stays on it.
    s.stroke.PrevCellX = cx;
    s.stroke.PrevCellY = cy;
    w_.window.RedrawPage(changed);
    return true;
}

void CanvasMouse::LineShiftMove(const CanvasEvent& e) {
    ToolsState& s = w_.state;
    const CellPos pointer{static_cast<int>(s.points.MouseCellX), static_cast<int>(s.points.MouseCellY)};
    // ConstrainLine gives both a snapped pixel end for the band and a cell.
    const ConstrainedEnd end = ConstrainLine(drag_.LineStartX, drag_.LineStartY, e.x, e.y, pointer);
    drag_.LineEndX = end.snappedX;
    drag_.LineEndY = end.snappedY;
    // The pointer cell is replaced with the constrained one, so that the release draws the line
    // the band shows.
    s.points.MouseCellX = end.cellX;
    s.points.MouseCellY = end.cellY;
    PlaceLineBand();
}

void CanvasMouse::PlaceLineBand() {
    const int zoom = Zoom();
    // The stored ends are multiplied by the zoom in force, so a zoom change can re-place the band
    // from drag_ alone.
    w_.canvas->IndicatorLine.line =
        QLineF(drag_.LineStartX * zoom, drag_.LineStartY * zoom, drag_.LineEndX * zoom, drag_.LineEndY * zoom);
    w_.canvas->OverlaysChanged();
}

void CanvasMouse::BoxMove(CanvasEvent e) {
    ToolsState& s = w_.state;
    if (e.shift == 1) {
        const int zoom = Zoom();
        const CellPos pointer{static_cast<int>(s.points.MouseCellX), static_cast<int>(s.points.MouseCellY)};
        const ConstrainedEnd end =
            ConstrainBox(drag_.BoxStartX / zoom, drag_.BoxStartY / zoom, e.x, e.y, pointer, s.page.PageDots);
        e.x = end.snappedX;
        e.y = end.snappedY;
        // As with the line, the release draws the constrained box because the pointer cell is
        // replaced here.
        s.points.MouseCellX = end.cellX;
        s.points.MouseCellY = end.cellY;
    }
    drag_.BoxEndX = e.x;
    drag_.BoxEndY = e.y;
    PlaceBoxBand();
}

void CanvasMouse::PlaceBoxBand() {
    const int zoom = Zoom();
    const double x = drag_.BoxEndX * zoom, y = drag_.BoxEndY * zoom;
    // The smaller coordinate becomes the corner and the width is the absolute difference, so any
    // drag direction works. A start of (100, 80) and an end of (60, 120) give a rect of (60, 80,
    // 40, 40).
    const double left = x > drag_.BoxStartX ? drag_.BoxStartX : x;
    const double top = y > drag_.BoxStartY ? drag_.BoxStartY : y;
    BoxOverlay& band = w_.canvas->IndicatorBox;
    band.rect = QRect(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                      static_cast<int>(std::lround(std::fabs(x - drag_.BoxStartX))),
                      static_cast<int>(std::lround(std::fabs(y - drag_.BoxStartY))));
    w_.canvas->OverlaysChanged();
}

void CanvasMouse::ShowCircleBand(bool show) {
    Canvas& canvas = *w_.canvas;
    PolylineOverlay& band = canvas.CircleBand;
    // The band is cleared first, so a call with false just hides it.
    band.points.clear();
    band.visible = false;
    if (show) {
        const int zoom = Zoom();
        const EllipseAxes axes = EllipseRadii(drag_.CircleRadius * zoom, w_.state.stroke.CircleAspect);
        const QPointF centre(drag_.CircleCentreX * zoom, drag_.CircleCentreY * zoom);
        // A band appears only when both radii are finite and at least one is half a pixel or more.
        if (std::isfinite(axes.rx) && std::isfinite(axes.ry) &&
            (std::fabs(axes.rx) >= 0.5 || std::fabs(axes.ry) >= 0.5)) {
            for (int k = 0; k < kBandSegments; ++k) {
                // There are 72 points, one every 5 degrees, joined as a closed polygon.
                const double t = 2 * M_PI * k / kBandSegments;
                band.points << centre + QPointF(axes.rx * std::cos(t), axes.ry * std::sin(t));
            }
            band.visible = true;
            band.closed = true;
            band.colour = kCircleBandColour;
            band.width = 2;
        }
    }
    canvas.OverlaysChanged();
}

void CanvasMouse::CircleBandMove(const CanvasEvent& e) {
    // The band is an overlay: showing the new one takes the old one away.
    drag_.CircleRadius = CircleBandRadius(drag_.CircleCentreX, e.x);
    // The aspect is kept in the stroke state, so the release draws the ellipse with the shape the
    // band last showed.
    w_.state.stroke.CircleAspect = CircleAspectFrom(e.x, e.y, e.shift);
    ShowCircleBand(true);
}

void CanvasMouse::TextCursorPress() {
    ToolsState& s = w_.state;
    const int cx = static_cast<int>(s.points.MouseCellX), cy = static_cast<int>(s.points.MouseCellY);
    s.text.TextCursorX = cx;
    // The margin starts at the pressed column, like the cursor.
    s.text.TextMarginX = cx;
    s.text.TextCursorY = cy;
    w_.canvas->TCurs.visible = true;
    PlaceTextMarker(*w_.canvas, s.text, s.view.Zoom);
}

void CanvasMouse::ViewZoomed(int oldZoom) {
    ToolsState& s = w_.state;
    const int zoom = Zoom();
    // The box's press position is kept in canvas pixels at the zoom in force.
    const float scale = static_cast<float>(zoom) / static_cast<float>(oldZoom);
    drag_.BoxStartX *= scale;
    drag_.BoxStartY *= scale;
    Canvas& canvas = *w_.canvas;
    if (canvas.IndicatorLine.visible) PlaceLineBand();
    if (canvas.IndicatorBox.visible) PlaceBoxBand();
    if (canvas.CircleBand.visible) ShowCircleBand(true);
    SelectBoxZoomed(s.selection, oldZoom, zoom);
    w_.window.ShowSelection();
    if (w_.selection) w_.selection->ShowHandle();
    PolygonViewZoomed(w_);
    BezierViewZoomed(w_);
}

void CanvasMouse::Picture2_MouseMove(int button, int shift, double x, double y) {
    ToolsState& s = w_.state;
    const ToolFlags& t = s.tools;
    const int zoom = Zoom();
    // The cross cursor is set on every move over the canvas.
    w_.canvas->setCursor(Qt::CrossCursor);
    EdgeScroll(x, y);
    CanvasEvent e{button, shift, SnapPointer(x, zoom), SnapPointer(y, zoom)};
    // The cell of the previous move: this move's cell is worked out below.
    ShowReadout();
    BezierMoveBranch(w_, e);
    SelectionHoverBranch(w_, e);
    // When PointerCell gives nothing, the pointer cell keeps its last value.
    if (const auto cell = PointerCell(e.x, e.y, s.page.PageDots)) {
        s.points.MouseCellX = cell->x;
        s.points.MouseCellY = cell->y;
    }
    // Resize mode takes every move, whatever the button or tool.
    if (s.selection.ResizeSelectionMode) {
        ResizeSelectionMoveBranch(w_, e);
        return;
    }
    // The fill acts only on press; the text tool ignores left drags.
    if (t.FillToolOn) return;
    if (button == 1 && t.TextToolOn) return;

    if (button == 1 && MoveSelectionMoveBranch(w_, e)) return;
    if (button == 1 && s.selection.SelectToolOn && SelectionBandMoveBranch(w_, e)) return;
    if (t.ShapeEditing() && PolygonEditMoveBranch(w_, e)) return;
    if (button == 1 && t.PolygonToolOn && t.PolygonSides > 0 && !t.ShapeEditing() && PolygonMoveBranch(w_, e))
        return;
    if (button == 1 && shift == 1 && t.LineToolOn) {
        LineShiftMove(e);
        return;
    }
    if (button == 1 && t.LineToolOn) {
        drag_.LineEndX = e.x;
        drag_.LineEndY = e.y;
        PlaceLineBand();
        return;
    }
    if (button == 1 && t.RectangleToolOn) {
        BoxMove(e);
        return;
    }
    // A centre of 0 means no circle press is in progress. A right press clears ToolStartX, so no
    // band follows it.
    if (t.CircleToolOn && s.points.ToolStartX >= 0 && drag_.CircleCentreX > 0) {
        CircleBandMove(e);
        return;
    }
    // When freehand changes nothing, the right button can still erase.
    if (t.DrawToolOn && Freehand(button, true)) return;
    Eraser(button);
}

void CanvasMouse::Picture2_MouseDown(int button, int shift, double x, double y) {
    ToolsState& s = w_.state;
    const ToolFlags& t = s.tools;
    const int zoom = Zoom();
    // MouseIsDown stays true until the release clears it.
    s.stroke.MouseIsDown = true;
    const CanvasEvent e{button, shift, SnapPointer(x, zoom), SnapPointer(y, zoom)};
    // One undo step per stroke, whatever the tool, before anything changes.
    if (!s.stroke.StrokeUndoTaken) {
        // The snapshot is taken before any branch, so even a press that changes nothing opens an
        // undo step.
        w_.window.SaveUndoAndRecovery();
        s.stroke.StrokeUndoTaken = true;
    }
    // Every branch below acts on the pointer cell: it must be on the page.
    if (!MouseCellOnPage()) return;
    // The result is ignored, and the press goes on to the other branches.
    BezierPressBranch(w_, e);
    if (t.FillToolOn) {
        // The page is redrawn only when the fill actually filled something.
        if (FloodFillDots(s.page.PageDots, s.points, s.fill.FillPattern) == FillStatus::Filled)
            w_.window.RedrawPage();
        return;
    }
    // A new press turns the selection outline back from red and re-shows it.
    s.selection.SelectBoxRed = false;
    w_.window.ShowSelection();
    if (SelectionPressBranch(w_, e)) return;

    if (button == 1 && t.LineToolOn) {
        // The band starts with both ends at the press, and moves drag its end.
        drag_.LineStartX = drag_.LineEndX = e.x;
        drag_.LineStartY = drag_.LineEndY = e.y;
        // The anchor is the cell of the last move, not a cell worked out from this press.
        s.points.ToolStartX = s.points.MouseCellX;
        s.points.ToolStartY = s.points.MouseCellY;
        w_.canvas->IndicatorLine.visible = true;
        PlaceLineBand();
        return;
    }
    if (button == 1 && t.PolygonToolOn && !t.ShapeEditing() && PolygonPressBranch(w_, e)) return;
    if (button == 1 && t.RectangleToolOn) {
        // The start is stored in zoomed pixels; ViewZoomed rescales it.
        drag_.BoxStartY = static_cast<float>(e.y * zoom);
        drag_.BoxStartX = static_cast<float>(e.x * zoom);
        drag_.BoxAnchorSet = true;
        drag_.BoxEndX = e.x;
        drag_.BoxEndY = e.y;
        s.points.ToolStartX = s.points.MouseCellX;
        s.points.ToolStartY = s.points.MouseCellY;
        w_.canvas->IndicatorBox.visible = true;
        PlaceBoxBand();
        return;
    }
    if (button == 1 && t.CircleToolOn) {
        drag_.CircleCentreY = e.y;
        drag_.CircleCentreX = e.x;
        // With the radius at 0, no band shows until the first move.
        drag_.CircleRadius = 0;
        s.points.ToolStartX = s.points.MouseCellX;
        s.points.ToolStartY = s.points.MouseCellY;
        return;
    }
    if (button == 1 && t.TextToolOn) {
        TextCursorPress();
        return;
    }
    if (t.DrawToolOn && Freehand(button, false)) return;
    // A right click never writes a box or a circle.
    if (button == 2 && (t.RectangleToolOn || t.CircleToolOn)) {
        // The right click clears the box flag and the anchor, so that the release writes nothing.
        drag_.BoxAnchorSet = false;
        s.points.ToolStartX = -1;
        s.points.ToolStartY = -1;
    }
    Eraser(button);
}

void CanvasMouse::Picture2_MouseUp(int button, int shift, double x, double y) {
    ToolsState& s = w_.state;
    const ToolFlags& t = s.tools;
    const int zoom = Zoom();
    // Clearing StrokeUndoTaken lets the next press take a new snapshot.
    s.stroke.MouseIsDown = false;
    s.stroke.StrokeUndoTaken = false;
    // The stroke ends here, whichever branch takes the release.
    w_.window.KeepRecoverySoon();
    const CanvasEvent e{button, shift, SnapPointer(x, zoom), SnapPointer(y, zoom)};
    // The next stroke starts unjoined, and the eraser can hit the same cell again.
    s.stroke.PrevCellX = -1;
    s.stroke.PrevCellY = -1;
    // These redraw what they changed themselves.
    if (BezierReleaseBranch(w_, e)) return;
    if (SelectionReleaseBranch(w_, e)) return;

    // A shape that leaves the page stops there; the cells before stay drawn.
    DotGrid& page = s.page.PageDots;
    const int style = s.lineStyle.LineStyleIndex;
    if (t.LineToolOn) {
        // A left release keeps the anchor: it is the line's start.
        if (button == 1) {
            // The line runs from the anchor to the last move's cell, which is constrained when
            // Shift was held.
            DrawDotLine(page, s.points, style);
        } else {
            s.points.ToolStartX = -1;
            s.points.ToolStartY = -1;
        }
        w_.canvas->IndicatorLine.visible = false;
    }
    // A triangle or quadrilateral left editable ends the release here.
    if (t.PolygonToolOn && PolygonReleaseBranch(w_, e)) return;
    if (t.RectangleToolOn) {
        w_.canvas->IndicatorBox.visible = false;
        // The box is written only after the box tool's own left press.
        if (drag_.BoxAnchorSet) DrawDotBox(page, s.points, style);
        drag_.BoxAnchorSet = false;
        s.points.ToolStartX = -1;
        s.points.ToolStartY = -1;
    }
    if (t.CircleToolOn) {
        // Only a centre pressed with the left button makes an ellipse.
        if (button == 1 && s.points.ToolStartX >= 0)
            DrawDotEllipse(page, s.points, s.stroke.CircleAspect, style);
        // Resetting the centre to 0 is what the move handler reads as no circle in progress.
        drag_.CircleCentreX = 0;
        drag_.CircleCentreY = 0;
        drag_.CircleRadius = 0;
        s.points.ToolStartX = -1;
        s.points.ToolStartY = -1;
        ShowCircleBand(false);
    }
    // Also shows the cells a freehand stroke joined, and takes away every band.
    w_.window.RedrawPage();
}

}  // namespace dw
