/*
 * Builds the white surfaces a picture is stretched over for conversion and for the preview.
 * FitPictureToSurfaces runs FitPicture on the picture's own size in twips, makes the picture's
 * colour table whole once, then creates each surface with WhiteImage at the fit's size in whole
 * pixels and paints the picture over it with PaintStretched.
 */
#include "image/core/PictureFit.h"

#include <QPainter>
#include <algorithm>

#include "ground/core/Numbers.h"

namespace dw {

QImage WhiteImage(QSize size) {
    // expandedTo keeps a zero size from giving a null image: a 0 by 5 request becomes 1 by 5.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void PaintStretched(QImage& target, const QImage& picture) {
    QPainter painter(&target);
    // Smoothing is on when either side shrinks: a 400-wide picture on a 200-wide target is
    // smoothed even if its height grows.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          picture.width() > target.width() || picture.height() > target.height());
    painter.drawImage(QRect(QPoint(0, 0), target.size()), picture);
}

QImage WithEveryColourNamed(const QImage& picture) {
    const int colours = picture.colorCount();
    bool lacking = false;
    switch (picture.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB: lacking = colours < 2; break;
        case QImage::Format_Indexed8:
            for (int y = 0; y < picture.height() && !lacking; ++y) {
                const uchar* line = picture.constScanLine(y);
                // Any index at or past colorCount has no table entry, so one such pixel is enough
                // to stop the scan.
                lacking = std::any_of(line, line + picture.width(), [colours](uchar i) { return i >= colours; });
            }
            break;
        default: break;
    }
    if (!lacking) return picture;
    QList<QRgb> table = picture.colorTable();
    // Existing entries are kept; the table is padded with transparent black up to 256 for Indexed8
    // or 2 for mono.
    table.resize(picture.format() == QImage::Format_Indexed8 ? 256 : 2, qRgba(0, 0, 0, 0));
    QImage whole = picture;
    whole.setColorTable(table);
    return whole;
}

FittedPicture FitPictureToSurfaces(ImageConversion& conv, const QImage& picture, QSize ownSize,
                                   double twipsPerPixelX, double twipsPerPixelY, bool maintainAspect) {
    FittedPicture fitted;
    fitted.fit = FitPicture(conv, PixelsToTwips(ownSize.width(), twipsPerPixelX),
                            PixelsToTwips(ownSize.height(), twipsPerPixelY), maintainAspect);
    // Repaired once and shared by both surfaces.
    const QImage painted = WithEveryColourNamed(picture);
    auto stretched = [&](double widthTwips, double heightTwips) {
        QImage image = WhiteImage(QSize(TwipsToWholePixels(widthTwips, twipsPerPixelX),
                                        TwipsToWholePixels(heightTwips, twipsPerPixelY)));
        PaintStretched(image, painted);
        return image;
    };
    fitted.surface = stretched(fitted.fit.surfaceWidth, fitted.fit.surfaceHeight);
    fitted.preview = stretched(fitted.fit.previewWidth, fitted.fit.previewHeight);
    return fitted;
}

}  // namespace dw
