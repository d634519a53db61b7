// The canvas's pointer handlers, the only road from the mouse to the page.
// Each snaps the pointer position to its cell first. Only the move handler
// works out the pointer cell (MouseCellX, MouseCellY); the press and the
// release use the cell of the last move. The move handler also scrolls the
// canvas near the edges of its visible part and shows the cell in the status
// bar. The first press of a stroke takes its one undo snapshot. The right
// button erases with every tool but the selection and the fill. The tool
// branches are tried in a fixed order: freehand, line, box, circle and the
// text cursor here, fill on press, the rest through CanvasBranches.h.
#pragma once

#include <QObject>

#include "tools/ui/CanvasBranches.h"

namespace dw {

struct ToolContext;

// The shape tools' drag state, in canvas terms. The rubber bands are placed
// on the canvas from it at the zoom in force.
struct ShapeDrag {
    // The line's band from its press to the pointer, snapped pixels.
    double LineStartX = 0;
    double LineStartY = 0;
    double LineEndX = 0;
    double LineEndY = 0;
    // The box's press position in canvas pixels (snapped position x zoom).
    float BoxStartX = 0;
    float BoxStartY = 0;
    // The box band's far corner, the pointer (snapped pixels).
    double BoxEndX = 0;
    double BoxEndY = 0;
    // Set by the box's own left press: only then does a release write a box
    // (the anchor may still be a line's or a freehand stroke's).
    bool BoxAnchorSet = false;
    // The circle's centre in snapped pixels; 0 while no circle is drawn.
    double CircleCentreX = 0;
    double CircleCentreY = 0;
    // The circle's rubber band radius in snapped pixels.
    double CircleRadius = 0;
};

class CanvasMouse : public QObject {
    Q_OBJECT
  public:
    // Connects the canvas's pointer events.
    explicit CanvasMouse(ToolContext& tools);

    // Button: the button that changed (press, release) or the buttons held
    // (move): 1 left, 2 right, 4 middle. Shift: 1 Shift, 2 Ctrl, 4 Alt.
    // Position in canvas pixels at the current zoom.
    void Picture2_MouseDown(int button, int shift, double x, double y);
    void Picture2_MouseMove(int button, int shift, double x, double y);
    void Picture2_MouseUp(int button, int shift, double x, double y);

    const ShapeDrag& Drag() const { return drag_; }

    // The zoom went from oldZoom to the zoom in force, and the page has been
    // redrawn: everything over it (the rubber bands, the selection's outline
    // and handle, the polygon's sides, handle and labels, the curve's points
    // and preview) is shown at its place for the new zoom.
    void ViewZoomed(int oldZoom);

    // The number of segments of the circle's rubber band.
    static constexpr int kBandSegments = 72;

  private:
    void EdgeScroll(double x, double y);
    void ShowReadout();
    // The right-button eraser; true when it erased a cell.
    bool Eraser(int button);
    // The freehand tool on the pointer cell; true when it set or erased it.
    bool Freehand(int button, bool join);
    void LineShiftMove(const CanvasEvent& e);
    void PlaceLineBand();
    void BoxMove(CanvasEvent e);
    void PlaceBoxBand();
    void CircleBandMove(const CanvasEvent& e);
    void ShowCircleBand(bool show);
    void TextCursorPress();

    bool MouseCellOnPage() const;
    int Zoom() const;

    ToolContext& w_;
    ShapeDrag drag_;
};

}  // namespace dw
