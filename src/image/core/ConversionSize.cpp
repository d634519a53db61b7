/*
 * Computes the conversion's target size in dots and the surface and preview shapes when a picture
 * comes in, and applies the rules of the width, height and contrast boxes. All of it shares one
 * ImageConversion: FitPicture expects ResetTarget to have set a page-sized target first, then
 * derives the aspects and, with the lock, shrinks one side. WidthRule and HeightRule clip one box,
 * let the other follow, and copy both back into the target.
 */
#include "image/core/ConversionSize.h"

#include <cmath>

#include "ground/core/Numbers.h"

namespace dw {

std::optional<double> Quotient(double a, double b) {
    if (b == 0) return std::nullopt;
    const double q = a / b;
    // Catches overflow as well: 1e308 / 1e-10 is infinite though b is not zero.
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

std::string PlainDigits(double v) {
    // Truncates toward zero: 61.9 gives "61" and -2.5 gives "-2".
    if (!std::isfinite(v)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(v)));
}

void ResetTarget(ImageConversion& conv, int pageMaxX, int pageMaxY) {
    conv.ConvHeight = pageMaxY;
    conv.ConvWidth = pageMaxX;
}

void SetTargetAspects(ImageConversion& conv) {
    if (auto t = Quotient(conv.ConvWidth, conv.ConvHeight)) conv.TargetAspect = *t;
    if (auto c = Quotient(conv.ImageAspect, conv.TargetAspect)) conv.AspectCorrection = *c;
}

void LockToAspect(ImageConversion& conv) {
    // Example: a 400 by 300 target and a picture of aspect 2 give a correction of 1.5, so the
    // height becomes 300 / 1.5 = 200 and the width stays.
    if (conv.AspectCorrection >= 1) {
        if (auto h = Quotient(conv.ConvHeight, conv.AspectCorrection)) conv.ConvHeight = Int(*h);
    } else {
        conv.ConvWidth = Int(conv.ConvWidth * conv.AspectCorrection);
    }
}

FitResult FitPicture(ImageConversion& conv, double imageWidthTwips, double imageHeightTwips, bool maintainAspect) {
    FitResult fit;
    conv.ImageWidth = static_cast<float>(imageWidthTwips);
    conv.ImageHeight = static_cast<float>(imageHeightTwips);
    if (auto a = Quotient(conv.ImageWidth, conv.ImageHeight)) conv.ImageAspect = *a;
    SetTargetAspects(conv);

    // Example: a picture of 3000 by 1500 twips has aspect 2, so the surface becomes 10000 by 5000
    // and the preview 2000 by 1000.
    if (conv.ImageAspect >= 1) {
        if (auto h = Quotient(fit.surfaceHeight, conv.ImageAspect)) fit.surfaceHeight = *h;
        if (auto h = Quotient(fit.previewHeight, conv.ImageAspect)) fit.previewHeight = *h;
    } else {
        fit.surfaceWidth *= conv.ImageAspect;
        fit.previewWidth *= conv.ImageAspect;
    }
    // Runs after SetTargetAspects, so the correction is measured against the target that
    // ResetTarget left.
    if (maintainAspect) LockToAspect(conv);
    fit.widthText = PlainDigits(conv.ConvWidth);
    fit.heightText = PlainDigits(conv.ConvHeight);
    return fit;
}

namespace {

// One box held within its page limit, the other following it through the
// picture's aspect when the lock is on (by `follow`), held within its own.
void SizeRule(std::string& lead, double leadLimit, std::string& other, double otherLimit, bool maintainAspect,
              const std::optional<double>& followed) {
    if (LeadingNumber(lead) > leadLimit) lead = PlainDigits(leadLimit);
    // The follower is written before its own clip, so a followed value beyond its limit still ends
    // at that limit.
    if (maintainAspect && followed) other = PlainDigits(Int(*followed));
    if (LeadingNumber(other) > otherLimit) other = PlainDigits(otherLimit);
}

}  // namespace

void WidthRule(SizeBoxes& boxes, ImageConversion& conv, int pageMaxX, int pageMaxY, bool maintainAspect) {
    // With aspect 2, a box holding 500 and PageMaxX 639, the height follows to 250.
    const double width = std::min(LeadingNumber(boxes.Text2), static_cast<double>(pageMaxX));
    SizeRule(boxes.Text2, pageMaxX, boxes.Text3, pageMaxY, maintainAspect, Quotient(width, conv.ImageAspect));
    conv.ConvWidth = LeadingNumber(boxes.Text2);
    conv.ConvHeight = LeadingNumber(boxes.Text3);
}

void HeightRule(SizeBoxes& boxes, ImageConversion& conv, int pageMaxX, int pageMaxY, bool maintainAspect) {
    const double height = std::min(LeadingNumber(boxes.Text3), static_cast<double>(pageMaxY));
    std::optional<double> width;
    // A product that is not finite leaves the width box unfollowed.
    if (std::isfinite(height * conv.ImageAspect)) width = height * conv.ImageAspect;
    SizeRule(boxes.Text3, pageMaxY, boxes.Text2, pageMaxX, maintainAspect, width);
    conv.ConvWidth = LeadingNumber(boxes.Text2);
    conv.ConvHeight = LeadingNumber(boxes.Text3);
}

ContrastOutcome ContrastRule(std::string_view text) {
    const std::optional<double> number = WholeTextNumber(text, OutOfRangeNumber::Infinity);
    if (!number) return {std::string("0"), std::nullopt};
    if (*number > 100) return {std::string("100"), std::nullopt};
    if (*number < 0) return {std::string("0"), std::nullopt};
    return {std::nullopt, static_cast<int>(Nearest(*number))};
}

}  // namespace dw
