// The canvas Picture2: shows the page of dots and, over it, the scratch marks
// and the overlays of the active tool (rubber bands, the selection box,
// handles, the text cursor). It keeps no picture of the page: it paints the
// part of the page in view when asked, from its own copy of the page as the
// last RedrawPage saw it, and a redraw repaints only the cells that changed.
// Pointer and key events go out as signals in the program's terms: buttons
// 1 left, 2 right, 4 middle; shift state 1 Shift, 2 Ctrl, 4 Alt; positions in
// canvas pixels.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPicture>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <vector>

#include "page/core/PageImage.h"

namespace dw {

struct LineOverlay {
    bool visible = false;
    QLineF line;
    QColor colour = Qt::black;
    int width = 1;
};

// An outline through a list of points, closed or open.
struct PolylineOverlay {
    bool visible = false;
    QPolygonF points;
    bool closed = true;
    QColor colour = Qt::black;
    int width = 1;
};

struct BoxOverlay {
    bool visible = false;
    QRect rect;
    QColor colour = Qt::blue;
    bool filled = false;
};

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // The page as RedrawPage last showed it, painted over the whole canvas
    // (without scratch marks and overlays). A whole-canvas image: for tests.
    QImage PageImage() const;
    // The canvas's copy of the page as RedrawPage last showed it. For tests.
    const DotGrid& ShownPage() const { return shown_; }
    // Paints the whole canvas as a whole repaint shows it: the page as
    // RedrawPage last showed it, every scratch mark and every overlay, over
    // the whole canvas whatever was repainted. The painter works in canvas
    // pixels. For tests.
    void PaintWholeCanvas(QPainter& painter) const;
    // Shows the page as it is now: takes the scratch marks away and repaints
    // the cells that differ from what the canvas shows, or the whole canvas
    // when the page's bounds or the view changed.
    void RedrawPage(const DotGrid& page, const PageView& view);
    // The same when every cell that changed since the last redraw lies in
    // `changed`: only that block is compared and repainted.
    void RedrawPage(const DotGrid& page, const PageView& view, const CellBlock& changed);
    // Makes the canvas this many pixels.
    void SetCanvasSize(QSize pixels);

    LineOverlay IndicatorLine;  // the line tool's rubber band
    BoxOverlay IndicatorBox;    // the box tool's rubber band
    BoxOverlay SelectBox;       // the selection's outline
    BoxOverlay Handle;          // the resize or corner handle, 9 x 9 pixels
    LineOverlay TCurs;          // the text cursor
    std::vector<LineOverlay> PolyLine;  // the sides of a polygon being drawn
    PolylineOverlay CircleBand;         // the circle tool's rubber band

    // The overlays above changed: repaints where they were and where they are.
    void OverlaysChanged();

    // While labels are typed on the canvas, Tab and Shift+Tab are keys that
    // it types, not moves of the keyboard focus.
    bool TabIsAKey = false;

    // Marks drawn straight onto the canvas (measurement labels, curve
    // previews, the eraser's disc, a conversion's cell grid). They lie over
    // the page image and under the overlays, in the order drawn, until the
    // next RedrawPage takes them all away. The painter works in canvas pixels.
    void DrawScratch(const std::function<void(QPainter&)>& paint);
    // Takes every scratch mark away (RedrawPage does this first).
    void ClearScratch();
    bool HasScratch() const { return !scratch_.empty(); }

    // For tests: every area that the scratch marks and the overlays ask to
    // have repainted passes through this first, so that a test can shrink or
    // drop those areas and see its paint check notice.
    std::function<QRegion(const QRegion&)> RepaintAreaForTests;

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int buttons, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    // Key codes as KeyCodes.h gives them; a key outside that table is 0.
    void KeyDown(int key, int shift);
    void KeyUp(int key, int shift);
    void KeyPress(int character);
    // The zoom command has changed the zoom from oldZoom and redrawn the
    // page: whatever is drawn over it is to follow at once.
    void ZoomChanged(int oldZoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab are keys of the canvas while TabIsAKey is set.
    bool focusNextPrevChild(bool next) override;

private:
    // Asks for a repaint of an area of scratch marks or overlays.
    void UpdateArea(const QRegion& area);
    void PaintOverlays(QPainter& painter) const;
    // The pixels the visible overlays cover.
    QRegion OverlayRegion() const;

    // The page and view as the last RedrawPage saw them.
    DotGrid shown_;
    PageView shownView_;
    bool shownAny_ = false;
    PageColours colours_;
    // Reused for painting one exposed rectangle at a time.
    QImage buffer_;
    struct ScratchMark {
        QPicture picture;
        // The pixels it paints.
        QRegion area;
    };
    std::vector<ScratchMark> scratch_;
    // Where the overlays were when last shown.
    QRegion overlayRegion_;
};

}  // namespace dw
