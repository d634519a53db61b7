#include "image/core/PictureFit.h"

#include <QPainter>

#include "app/core/Numbers.h"

namespace dw {

QImage WhiteImage(QSize size) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void PaintStretched(QImage& target, const QImage& picture) {
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          picture.width() > target.width() || picture.height() > target.height());
    painter.drawImage(QRect(QPoint(0, 0), target.size()), picture);
}

FittedPicture FitPictureToSurfaces(ImageConversion& conv, const QImage& picture, QSize ownSize,
                                   double twipsPerPixelX, double twipsPerPixelY, bool maintainAspect) {
    FittedPicture fitted;
    fitted.fit = FitPicture(conv, PixelsToTwips(ownSize.width(), twipsPerPixelX),
                            PixelsToTwips(ownSize.height(), twipsPerPixelY), maintainAspect);
    auto stretched = [&](double widthTwips, double heightTwips) {
        QImage image = WhiteImage(QSize(TwipsToWholePixels(widthTwips, twipsPerPixelX),
                                        TwipsToWholePixels(heightTwips, twipsPerPixelY)));
        PaintStretched(image, picture);
        return image;
    };
    fitted.surface = stretched(fitted.fit.surfaceWidth, fitted.fit.surfaceHeight);
    fitted.preview = stretched(fitted.fit.previewWidth, fitted.fit.previewHeight);
    return fitted;
}

}  // namespace dw
