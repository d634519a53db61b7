// The road every picture source ends on, run as the program runs it: the fit
// of the picture (target, size boxes, surface and preview) on a new page,
// then the conversion onto the page. Checks what holds for any picture: the
// boxes show plain digits within the page's highest column and row, with
// Maintain Aspect one of them at its limit and without it both; the surface
// and the preview are 667 and 133 pixels on their longer side and follow the
// picture's proportions to the pixel; the page is cleared, kept as the
// newest undo step, and gains dots only in the converted area; and a picture
// of one colour gives a dot in every cell of that area (black) or none
// (white).
#pragma once

#include <QImage>
#include <algorithm>
#include <cmath>

#include "FuzzSupport.h"
#include "ground/core/Numbers.h"
#include "image/core/ImageToDots.h"
#include "image/core/PictureFit.h"

namespace dw::fuzz {

enum class PictureShade { Mixed, Black, White };

struct FitSetting {
    int across = 100;  // the page, in dots
    int down = 100;
    bool maintainAspect = true;
    int slider = 97;
};

namespace detail {

// A side of the surface or the preview: `longest` pixels for the picture's
// longer side, the other in proportion, at least 1.
inline void CheckSides(QSize made, QSize own, int longest) {
    const bool wide = own.width() >= own.height();
    const double ratio = wide ? static_cast<double>(own.height()) / own.width()
                              : static_cast<double>(own.width()) / own.height();
    const int along = wide ? made.width() : made.height();
    const int across = wide ? made.height() : made.width();
    DW_FUZZ_CHECK(along == longest);
    DW_FUZZ_CHECK(across >= 1 && std::abs(across - std::max(1.0, longest * ratio)) <= 1);
}

inline int BoxNumber(const std::string& text) {
    DW_FUZZ_CHECK(!text.empty() && text.find_first_not_of("0123456789") == std::string::npos);
    return static_cast<int>(LeadingNumber(text));
}

}  // namespace detail

// The fit and the conversion of a picture whose own size is ownSize (the
// picture itself may come smaller, as a large file's does).
inline void CheckPictureFit(const QImage& picture, QSize ownSize, const FitSetting& setting,
                            PictureShade shade = PictureShade::Mixed) {
    PageOfDots page;
    MakeNewPage(page, setting.across, setting.down);
    page.PageDots.Fill(1);
    const DotGrid before = page.PageDots;
    ImageConversion conv;
    ResetTarget(conv, page.PageMaxX, page.PageMaxY);
    const FittedPicture fitted = FitPictureToSurfaces(conv, picture, ownSize, 15, 15, setting.maintainAspect);

    const int width = detail::BoxNumber(fitted.fit.widthText);
    const int height = detail::BoxNumber(fitted.fit.heightText);
    DW_FUZZ_CHECK(width <= page.PageMaxX && height <= page.PageMaxY);
    if (setting.maintainAspect) {
        DW_FUZZ_CHECK(width == page.PageMaxX || height == page.PageMaxY);
    } else {
        DW_FUZZ_CHECK(width == page.PageMaxX && height == page.PageMaxY);
    }
    detail::CheckSides(fitted.surface.size(), ownSize, 667);
    detail::CheckSides(fitted.preview.size(), ownSize, 133);

    ConversionControls controls{fitted.fit.widthText, fitted.fit.heightText, setting.slider, setting.maintainAspect};
    SelectionState selection;
    const ConversionResult result = ConvertImageToDots(fitted.surface, controls, conv, page, selection, {});
    DW_FUZZ_CHECK(!result.intoSelection && result.originX == 0 && result.originY == 0);
    DW_FUZZ_CHECK(result.dotsAcross == std::max(width, kLeastConvWidth) / 8 * 8);
    DW_FUZZ_CHECK(result.dotsDown == std::max(height, kLeastConvHeight) / 12 * 12);
    DW_FUZZ_CHECK(page.undo.UndoPage(1) == before);
    const DotGrid& dots = page.PageDots;
    for (int y = 0; y < dots.Height(); ++y) {
        for (int x = 0; x < dots.Width(); ++x) {
            const bool inside = x < result.dotsAcross && y < result.dotsDown;
            const Cell cell = dots.At(x, y);
            DW_FUZZ_CHECK(cell == 0 || (cell == 1 && inside));
            if (inside && shade == PictureShade::Black) DW_FUZZ_CHECK(cell == 1);
            if (shade == PictureShade::White) DW_FUZZ_CHECK(cell == 0);
        }
    }
}

}  // namespace dw::fuzz
