/*
 * Shows the page of dots in a Qt widget that keeps its own copy of the last shown page and view,
 * and paints only exposed rectangles from that copy. RedrawPage patches the copy with the changed
 * block and repaints just those pixels, or takes the whole page when the view or size differs.
 * Scratch marks are kept as recorded pictures with the region they paint. Overlays are repainted
 * over the union of their old and new regions. Mouse and key events leave as signals carrying
 * button and shift codes.
 */
#include "page/ui/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ground/core/KeyCodes.h"
#include "ground/ui/PaintedArea.h"

namespace dw {

namespace {

int ShiftState(Qt::KeyboardModifiers m) { return ShiftStateFromQt(m.toInt()); }

int ButtonCode(Qt::MouseButtons b) {
    // Left, right and middle map to bits 1, 2 and 4, so left and right held together give 3.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture2");
    setAccessibleName("Drawing area");
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    // The page keeps its paper colours (colours_ as made) whatever the
    // desktop's palette: a dark palette must not turn it into a dark mesh.
}

void Canvas::SetCanvasSize(QSize pixels) { resize(pixels); }

QImage Canvas::PageImage() const {
    QImage image(size(), kPageImageFormat);
    RedrawPageImage(image, shown_, shownView_, colours_);
    return image;
}

void Canvas::PaintWholeCanvas(QPainter& painter) const {
    painter.drawImage(0, 0, PageImage());
    for (const ScratchMark& mark : scratch_) painter.drawPicture(0, 0, mark.picture);
    PaintOverlays(painter);
}

void Canvas::UpdateArea(const QRegion& area) { update(RepaintAreaForTests ? RepaintAreaForTests(area) : area); }

void Canvas::RedrawPage(const DotGrid& page, const PageView& view) {
    RedrawPage(page, view,
               CellBlock{0, 0, std::max(page.MaxX(), shown_.MaxX()), std::max(page.MaxY(), shown_.MaxY())});
}

void Canvas::RedrawPage(const DotGrid& page, const PageView& view, const CellBlock& changed) {
    ClearScratch();
    // A first redraw, a changed view, or a page of another width or height cannot be patched cell
    // by cell, so the whole page is copied and the whole widget repainted.
    if (!shownAny_ || view != shownView_ || page.Width() != shown_.Width() || page.Height() != shown_.Height()) {
        shown_.CopyFrom(page);
        shownView_ = view;
        shownAny_ = true;
        update();
    } else if (const std::optional<CellBlock> block = ChangedCells(shown_, page, changed)) {
        // Only the block's rows of each column: the rest of a long column is
        // as shown, and copying it would cost with the page's height.
        const int rows = block->bottom - block->top + 1;
        for (int x = block->left; x <= block->right; ++x) {
            const Cell* from = page.Cells().data() + page.Index(x, block->top);
            std::copy(from, from + rows, shown_.Cells().data() + shown_.Index(x, block->top));
        }
        // Only the changed block's pixels at the view's zoom are repainted; when ChangedCells
        // finds nothing, no page pixels are asked for.
        update(CellBlockPixels(*block, view.Zoom));
    }
    // Runs on either branch, so an overlay that moved along with the page is repainted both where
    // it was and where it is.
    OverlaysChanged();
}

void Canvas::OverlaysChanged() {
    QRegion now = OverlayRegion();
    // Repainting the union erases the old overlay pixels and paints the new ones; overlayRegion_
    // is replaced only afterwards, so the next call knows the current place.
    UpdateArea(now.united(overlayRegion_));
    overlayRegion_ = std::move(now);
}

void Canvas::DrawScratch(const std::function<void(QPainter&)>& paint) {
    ScratchMark mark;
    {
        // The painter lives in its own scope so that recording ends before the picture is replayed
        // to measure its area.
        QPainter painter(&mark.picture);
        paint(painter);
    }
    mark.area = PaintedArea([&](QPainter& p) { p.drawPicture(0, 0, mark.picture); }, *this);
    UpdateArea(mark.area);
    scratch_.push_back(std::move(mark));
}

void Canvas::ClearScratch() {
    // Each mark's area is repainted before the list is emptied, so the page under it shows again.
    for (const ScratchMark& mark : scratch_) UpdateArea(mark.area);
    scratch_.clear();
}

// The pixels to repaint come from the paint itself, so an overlay is never
// painted where its old pixels would not be repainted.
QRegion Canvas::OverlayRegion() const {
    return PaintedArea([this](QPainter& p) { PaintOverlays(p); }, *this);
}

// Every visible overlay, each over the ones before: the line overlays, the
// boxes and the circle's band.
void Canvas::PaintOverlays(QPainter& painter) const {
    const auto line = [&](const LineOverlay& l) {
        if (!l.visible) return;
        painter.setPen(QPen(l.colour, l.width));
        painter.drawLine(l.line);
    };
    const auto box = [&](const BoxOverlay& b) {
        if (!b.visible) return;
        painter.setPen(QPen(b.colour, 1));
        painter.setBrush(b.filled ? QBrush(b.colour) : Qt::NoBrush);
        // Shrinking by one pixel keeps the outline inside rect, since drawRect with a 1-pixel pen
        // reaches one pixel past the right and bottom edges.
        painter.drawRect(b.rect.adjusted(0, 0, -1, -1));
    };
    line(IndicatorLine);
    box(IndicatorBox);
    for (const LineOverlay& side : PolyLine) line(side);
    if (CircleBand.visible) {
        painter.setPen(QPen(CircleBand.colour, CircleBand.width));
        painter.setBrush(Qt::NoBrush);
        if (CircleBand.closed)
            painter.drawPolygon(CircleBand.points);
        else
            painter.drawPolyline(CircleBand.points);
    }
    box(SelectBox);
    box(Handle);
    line(TCurs);
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region()) {
        // The buffer only grows, to the largest exposed width and height seen so far, so later
        // rectangles reuse it.
        if (buffer_.width() < r.width() || buffer_.height() < r.height()) {
            buffer_ = QImage(std::max(buffer_.width(), r.width()), std::max(buffer_.height(), r.height()),
                             kPageImageFormat);
        }
        // The top-left part of the buffer, without a copy.
        QImage area(buffer_.bits(), r.width(), r.height(), buffer_.bytesPerLine(), kPageImageFormat);
        // Given the rectangle's top-left, PaintPageArea treats the buffer's origin as that canvas
        // point.
        PaintPageArea(area, r.topLeft(), shown_, shownView_, colours_);
        painter.drawImage(r.topLeft(), area);
    }
    for (const ScratchMark& mark : scratch_) {
        // Only marks whose area meets the exposed region are replayed; the widget painter clips to
        // that region anyway.
        if (event->region().intersects(mark.area)) painter.drawPicture(0, 0, mark.picture);
    }
    PaintOverlays(painter);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()), event->position().x(),
                   event->position().y());
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    // A press or release reports the single button that changed, while a move reports every button
    // held.
    emit MouseMove(ButtonCode(event->buttons()), ShiftState(event->modifiers()), event->position().x(),
                   event->position().y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(ButtonCode(event->button()), ShiftState(event->modifiers()), event->position().x(),
                 event->position().y());
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    const int shift = ShiftState(event->modifiers());
    emit KeyDown(KeyCodeFromQt(event->key()), shift);
    // After KeyDown, each character the key yields is emitted as its own KeyPress, in the order
    // KeyPressCodes returns them.
    for (char32_t c : KeyPressCodes(event->key(), shift, event->text().toStdU32String())) {
        emit KeyPress(static_cast<int>(c));
    }
}

// Returning false keeps Tab and Shift+Tab from moving focus, so they reach keyPressEvent as keys.
bool Canvas::focusNextPrevChild(bool next) { return TabIsAKey ? false : QWidget::focusNextPrevChild(next); }

void Canvas::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are dropped, so a held key sends one KeyUp when it is really let go.
    if (event->isAutoRepeat()) return;
    emit KeyUp(KeyCodeFromQt(event->key()), ShiftState(event->modifiers()));
}

}  // namespace dw
