#include "ground/ui/PaintedArea.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace dw {

namespace {

// A slanted line is taken as pieces this long, so its area hugs it.
constexpr double kPiece = 16;
// Small rectangles in a row (the points of a curve) are joined while the
// join stays within this size.
constexpr int kJoin = 48;
// Text is grown by this much for its smoothed edges.
constexpr int kTextMargin = 2;

QRect Grown(const QRectF& r, int by) { return r.toAlignedRect().adjusted(-by, -by, by, by); }

// The rectangles of an area as they come, joined while small, up to
// kMaxAreaRects; then only their bounding rectangle is kept.
class AreaCollector {
public:
    void Add(const QRect& r) {
        if (r.isEmpty()) return;
        bounds_ |= r;
        if (Saturated()) return;
        if (!pending_.isEmpty()) {
            const QRect joined = pending_.united(r);
            if (joined.width() <= kJoin && joined.height() <= kJoin) {
                pending_ = joined;
                return;
            }
            Flush();
        }
        pending_ = r;
    }
    // The line from a to b, grown by `by` on every side.
    void Line(const QLineF& line, int by) {
        const int pieces = Saturated() || line.dx() == 0 || line.dy() == 0
                               ? 1
                               : std::max(1, static_cast<int>(std::ceil(line.length() / kPiece)));
        for (int k = 0; k < pieces; ++k) {
            const QPointF a = line.pointAt(static_cast<double>(k) / pieces);
            const QPointF b = line.pointAt(static_cast<double>(k + 1) / pieces);
            Add(Grown(QRectF(a, b).normalized(), by));
        }
    }
    QRegion Region() {
        Flush();
        return Saturated() ? QRegion(bounds_) : region_;
    }

private:
    bool Saturated() const { return count_ > kMaxAreaRects; }
    void Flush() {
        if (pending_.isEmpty()) return;
        region_ += pending_;
        ++count_;
        pending_ = QRect();
    }
    QRegion region_;
    QRect pending_;
    QRect bounds_;
    int count_ = 0;
};

// Paints nothing; hands every primitive's pixels, in device coordinates, to
// the collector.
class AreaEngine : public QPaintEngine {
public:
    explicit AreaEngine(AreaCollector& area) : QPaintEngine(QPaintEngine::AllFeatures), area_(area) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen) pen_ = state.pen();
        if (dirty & DirtyBrush) brush_ = state.brush();
        if (dirty & DirtyTransform) transform_ = state.transform();
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) area_.Line(transform_.map(lines[i]), PenGrowth());
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) area_.Line(transform_.map(QLineF(lines[i])), PenGrowth());
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) Shape(QPolygonF(rects[i]), true);
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) Shape(QPolygonF(QRectF(rects[i])), true);
    }
    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i) area_.Add(Grown(QRectF(transform_.map(points[i]), QSizeF()), PenGrowth()));
    }
    void drawPoints(const QPoint* points, int count) override {
        for (int i = 0; i < count; ++i) {
            area_.Add(Grown(QRectF(transform_.map(QPointF(points[i])), QSizeF()), PenGrowth()));
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i) polygon << points[i];
        Shape(polygon, mode != PolylineMode);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i) polygon << QPointF(points[i]);
        Shape(polygon, mode != PolylineMode);
    }
    void drawEllipse(const QRectF& r) override {
        QPainterPath path;
        path.addEllipse(r);
        drawPath(path);
    }
    void drawPath(const QPainterPath& path) override {
        const QPainterPath mapped = transform_.map(path);
        if (Filled()) {
            area_.Add(Grown(mapped.boundingRect(), PenGrowth()));
            return;
        }
        for (const QPolygonF& outline : mapped.toSubpathPolygons()) Outline(outline, false);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Covered(r); }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { Covered(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { Covered(r); }

    // The advance box from the ascent to the descent, and the glyphs' own
    // bounds, which may reach past it (bold, overhanging letters).
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        QRectF text(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        text |= QFontMetricsF(item.font()).boundingRect(item.text()).translated(p);
        area_.Add(Grown(transform_.mapRect(text), kTextMargin));
    }

private:
    bool Filled() const { return brush_.style() != Qt::NoBrush; }

    // How far the pen reaches past the outline it follows: its whole width
    // (a miter join reaches that far), and a pixel for rounding.
    int PenGrowth() const {
        if (pen_.style() == Qt::NoPen) return 1;
        double width = pen_.widthF() > 0 ? pen_.widthF() : 1;
        if (!pen_.isCosmetic() && pen_.widthF() > 0) {
            width *= std::max(std::hypot(transform_.m11(), transform_.m12()),
                              std::hypot(transform_.m21(), transform_.m22()));
        }
        return static_cast<int>(std::ceil(width)) + 1;
    }
    void Covered(const QRectF& r) { area_.Add(Grown(transform_.mapRect(r), 1)); }
    // A rectangle or polygon: all of it when filled, else its outline.
    void Shape(const QPolygonF& shape, bool closed) {
        const QPolygonF mapped = transform_.map(shape);
        if (closed && Filled()) {
            area_.Add(Grown(mapped.boundingRect(), PenGrowth()));
            return;
        }
        Outline(mapped, closed);
    }
    void Outline(const QPolygonF& outline, bool closed) {
        const int by = PenGrowth();
        for (int k = 0; k + 1 < outline.size(); ++k) area_.Line(QLineF(outline[k], outline[k + 1]), by);
        if (closed && outline.size() > 1) area_.Line(QLineF(outline.last(), outline.first()), by);
        if (outline.size() == 1) area_.Add(Grown(QRectF(outline.first(), QSizeF()), by));
    }

    AreaCollector& area_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

// A device with the sizes and resolution of another, painted by AreaEngine.
class AreaDevice : public QPaintDevice {
public:
    AreaDevice(const QPaintDevice& like, AreaCollector& area)
        : engine_(area),
          metrics_{like.width(),       like.height(),       like.widthMM(),      like.heightMM(),
                   like.depth(),       like.logicalDpiX(),  like.logicalDpiY(),  like.physicalDpiX(),
                   like.physicalDpiY()},
          ratio_(like.devicePixelRatio()) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return metrics_[0];
            case PdmHeight: return metrics_[1];
            case PdmWidthMM: return metrics_[2];
            case PdmHeightMM: return metrics_[3];
            case PdmDepth: return metrics_[4];
            case PdmNumColors: return metrics_[4] < 31 ? 1 << metrics_[4] : INT_MAX;
            case PdmDpiX: return metrics_[5];
            case PdmDpiY: return metrics_[6];
            case PdmPhysicalDpiX: return metrics_[7];
            case PdmPhysicalDpiY: return metrics_[8];
            case PdmDevicePixelRatio: return static_cast<int>(ratio_);
            case PdmDevicePixelRatioScaled: return static_cast<int>(ratio_ * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable AreaEngine engine_;
    std::array<int, 9> metrics_;
    double ratio_;
};

}  // namespace

QRegion PaintedArea(const std::function<void(QPainter&)>& paint, const QPaintDevice& target) {
    AreaCollector area;
    {
        AreaDevice device(target, area);
        QPainter painter(&device);
        paint(painter);
    }
    return area.Region();
}

}  // namespace dw
