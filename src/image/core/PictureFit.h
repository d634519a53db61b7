// The picture fit of a picture at hand, as every picture source ends: the
// target and the size boxes' texts from the picture's own size, and the
// conversion surface and the preview, white, with the picture stretched over
// each.
#pragma once

#include <QImage>
#include <QSize>

#include "image/core/ConversionSize.h"

namespace dw {

// A white picture of the size, at least one pixel each way.
QImage WhiteImage(QSize size);

// Paints the picture stretched over the whole of the target, over what the
// target holds. A picture made smaller is averaged, so lines thinner than a
// pixel of the target stay as greys; one made larger keeps its hard edges.
void PaintStretched(QImage& target, const QImage& picture);

// The picture with its colour table made whole when some of its pixels name
// colours the table lacks (a damaged bitmap gives such a picture; painting it
// would read past the table): each colour added is clear, so those pixels
// show the white beneath. Any other picture as it is.
QImage WithEveryColourNamed(const QImage& picture);

struct FittedPicture {
    FitResult fit;
    QImage surface;  // Picture1
    QImage preview;  // Picture4
};

// The fit after ResetTarget, for a picture whose own size is ownSize pixels
// (the picture itself may come smaller): FitPicture on that size in twips,
// then the surface and the preview at the fit's sizes in whole screen pixels,
// each with the picture (WithEveryColourNamed) stretched over it.
FittedPicture FitPictureToSurfaces(ImageConversion& conv, const QImage& picture, QSize ownSize,
                                   double twipsPerPixelX, double twipsPerPixelY, bool maintainAspect);

}  // namespace dw
