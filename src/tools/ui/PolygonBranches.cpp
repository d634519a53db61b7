// The polygon tool's n-gon steps inside the canvas's pointer handlers: the
// press, the rubber band of n sides and the release; the editing of a placed
// triangle or quadrilateral with its handle and its measurement labels; and
// the commit that writes the shape into the page.
#include <QPainter>

#include "page/ui/Canvas.h"
#include "tools/core/PolygonEdit.h"
#include "tools/core/PolygonLabels.h"
#include "tools/core/RegularPolygon.h"
#include "tools/ui/CanvasBranches.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

// The chain of sides as the canvas shows it: one line per side, no more. The
// caller tells the canvas that its overlays changed.
void PlaceSides(ToolContext& w) {
    const ToolsState& s = w.state;
    const double zoom = s.view.Zoom;
    std::vector<LineOverlay>& lines = w.canvas->PolyLine;
    lines.resize(s.polygon.Sides.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const PolySide& side = s.polygon.Sides[i];
        lines[i].visible = true;
        lines[i].line = QLineF(side.x1 * zoom, side.y1 * zoom, side.x2 * zoom, side.y2 * zoom);
        lines[i].colour = Qt::black;
        lines[i].width = 1;
    }
}

void ShowSides(ToolContext& w) {
    PlaceSides(w);
    w.canvas->OverlaysChanged();
}

// The editor's handle as the last move left it; the caller tells the canvas
// that its overlays changed.
void PlaceEditHandle(ToolContext& w) {
    const EditFeedback& feedback = w.state.polygon.edit.Handle;
    BoxOverlay& handle = w.canvas->Handle;
    handle.visible = feedback.handleShown;
    if (feedback.handleShown) {
        // The handle keeps its size at either zoom; the point it marks is zoomed.
        const int zoom = w.state.view.Zoom;
        handle.rect = QRect((feedback.handleLeft + 4) * zoom - 4, (feedback.handleTop + 4) * zoom - 4,
                            kEditHandleSize, kEditHandleSize);
        handle.colour = Qt::black;
        handle.filled = true;
    }
}

// The page anew (with the overlays), and over it the labels of the triangle
// or quadrilateral in bold 12 point, each with its top-left corner at its
// place.
void ShowMeasurements(ToolContext& w) {
    const std::vector<PolySide>& sides = w.state.polygon.Sides;
    const std::vector<MeasureLabel> labels =
        sides.size() == 3 ? TriangleMeasurements(sides) : QuadMeasurements(sides);
    w.window.RedrawPage();
    if (labels.empty()) return;
    const int zoom = w.state.view.Zoom;
    QFont font = w.canvas->font();
    font.setBold(true);
    font.setPointSize(12);
    w.canvas->DrawScratch([&](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        const int ascent = p.fontMetrics().ascent();
        for (const MeasureLabel& label : labels) {
            p.drawText(QPoint(label.x * zoom, label.y * zoom + ascent), QString::fromStdString(label.text));
        }
    });
}

}  // namespace

bool PolygonPressBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    // No count chosen (or none the tool can draw): nothing to start.
    if (s.tools.PolygonSides < 1) return false;
    StartPolygon(s.polygon, s.tools.PolygonSides, e.x, e.y);
    ShowSides(w);
    return true;
}

bool PolygonMoveBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    // Only a drag that this tool's press started builds a shape.
    if (!s.polygon.PolygonDrawing) return false;
    if (DragPolygon(s.polygon, s.tools.PolygonSides, e.x, e.y)) ShowSides(w);
    return true;
}

bool PolygonReleaseBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    ToolFlags& t = s.tools;
    const bool drawing = s.polygon.PolygonDrawing;
    const bool editing = t.ShapeEditing();
    s.polygon.PolygonDrawing = false;
    // A release after another tool's press, or a click with no shape, has
    // nothing of this tool to commit.
    if (!drawing && !editing) return false;
    if (!editing && !PolygonHasSize(s.polygon)) {
        // A press and release without a drag draws nothing.
        CommitPolygon(w);
        return false;
    }
    const size_t n = s.polygon.Sides.size();
    if (e.button != 2 && n == 3 && t.TriangleEditing == 0) {
        t.TriangleEditing = 1;
        ShowMeasurements(w);
        return true;
    }
    if (e.button != 2 && n == 4 && t.QuadEditing == 0) {
        t.QuadEditing = 1;
        ShowMeasurements(w);
        return true;
    }
    // With the handle showing the user has just dragged (or is on) a corner
    // or side: the shape stays editable and keeps its labels.
    if (w.canvas->Handle.visible) return true;
    CommitPolygon(w);
    return false;
}

bool PolygonEditMoveBranch(ToolContext& w, const CanvasEvent& e) {
    ToolsState& s = w.state;
    const bool held = e.button != 0;
    auto edit = s.polygon.Sides.size() == 3 ? EditTriangleVertex : EditQuadVertexOrSide;
    if (edit(s.polygon.edit, s.polygon.Sides, e.x, e.y, held).handleShown) w.canvas->setCursor(Qt::SizeAllCursor);
    PlaceEditHandle(w);
    // Without a button held the sides stay where they are, and so do their
    // labels, unless a redraw has taken them away since: only the handle moves.
    if (!held && w.canvas->HasScratch()) {
        w.canvas->OverlaysChanged();
        return true;
    }
    PlaceSides(w);
    ShowMeasurements(w);
    return true;
}

void PolygonViewZoomed(ToolContext& w) {
    PlaceSides(w);
    if (!w.state.tools.ShapeEditing()) {
        w.canvas->OverlaysChanged();
        return;
    }
    PlaceEditHandle(w);
    // Redraws the page, which shows the sides and the handle where they are now.
    ShowMeasurements(w);
}

void CommitPolygon(ToolContext& w) {
    ToolsState& s = w.state;
    const bool edited = s.tools.ShapeEditing();
    dw::CommitPolygon(s.page.PageDots, s.polygon, s.lineStyle.LineStyleIndex);
    // The next shape starts with no corner or side captured.
    s.tools.TriangleEditing = 0;
    s.tools.QuadEditing = 0;
    if (edited) w.canvas->Handle.visible = false;
    ShowSides(w);
}

}  // namespace dw
