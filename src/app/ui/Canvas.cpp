#include "app/ui/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/core/KeyCodes.h"

namespace dw {

namespace {

int ShiftState(Qt::KeyboardModifiers m) { return ShiftStateFromQt(m.toInt()); }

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
    colours_.rasterLine = palette().color(QPalette::Button).rgb();
}

void Canvas::SetCanvasSize(QSize pixels) {
    resize(pixels);
    if (image_.size() != pixels) image_ = QImage(pixels, kPageImageFormat);
}

void Canvas::RedrawPage(const DotGrid& page, const PageView& view) {
    ClearScratch();
    if (image_.size() != size()) image_ = QImage(size(), kPageImageFormat);
    RedrawPageImage(image_, page, view, colours_);
    update();
}

void Canvas::OverlaysChanged() { update(); }

void Canvas::DrawScratch(const std::function<void(QPainter&)>& paint) {
    QPicture picture;
    {
        QPainter painter(&picture);
        paint(painter);
    }
    const QRect bounds = picture.boundingRect();
    scratch_.push_back(std::move(picture));
    // A pen's width reaches past the recorded outline.
    update(bounds.adjusted(-2, -2, 2, 2));
}

void Canvas::ClearScratch() {
    if (scratch_.empty()) return;
    scratch_.clear();
    update();
}

void Canvas::PaintOverlays(QPainter& painter) const {
    auto line = [&](const LineOverlay& l) {
        if (!l.visible) return;
        painter.setPen(QPen(l.colour, l.width));
        painter.drawLine(l.line);
    };
    auto box = [&](const BoxOverlay& b) {
        if (!b.visible) return;
        painter.setPen(QPen(b.colour, 1));
        painter.setBrush(b.filled ? QBrush(b.colour) : Qt::NoBrush);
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
    painter.drawImage(event->rect(), image_, event->rect());
    for (const QPicture& picture : scratch_) painter.drawPicture(0, 0, picture);
    PaintOverlays(painter);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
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
    emit KeyDown(KeyCodeFromQt(event->key()), shift);
    for (char32_t c : KeyPressCodes(event->key(), shift, event->text().toStdU32String())) {
        emit KeyPress(static_cast<int>(c));
    }
}

bool Canvas::focusNextPrevChild(bool next) { return TabIsAKey ? false : QWidget::focusNextPrevChild(next); }

void Canvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    emit KeyUp(KeyCodeFromQt(event->key()), ShiftState(event->modifiers()));
}

}  // namespace dw
