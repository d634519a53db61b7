/*
 * The drawing area keeps its own copy of the shown page and view, and repaints only the columns
 * that changed when the size and view stay the same. Short-lived scratch marks are recorded as
 * pictures and replayed, and the overlay lines, boxes and band are painted last over page and
 * marks. One walk over the overlays gives both their paint and the region they cover, and that
 * region is kept to repaint the old pixels the next time. Mouse and key events leave as signals
 * carrying button bits, shift state and key codes.
 */
#include "app/ui/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/core/KeyCodes.h"

namespace dw {

namespace {

int ShiftState(Qt::KeyboardModifiers m) { return ShiftStateFromQt(m.toInt()); }

// Bits 1, 2 and 4 for left, right and middle: for example, left and middle held during a move give
// 5.
int ButtonCode(Qt::MouseButtons b) {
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
    // The raster line colour is taken from the palette once, at construction.
    colours_.rasterLine = palette().color(QPalette::Button).rgb();
}

void Canvas::SetCanvasSize(QSize pixels) { resize(pixels); }

// Renders the shown copy with its view and colours only, so scratch marks and overlays are not in
// the image.
QImage Canvas::PageImage() const {
    QImage image(size(), kPageImageFormat);
    RedrawPageImage(image, shown_, shownView_, colours_);
    return image;
}

// A first page, a new view or a new page size repaints everything. Otherwise only the block of
// changed columns is copied and repainted, and nothing is repainted when ChangedCells finds no
// change. Scratch marks are always cleared and the overlays always refreshed.
void Canvas::RedrawPage(const DotGrid& page, const PageView& view) {
    ClearScratch();
    if (!shownAny_ || view != shownView_ || page.Width() != shown_.Width() || page.Height() != shown_.Height()) {
        shown_.CopyFrom(page);
        shownView_ = view;
        shownAny_ = true;
        update();
    } else if (const std::optional<CellBlock> block = ChangedCells(shown_, page)) {
        // Whole columns are copied: they are contiguous in the grid.
        const size_t column = static_cast<size_t>(page.Height());
        // For example, with height 40 and a block of columns 3 to 5, cells 120 to 239 are copied.
        std::copy(page.Cells().begin() + block->left * column, page.Cells().begin() + (block->right + 1) * column,
                  shown_.Cells().begin() + block->left * column);
        update(CellBlockPixels(*block, view.Zoom));
    }
    OverlaysChanged();
}

void Canvas::OverlaysChanged() {
    // The union covers both the overlays' old pixels and their new ones, so a moved or hidden
    // overlay leaves no trace. The new region is kept for the next call.
    QRegion now = OverlayRegion();
    update(now.united(overlayRegion_));
    overlayRegion_ = std::move(now);
}

// The paint is recorded once into a picture and replayed in each paint event whose region meets
// its grown bounds.
void Canvas::DrawScratch(const std::function<void(QPainter&)>& paint) {
    ScratchMark mark;
    {
        QPainter painter(&mark.picture);
        paint(painter);
    }
    // A pen's width reaches past the recorded outline.
    mark.bounds = mark.picture.boundingRect().adjusted(-2, -2, 2, 2);
    update(mark.bounds);
    scratch_.push_back(std::move(mark));
}

void Canvas::ClearScratch() {
    // Each mark's old area is repainted so it disappears with it.
    for (const ScratchMark& mark : scratch_) update(mark.bounds);
    scratch_.clear();
}

namespace {

// A line as the rectangles of short pieces of it, each grown by the pen.
void AddLine(QRegion& region, const QLineF& line, int width) {
    constexpr double kPiece = 16;
    // Pieces keep a diagonal line's region to strips along it instead of its whole bounding box.
    // For example, a 40-pixel line makes ceil(40/16) = 3 pieces, each grown by width + 1.
    const int pieces = std::max(1, static_cast<int>(std::ceil(line.length() / kPiece)));
    const int grow = width + 1;
    for (int k = 0; k < pieces; ++k) {
        const QPointF a = line.pointAt(static_cast<double>(k) / pieces);
        const QPointF b = line.pointAt(static_cast<double>(k + 1) / pieces);
        region += QRectF(a, b).normalized().toAlignedRect().adjusted(-grow, -grow, grow, grow);
    }
}

// Every visible overlay in the order they are painted, each over the ones
// before: the line overlays, the boxes and the circle's band. The pixels to
// repaint and the paint come from this one walk, so an overlay is never
// painted where its old pixels would not be repainted.
template <typename OnLine, typename OnBox, typename OnBand>
void ForEachOverlay(const Canvas& canvas, OnLine onLine, OnBox onBox, OnBand onBand) {
    const auto line = [&](const LineOverlay& l) {
        if (l.visible) onLine(l);
    };
    const auto box = [&](const BoxOverlay& b) {
        if (b.visible) onBox(b);
    };
    line(canvas.IndicatorLine);
    box(canvas.IndicatorBox);
    for (const LineOverlay& side : canvas.PolyLine) line(side);
    // The band is a polyline, not a line or a box, so its visibility is checked here and it gets
    // its own handler.
    if (canvas.CircleBand.visible) onBand(canvas.CircleBand);
    box(canvas.SelectBox);
    box(canvas.Handle);
    line(canvas.TCurs);
}

}  // namespace

QRegion Canvas::OverlayRegion() const {
    QRegion region;
    ForEachOverlay(
        *this, [&](const LineOverlay& l) { AddLine(region, l.line, l.width); },
        [&](const BoxOverlay& b) {
            const QRect r = b.rect.normalized();
            // A filled box paints its whole area, so it is added whole, grown by one pixel.
            if (b.filled) {
                region += r.adjusted(-1, -1, 1, 1);
                return;
            }
            // Only the outline is painted: its four sides.
            region += QRect(r.left() - 1, r.top() - 1, r.width() + 2, 3);
            region += QRect(r.left() - 1, r.bottom() - 1, r.width() + 2, 3);
            region += QRect(r.left() - 1, r.top() - 1, 3, r.height() + 2);
            region += QRect(r.right() - 1, r.top() - 1, 3, r.height() + 2);
        },
        [&](const PolylineOverlay& band) {
            const QPolygonF& p = band.points;
            for (int k = 0; k + 1 < p.size(); ++k) AddLine(region, QLineF(p[k], p[k + 1]), band.width);
            if (band.closed && p.size() > 1) AddLine(region, QLineF(p.last(), p.first()), band.width);
        });
    return region;
}

void Canvas::PaintOverlays(QPainter& painter) const {
    // Pen and brush are set for each overlay because painter state carries over from one to the
    // next.
    ForEachOverlay(
        *this,
        [&](const LineOverlay& l) {
            painter.setPen(QPen(l.colour, l.width));
            painter.drawLine(l.line);
        },
        [&](const BoxOverlay& b) {
            painter.setPen(QPen(b.colour, 1));
            painter.setBrush(b.filled ? QBrush(b.colour) : Qt::NoBrush);
            // A one-pixel pen on the full rect would reach one pixel past the right and bottom, so
            // the rect is shrunk by one.
            painter.drawRect(b.rect.adjusted(0, 0, -1, -1));
        },
        [&](const PolylineOverlay& band) {
            painter.setPen(QPen(band.colour, band.width));
            painter.setBrush(Qt::NoBrush);
            if (band.closed)
                painter.drawPolygon(band.points);
            else
                painter.drawPolyline(band.points);
        });
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Each rectangle of the update region is painted into a buffer that only grows. For example, a
    // 100×50 buffer asked for a 60×80 area becomes 100×80.
    for (const QRect& r : event->region()) {
        if (buffer_.width() < r.width() || buffer_.height() < r.height()) {
            buffer_ = QImage(std::max(buffer_.width(), r.width()), std::max(buffer_.height(), r.height()),
                             kPageImageFormat);
        }
        // The top-left part of the buffer, without a copy.
        QImage area(buffer_.bits(), r.width(), r.height(), buffer_.bytesPerLine(), kPageImageFormat);
        PaintPageArea(area, r.topLeft(), shown_, shownView_, colours_);
        painter.drawImage(r.topLeft(), area);
    }
    for (const ScratchMark& mark : scratch_) {
        // Marks were recorded in widget coordinates, so they are replayed at the origin.
        if (event->region().intersects(mark.bounds)) painter.drawPicture(0, 0, mark.picture);
    }
    PaintOverlays(painter);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    // Press and release report the one button that changed, while a move reports every button
    // held.
    emit MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()), event->position().x(),
                   event->position().y());
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(ButtonCode(event->buttons()), ShiftState(event->modifiers()), event->position().x(),
                   event->position().y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(ButtonCode(event->button()), ShiftState(event->modifiers()), event->position().x(),
                 event->position().y());
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    const int shift = ShiftState(event->modifiers());
    // One KeyDown, then one KeyPress for each character code KeyPressCodes gives, which may be
    // none.
    emit KeyDown(KeyCodeFromQt(event->key()), shift);
    for (char32_t c : KeyPressCodes(event->key(), shift, event->text().toStdU32String())) {
        emit KeyPress(static_cast<int>(c));
    }
}

// With TabIsAKey set, returning false keeps Tab and Backtab from moving focus, so they arrive as
// key events instead.
bool Canvas::focusNextPrevChild(bool next) { return TabIsAKey ? false : QWidget::focusNextPrevChild(next); }

void Canvas::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are dropped so that a held key gives a single KeyUp, while its presses
    // still repeat.
    if (event->isAutoRepeat()) return;
    emit KeyUp(KeyCodeFromQt(event->key()), ShiftState(event->modifiers()));
}

}  // namespace dw
