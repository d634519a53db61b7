// The target size of the picture conversion: the default size a new picture
// gets (the picture fit), the rules of the two size boxes, and the contrast
// box's rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dw {

// The state the picture sources, the size boxes and the conversion share: the
// target size in dots, the last picture's size and aspect, and the aspects of
// the last fit.
struct ImageConversion {
    double ConvWidth = 100;
    double ConvHeight = 100;
    // The last picture's size, twips.
    float ImageWidth = 0;
    float ImageHeight = 0;
    // ImageWidth / ImageHeight; 1 before any picture.
    double ImageAspect = 1;
    // ConvWidth / ConvHeight when the target was last fitted.
    double TargetAspect = 1;
    // ImageAspect / TargetAspect.
    double AspectCorrection = 1;
};

// The conversion surface and the preview have this size in twips on their
// longer side, and the picture's proportions.
inline constexpr double kSurfaceTwips = 10000;
inline constexpr double kPreviewTwips = 2000;

// a / b when that is a finite number; nothing otherwise. Every division of the
// fit, the size rules and the conversion goes through here, so a picture or a
// box of no width or height never puts an infinity or a NaN into a size: the
// value it would have set keeps its previous one.
std::optional<double> Quotient(double a, double b);

// A whole number as the boxes show it: plain digits, a minus sign when it is
// negative, no blank ("61").
std::string PlainDigits(double v);

// The first step of every picture fit: the target becomes PageMaxX by
// PageMaxY, the highest column and row index (one less than the page's size).
void ResetTarget(ImageConversion& conv, int pageMaxX, int pageMaxY);

// The shapes and the default target of a picture that came in.
struct FitResult {
    // The conversion surface and the preview, twips: the picture's
    // proportions with kSurfaceTwips / kPreviewTwips on the longer side.
    double surfaceWidth = kSurfaceTwips;
    double surfaceHeight = kSurfaceTwips;
    double previewWidth = kPreviewTwips;
    double previewHeight = kPreviewTwips;
    // What the size boxes show now.
    std::string widthText;
    std::string heightText;
};

// The rest of the fit after ResetTarget, for a picture of the given size in
// twips: ImageWidth, ImageHeight, ImageAspect, TargetAspect and
// AspectCorrection; with Maintain Aspect the target shrinks on one side so
// the picture's proportions fit into PageMaxX by PageMaxY.
FitResult FitPicture(ImageConversion& conv, double imageWidthTwips, double imageHeightTwips, bool maintainAspect);

// TargetAspect := ConvWidth / ConvHeight and AspectCorrection := ImageAspect
// / TargetAspect, each kept as it was when its division fails.
void SetTargetAspects(ImageConversion& conv);

// The aspect lock on the target: when AspectCorrection is at least 1 the
// height shrinks to Int(ConvHeight / AspectCorrection), otherwise the width
// to Int(ConvWidth × AspectCorrection); exactly one applies, so the target
// never grows.
void LockToAspect(ImageConversion& conv);

// The two size boxes as text.
struct SizeBoxes {
    std::string Text2;  // width in dots
    std::string Text3;  // height in dots
};

// The width box's rule (a key released in Text2, or Text2 losing the focus):
// the width is held within PageMaxX; with the lock the height follows the
// width through ImageAspect, held within PageMaxY; then ConvWidth and
// ConvHeight take the boxes' numbers. A box is rewritten only where a rule
// says so.
void WidthRule(SizeBoxes& boxes, ImageConversion& conv, int pageMaxX, int pageMaxY, bool maintainAspect);

// The height box's rule (Text3 losing the focus), the mirror of WidthRule.
void HeightRule(SizeBoxes& boxes, ImageConversion& conv, int pageMaxX, int pageMaxY, bool maintainAspect);

// What the contrast box's rule does with a text: either the box is rewritten
// (and the rule runs again on the new text), or the slider takes a value.
struct ContrastOutcome {
    std::optional<std::string> rewrite;
    std::optional<int> slider;
};

// A text that is not one number becomes "0"; a number above 100 becomes
// "100", below 0 "0"; any other number sets the slider to its nearest whole
// number, halves to even.
ContrastOutcome ContrastRule(std::string_view text);

}  // namespace dw
