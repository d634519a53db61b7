/*
 * Checks that PaintedArea, given a painting function and a target image, returns a region holding
 * every pixel the painting changes. Each case paints a white image of kPageImageFormat twice,
 * straight and by playing back a QPicture recorded from the same function, then counts non-white
 * pixels outside the region. A nonzero painted count keeps a case that paints nothing from
 * passing. The second test checks the region's shape: narrow along slanted lines and outlines, a
 * single rectangle for a dense grid.
 */
#include "ground/ui/PaintedArea.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <functional>

#include "page/core/PageImage.h"

namespace dw {
namespace {

QFont LabelFont() {
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPointSize(12);
    return font;
}

// Pixels painted on the image (anything not white) outside the area.
int PaintedOutside(const QImage& image, const QRegion& area, int* painted) {
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            // The count adds to what the caller passed in, so the caller sets it to zero before
            // each call.
            ++*painted;
            if (!area.contains(QPoint(x, y))) ++outside;
        }
    }
    return outside;
}

int AreaOf(const QRegion& region) {
    int area = 0;
    // A QRegion's rectangles do not overlap, so this sum is the region's pixel count.
    for (const QRect& r : region) area += r.width() * r.height();
    return area;
}

// Every pixel that a painting touches lies in its area, whether it is
// painted straight or recorded in a picture and played back (as the canvas
// does with its scratch marks), text included.
TEST(PaintedArea, CoversEveryPixelPainted) {
    // Glyph extents depend on the font; if another family were substituted, the text cases would
    // not test the shapes they were written for.
    ASSERT_EQ(QFontInfo(LabelFont()).family(), "DejaVu Sans");
    struct Case {
        const char* name;
        std::function<void(QPainter&)> paint;
    };
    const Case cases[] = {
        {"text only",
         [](QPainter& p) {
             p.setFont(LabelFont());
             p.drawText(QPoint(40, 60), "b= 10 ");
             // A leading space and a degree sign, so the region must hold a glyph outside ASCII.
             p.drawText(QPoint(150, 30), " A=-179\u00b0");
         }},
        {"text near the edge, scaled and turned",
         [](QPainter& p) {
             p.setFont(LabelFont());
             // Starts left of the image, so part of the text falls outside it.
             p.drawText(QPoint(-8, 10), "WQ=");
             p.translate(120, 120);
             p.scale(1.5, 1.5);
             p.rotate(30);
             p.drawText(QPoint(0, 0), "c= 88 ");
         }},
        {"wide round-capped lines and points",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(10, 190), QPointF(290, 12));
             p.drawPoint(QPointF(150, 150));
             p.setPen(QPen(Qt::blue, 3, Qt::SolidLine, Qt::RoundCap));
             for (int k = 0; k < 60; ++k) p.drawPoint(QPointF(20 + 4 * k, 100 + 30 * std::sin(k / 6.0)));
         }},
        {"outlines and fills",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1));
             p.drawRect(QRect(10, 10, 200, 150));
             p.setBrush(Qt::red);
             p.drawRect(QRect(220, 20, 30, 30));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(Qt::black, 2));
             p.drawEllipse(QRectF(60, 40, 120, 90));
             p.drawPolyline(QPolygonF({QPointF(5, 195), QPointF(80, 170), QPointF(160, 195)}));
             p.drawPolygon(QPolygonF({QPointF(200, 190), QPointF(290, 120), QPointF(250, 195)}));
             QPainterPath curve(QPointF(20, 20));
             curve.cubicTo(QPointF(120, 190), QPointF(200, -40), QPointF(290, 100));
             p.drawPath(curve);
         }},
        {"a picture",
         [](QPainter& p) {
             QImage dots(7, 5, QImage::Format_RGB32);
             dots.fill(Qt::black);
             // Placed at a half-pixel offset, so the image's edges fall between pixels.
             p.drawImage(QPointF(270.5, 3.5), dots);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPicture picture;
        {
            QPainter p(&picture);
            c.paint(p);
        }
        QImage straight(300, 200, kPageImageFormat), played(300, 200, kPageImageFormat);
        straight.fill(Qt::white);
        played.fill(Qt::white);
        {
            QPainter p(&straight);
            c.paint(p);
        }
        {
            QPainter p(&played);
            p.drawPicture(0, 0, picture);
        }
        int painted = 0;
        EXPECT_EQ(PaintedOutside(straight, PaintedArea(c.paint, straight), &painted), 0) << "painted straight";
        EXPECT_GT(painted, 0);
        painted = 0;
        // The region is taken from the same playback that painted the played image.
        const QRegion replayed = PaintedArea([&](QPainter& p) { p.drawPicture(0, 0, picture); }, played);
        EXPECT_EQ(PaintedOutside(played, replayed, &painted), 0) << "played from a picture";
        EXPECT_GT(painted, 0);
    }
}

// The area follows what is painted rather than the box around it: a long
// slanted line, or a rectangle's outline, repaints a small part of its box;
// past kMaxAreaRects rectangles (a grid of thousands of lines) the area is
// one box.
TEST(PaintedArea, HugsLinesAndOutlinesAndGivesOneBoxForAGrid) {
    // The image is never filled, because these checks look only at the region returned.
    const QImage target(2000, 2000, kPageImageFormat);
    const QRegion slanted = PaintedArea([](QPainter& p) { p.drawLine(0, 0, 1999, 1500); }, target);
    // 2000 * 1500 / 20 is 150000 pixels, a twentieth of the line's box.
    EXPECT_LT(AreaOf(slanted), 2000 * 1500 / 20);
    EXPECT_TRUE(slanted.contains(QPoint(1000, 750)));
    const QRegion outline = PaintedArea([](QPainter& p) { p.drawRect(100, 100, 1500, 1500); }, target);
    // Inside the outline's box but far from all four edges.
    EXPECT_FALSE(outline.contains(QPoint(800, 800)));
    EXPECT_TRUE(outline.contains(QPoint(100, 800)));
    // With a one-pixel pen the outline reaches 100 + 1500 = 1600, so its last corner must be in
    // the area.
    EXPECT_TRUE(outline.contains(QPoint(1600, 1600)));
    const QRegion grid = PaintedArea(
        [](QPainter& p) {
            // 334 horizontal and 334 vertical lines, one every 6 pixels from 0 to 1998.
            for (int y = 0; y < 2000; y += 6) p.drawLine(1, y, 1998, y);
            for (int x = 0; x < 2000; x += 6) p.drawLine(x, 1, x, 1998);
        },
        target);
    EXPECT_EQ(grid.rectCount(), 1);
    // QRect(0, 0, 1999, 1999) spans pixels 0 to 1998 both ways, the whole reach of the grid's
    // lines.
    EXPECT_TRUE(grid.boundingRect().contains(QRect(0, 0, 1999, 1999)));
}

}  // namespace
}  // namespace dw
