/*
 * Draws the pictures on tool-button faces and sets up the buttons that show them. DrawFace fills a
 * pixmap with a plain or pressed background, passes its inner rectangle to DrawPicture, then draws
 * a one-pixel bevel around it. DrawPicture looks up the button's object name in a table of
 * FaceArea members and runs the one found. Dotted shapes go through DotPath, which walks a path's
 * flattened segments and stamps Dot at a fixed spacing; Dot keeps one antialiased sprite per
 * radius and colour in a static hash that lasts for the whole run. A FaceButton shows only what
 * its Picture member holds when ShowPicture is called, so Picture is set first.
 */
#include "ground/ui/FaceButton.h"

#include <QPainter>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <cmath>

namespace dw {

FaceButton::FaceButton(const QString& name, const QString& tooltip, QWidget* parent) : QToolButton(parent) {
    setObjectName(name);
    setToolTip(tooltip);
    // simplified() collapses runs of whitespace and line breaks, so a tooltip written over several
    // lines is read out as one phrase.
    setAccessibleName(tooltip.simplified());
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
}

void FaceButton::ShowPicture() {
    // The icon size is set to the picture's own size, so the style's default icon size does not
    // rescale the face.
    setIcon(QIcon(Picture));
    setIconSize(Picture.size());
}

namespace {

// One raised dot, a disc centred at c. Faces have many dots of a few sizes:
// each size and colour is drawn once, smoothly, and then copied.
void Dot(QPainter& p, QPointF c, double radius, QColor colour) {
    static QHash<QPair<int, QRgb>, QImage> sprites;
    // Radii are keyed in eighths of a pixel, rounded: 1.6 and 1.62 both give 13 and share one
    // sprite.
    const int key = static_cast<int>(std::lround(radius * 8));
    QImage& sprite = sprites[{key, colour.rgba()}];
    // One spare pixel on each side holds the antialiased edge: a radius of 2.5 gives a side of
    // 3*2+2 = 8, with the disc centred at 4.
    const int side = static_cast<int>(std::ceil(radius)) * 2 + 2;
    // operator[] inserts a null image for a new key, so a disc is drawn only the first time its
    // size and colour are asked for.
    if (sprite.isNull()) {
        sprite = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        QPainter s(&sprite);
        s.setRenderHint(QPainter::Antialiasing);
        s.setPen(Qt::NoPen);
        s.setBrush(colour);
        s.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    }
    // The sprite is placed so that its centre falls on c, rounded to whole pixels so the copy is
    // never resampled; a dot may sit up to half a pixel off.
    p.drawImage(QPoint(static_cast<int>(std::lround(c.x() - side / 2.0)), static_cast<int>(std::lround(c.y() - side / 2.0))),
                sprite);
}

// Puts raised dots along a path, the way the page shows a line: one every
// `spacing` pixels of its length, walked over the path's flattened outline.
void DotPath(QPainter& p, const QPainterPath& path, double spacing, double radius, QColor colour) {
    // These settings are left on the painter after the call; Dot itself copies images and does not
    // use them.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // next and walked carry across segments and subpaths, so the spacing runs along the whole path
    // instead of restarting at each corner.
    double next = 0;  // distance along the path of the next dot
    double walked = 0;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        for (int k = 0; k + 1 < polygon.size(); ++k) {
            const QLineF piece(polygon[k], polygon[k + 1]);
            const double length = piece.length();
            // The 0.01 allowance keeps a dot that lands on a segment's end despite rounding: a
            // straight line of length 27 with spacing 3 gets dots at 0, 3, … 27, ten in all.
            while (next <= walked + length + 0.01) {
                // min clamps to the segment's end for a dot inside the allowance; a zero-length
                // piece puts its dot on its start point.
                Dot(p, length > 0 ? piece.pointAt(std::min(1.0, (next - walked) / length)) : piece.p1(), radius,
                    colour);
                next += spacing;
            }
            walked += length;
        }
    }
}

QPainterPath Polyline(std::initializer_list<QPointF> points, bool closed = false) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first) path.moveTo(pt);
        else path.lineTo(pt);
        first = false;
    }
    if (closed) path.closeSubpath();
    return path;
}

// A button face being drawn: the painter, the picture's rectangle, the ink,
// and the spacing and radius of the dots of its dotted lines. Each kind of
// face is a member.
struct FaceArea {
    QPainter& p;
    QRectF r;
    QColor ink;
    QString name;
    // w, h, s and rad are initialised from r, so r must stay declared before them. For a 24-pixel
    // width, s = max(3, 2.67) = 3 and rad = max(1, 1.09) = 1.09.
    double w = r.width(), h = r.height();
    double s = std::max(3.0, w / 9.0), rad = std::max(1.0, w / 22.0);

    // The point at fractions fx, fy of the rectangle.
    QPointF at(double fx, double fy) const { return QPointF(r.left() + fx * w, r.top() + fy * h); }

    void Freehand();
    void Line();
    void Polygon();
    void Circle();
    void Label();
    void Fill();
    void Select();
    void Scanner();
    void Bezier();
    void Chart();
    void Undo();
    void Grid();
    void QuarterTurn();
    void Flip();
    void Invert();
    void Cut();
    void CopyOrPaste();
    void Delete();
    void Resize();
    void Outline();
};

void FaceArea::Freehand() {
    QPainterPath path(at(0.1, 0.7));
    path.cubicTo(at(0.3, 0.1), at(0.5, 0.9), at(0.9, 0.3));
    DotPath(p, path, s, rad, ink);
}

void FaceArea::Line() {
    DotPath(p, Polyline({at(0.12, 0.85), at(0.88, 0.15)}), s, rad, ink);
}

void FaceArea::Polygon() {
    QPainterPath path;
    for (int k = 0; k <= 6; ++k) {
        // k runs to 6, so the seventh point repeats the first and closes the hexagon without
        // closeSubpath.
        const double a = k * M_PI / 3;
        const QPointF pt = at(0.5 + 0.38 * std::cos(a), 0.5 + 0.4 * std::sin(a));
        if (k == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    DotPath(p, path, s, rad, ink);
}

void FaceArea::Circle() {
    QPainterPath path;
    path.addEllipse(QRectF(at(0.12, 0.1), at(0.88, 0.9)));
    DotPath(p, path, s, rad, ink);
}

// A braille cell and a letter.
void FaceArea::Label() {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            // Only three of the six positions get a dot: the top two of the left column and the
            // top one of the right column, drawn 1.6 times the usual radius.
            if ((dx == 0 && dy < 2) || (dx == 1 && dy == 0)) Dot(p, at(0.15 + dx * 0.2, 0.25 + dy * 0.25), rad * 1.6, ink);
        }
    }
    // A bold capital T, drawn as its two strokes: no font needs loading
    // for one letter on a button.
    p.drawRect(QRectF(at(0.52, 0.2), at(0.92, 0.32)));
    p.drawRect(QRectF(at(0.66, 0.2), at(0.78, 0.8)));
}

// A filled shape: rows of dots.
void FaceArea::Fill() {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // fy takes 0.2, 0.35, 0.5, 0.65 and 0.8, giving five rows of dots.
    for (double fy = 0.2; fy < 0.85; fy += 0.15) {
        for (double fx = 0.15; fx < 0.9; fx += 0.15) Dot(p, at(fx, fy), rad, ink);
    }
}

// A dashed box.
void FaceArea::Select() {
    QPen pen(ink, std::max(1.0, w / 30.0), Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(at(0.15, 0.18), at(0.85, 0.82)));
}

// A scanner.
void FaceArea::Scanner() {
    p.setPen(QPen(ink, std::max(1.0, w / 25.0)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(at(0.12, 0.45), at(0.88, 0.8)));
    p.drawLine(at(0.12, 0.45), at(0.7, 0.2));
    p.setBrush(ink);
    p.drawRect(QRectF(at(0.2, 0.58), at(0.8, 0.64)));
}

// A dotted curve with its two control lines.
void FaceArea::Bezier() {
    QPainterPath path(at(0.1, 0.8));
    path.cubicTo(at(0.2, 0.0), at(0.8, 1.0), at(0.9, 0.2));
    DotPath(p, path, s, rad, ink);
    p.setPen(QPen(ink, 1, Qt::DotLine));
    p.drawLine(at(0.1, 0.8), at(0.2, 0.0));
    p.drawLine(at(0.9, 0.2), at(0.8, 1.0));
}

// A bar chart.
void FaceArea::Chart() {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double bars[] = {0.5, 0.8, 0.35, 0.65};
    for (int k = 0; k < 4; ++k) {
        p.drawRect(QRectF(at(0.12 + k * 0.2, 0.9 - bars[k] * 0.75), at(0.26 + k * 0.2, 0.9)));
    }
}

void FaceArea::Undo() {
    QPainterPath path(at(0.8, 0.75));
    path.cubicTo(at(0.9, 0.3), at(0.45, 0.15), at(0.25, 0.35));
    p.setPen(QPen(ink, std::max(1.5, w / 14.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({at(0.1, 0.2), at(0.4, 0.25), at(0.18, 0.5)}));
}

void FaceArea::Grid() {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Only the border cells of the 4 by 4 grid get a dot, twelve in all, always blue
            // whatever the ink.
            if (i == 0 || j == 0 || i == 3 || j == 3) Dot(p, at(0.15 + i * 0.233, 0.15 + j * 0.233), rad, QColor(0, 0, 255));
        }
    }
}

void FaceArea::QuarterTurn() {
    // Angles are in sixteenths of a degree: Command13 starts at 180 and sweeps -270 (clockwise),
    // every other name starts at 0 and sweeps +270, and the arrowhead points the same way.
    const bool right = name == "Command13";
    p.setPen(QPen(ink, std::max(1.5, w / 12.0)));
    p.setBrush(Qt::NoBrush);
    QRectF arc(at(0.2, 0.2), at(0.8, 0.8));
    p.drawArc(arc, right ? 180 * 16 : 0, right ? -270 * 16 : 270 * 16);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    if (right) p.drawPolygon(QPolygonF({at(0.5, 0.05), at(0.5, 0.4), at(0.72, 0.22)}));
    else p.drawPolygon(QPolygonF({at(0.5, 0.05), at(0.5, 0.4), at(0.28, 0.22)}));
}

void FaceArea::Flip() {
    // Command15 draws a horizontal mirror line with arrows up and down; Command16 draws a vertical
    // one with arrows left and right.
    const bool vertical = name == "Command15";
    p.setPen(QPen(ink, 1, Qt::DotLine));
    if (vertical) p.drawLine(at(0.05, 0.5), at(0.95, 0.5));
    else p.drawLine(at(0.5, 0.05), at(0.5, 0.95));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (vertical) {
        p.drawPolygon(QPolygonF({at(0.2, 0.4), at(0.8, 0.4), at(0.5, 0.08)}));
        p.drawPolygon(QPolygonF({at(0.2, 0.6), at(0.8, 0.6), at(0.5, 0.92)}));
    } else {
        p.drawPolygon(QPolygonF({at(0.4, 0.2), at(0.4, 0.8), at(0.08, 0.5)}));
        p.drawPolygon(QPolygonF({at(0.6, 0.2), at(0.6, 0.8), at(0.92, 0.5)}));
    }
}

// Invert: dots and holes.
void FaceArea::Invert() {
    p.setPen(QPen(ink, 1));
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cells where i+j is odd are filled, four of the nine; the other five are outlined
            // rings.
            p.setBrush((i + j) % 2 ? QBrush(ink) : Qt::NoBrush);
            p.drawEllipse(at(0.2 + i * 0.3, 0.2 + j * 0.3), rad * 1.4, rad * 1.4);
        }
    }
}

void FaceArea::Cut() {
    p.setPen(QPen(ink, std::max(1.5, w / 16.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(at(0.15, 0.6), at(0.4, 0.9)));
    p.drawEllipse(QRectF(at(0.6, 0.6), at(0.85, 0.9)));
    p.drawLine(at(0.35, 0.62), at(0.7, 0.1));
    p.drawLine(at(0.65, 0.62), at(0.3, 0.1));
}

void FaceArea::CopyOrPaste() {
    p.setPen(QPen(ink, std::max(1.0, w / 22.0)));
    p.setBrush(Qt::white);
    // Any name other than CopyButton gets the clipboard picture used for PasteButton.
    if (name == "CopyButton") {
        p.drawRect(QRectF(at(0.15, 0.1), at(0.6, 0.65)));
        p.drawRect(QRectF(at(0.4, 0.35), at(0.85, 0.9)));
    } else {
        p.drawRect(QRectF(at(0.2, 0.18), at(0.8, 0.92)));
        p.setBrush(ink);
        p.drawRect(QRectF(at(0.35, 0.08), at(0.65, 0.26)));
    }
}

void FaceArea::Delete() {
    // The cross is always red, so the pressed ink colour does not change it.
    p.setPen(QPen(QColor(200, 0, 0), std::max(2.0, w / 10.0)));
    p.drawLine(at(0.2, 0.2), at(0.8, 0.8));
    p.drawLine(at(0.8, 0.2), at(0.2, 0.8));
}

void FaceArea::Resize() {
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(at(0.1, 0.1), at(0.6, 0.6)));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(at(0.62, 0.62), at(0.85, 0.85)));
}

void FaceArea::Outline() {
    QPainterPath path;
    path.addRoundedRect(QRectF(at(0.15, 0.15), at(0.85, 0.85)), w * 0.15, h * 0.15);
    DotPath(p, path, s, rad, ink);
}

// Draws the face of the button of that program name; a name without a face
// leaves the picture blank.
void DrawPicture(QPainter& p, const QString& name, const QRectF& r, QColor ink) {
    using Painter = void (FaceArea::*)();
    // Built once on the first call; the members shared by two names tell them apart by reading
    // `name`.
    static const QHash<QString, Painter> faces{
        {"Command3", &FaceArea::Freehand},
        {"Command4", &FaceArea::Line},
        {"Command5", &FaceArea::Polygon},
        {"Command6", &FaceArea::Circle},
        {"Command7", &FaceArea::Label},
        {"Command2", &FaceArea::Fill},
        {"Command8", &FaceArea::Select},
        {"Command1", &FaceArea::Scanner},
        {"Command10", &FaceArea::Bezier},
        {"Command9", &FaceArea::Chart},
        {"UndoButton", &FaceArea::Undo},
        {"Command17", &FaceArea::Grid},
        {"Command12", &FaceArea::QuarterTurn},
        {"Command13", &FaceArea::QuarterTurn},
        {"Command15", &FaceArea::Flip},
        {"Command16", &FaceArea::Flip},
        {"Command14", &FaceArea::Invert},
        {"CutButton", &FaceArea::Cut},
        {"CopyButton", &FaceArea::CopyOrPaste},
        {"PasteButton", &FaceArea::CopyOrPaste},
        {"DelButton", &FaceArea::Delete},
        {"ResizeButton", &FaceArea::Resize},
        {"Command18", &FaceArea::Outline},
    };
    // value() gives a null member pointer for a name missing from the table, so nothing is drawn
    // and the picture stays blank.
    if (const Painter paint = faces.value(name)) {
        // Aggregate initialisation sets p, r, ink and name; the default member initialisers then
        // compute w, h, s and rad from r.
        FaceArea area{p, r, ink, name};
        (area.*paint)();
    }
}

}  // namespace

QPixmap DrawFace(const QString& name, bool pressed, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(pressed ? QColor(200, 206, 214) : QColor(236, 236, 236));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A 3-pixel margin on each side: a 32 by 32 button gets a 26 by 26 picture at (3, 3).
    const QRectF r(3, 3, size.width() - 6, size.height() - 6);
    // Pressed, the picture moves one pixel right and down and turns dark blue, which with the
    // swapped bevel below makes the face look sunken.
    DrawPicture(p, name, pressed ? r.translated(1, 1) : r, pressed ? QColor(0, 40, 120) : Qt::black);
    // Antialiasing is turned off so the one-pixel bevel lines fall on whole pixels and stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    // A raised face, or a sunken one while the tool is on.
    p.setPen(pressed ? QColor(110, 110, 110) : Qt::white);
    p.drawLine(0, 0, size.width() - 1, 0);
    p.drawLine(0, 0, 0, size.height() - 1);
    // White on the top and left edges with grey on the bottom and right looks raised; pressed
    // swaps the two colours.
    p.setPen(pressed ? Qt::white : QColor(110, 110, 110));
    p.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    return pixmap;
}

}  // namespace dw
