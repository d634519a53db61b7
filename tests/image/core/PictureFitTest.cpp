#include "image/core/PictureFit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dw {
namespace {

// A picture 40 pixels square whose left half is pixel value 0 and whose right
// half is `right`, in an indexed format with the given colour table. The
// pixels are written byte by byte, as a reader does.
QImage Halves(QImage::Format format, const QList<QRgb>& table, uchar right) {
    QImage picture(40, 40, format);
    picture.setColorTable(table);
    for (int y = 0; y < 40; ++y) {
        uchar* line = picture.scanLine(y);
        if (format == QImage::Format_Indexed8) {
            for (int x = 0; x < 40; ++x) line[x] = x < 20 ? 0 : right;
        } else {
            // Bits 20 to 39 of the line, in either bit order.
            std::fill_n(line, 5, 0);
            line[2] = format == QImage::Format_Mono ? 0x0F : 0xF0;
            std::fill_n(line + 3, 2, right ? 0xFF : 0);
        }
    }
    return picture;
}

// Pixels that name a colour the picture's table lacks (a damaged bitmap gives
// them) show the white beneath; the colours the table has are painted as
// they are, and a whole table changes nothing.
TEST(PictureFit, AColourTheTableLacksShowsTheWhiteBeneath) {
    const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    struct Case {
        const char* name;
        QImage picture;
        QRgb right;
    };
    const Case cases[] = {
        {"past a table of two", Halves(QImage::Format_Indexed8, {black, red}, 200), white},
        {"past a table of one", Halves(QImage::Format_Indexed8, {black}, 1), white},
        {"the second colour of a one-bit picture with one", Halves(QImage::Format_Mono, {black}, 1), white},
        {"within its table", Halves(QImage::Format_Indexed8, {black, red}, 1), red},
        {"one-bit with both colours", Halves(QImage::Format_MonoLSB, {black, red}, 1), red},
    };
    for (const Case& c : cases) {
        ImageConversion conv;
        ResetTarget(conv, 99, 99);
        const FittedPicture fitted = FitPictureToSurfaces(conv, c.picture, c.picture.size(), 15, 15, true);
        ASSERT_EQ(fitted.surface.size(), QSize(667, 667)) << c.name;
        for (const QImage& shown : {fitted.surface, fitted.preview}) {
            const int w = shown.width();
            EXPECT_EQ(shown.pixel(w / 4, w / 2), black) << c.name;
            EXPECT_EQ(shown.pixel(w * 3 / 4, w / 2), c.right) << c.name;
        }
    }
}

}  // namespace
}  // namespace dw
