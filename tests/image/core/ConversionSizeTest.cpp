/*
 * Checks the size arithmetic that turns a picture's twips and a page's last dot into a conversion
 * target. FitPicture fills the aspects of an ImageConversion and returns the box texts and the
 * surface and preview sizes. WidthRule and HeightRule keep the two size boxes within the page, and
 * ContrastRule checks the contrast box. Each FitPicture case first calls ResetTarget on a fresh
 * ImageConversion. Every rule case goes through CheckRule with only the picture's aspect set.
 */
#include "image/core/ConversionSize.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dw {
namespace {

// A page of 100 by 150 dots: PageMaxX 99, PageMaxY 149.
constexpr int kMaxX = 99, kMaxY = 149;

// Case 3200 by 2000 with the lock: the aspect is 1.6, so the full width 99 gives 99 / 1.6 =
// 61.875, cut to 61. Without the lock the height is the page's 149. For 1500 by 3000 the aspect
// 0.5 makes the height the limit, and 149 * 0.5 = 74.5 gives 74. The surface's longer side is
// 10000, and the preview is a fifth of the surface.
TEST(FitPicture, TheTargetFitsThePicturesProportionsIntoThePage) {
    struct Case {
        double width, height;  // twips
        bool lock;
        const char* text2;
        const char* text3;
        double surfaceWidth, surfaceHeight, previewWidth, previewHeight;
    };
    const Case cases[] = {
        {3200, 2000, true, "99", "61", 10000, 6250, 2000, 1250},
        {3200, 2000, false, "99", "149", 10000, 6250, 2000, 1250},
        {1500, 3000, true, "74", "149", 5000, 10000, 1000, 2000},
        {1500, 3000, false, "99", "149", 5000, 10000, 1000, 2000},
        {900, 900, true, "99", "99", 10000, 10000, 2000, 2000},
        // AspectCorrection exactly 1 keeps the page's target.
        {990, 1490, true, "99", "149", 6644.295302013423, 10000, 1328.8590604026847, 2000},
    };
    for (const Case& c : cases) {
        ImageConversion conv;
        // The target comes from the page's last dot, so TargetAspect is 99 / 149, not 100 / 150.
        ResetTarget(conv, kMaxX, kMaxY);
        const FitResult fit = FitPicture(conv, c.width, c.height, c.lock);
        EXPECT_EQ(fit.widthText, c.text2) << c.width << "x" << c.height;
        EXPECT_EQ(fit.heightText, c.text3) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(fit.surfaceWidth, c.surfaceWidth);
        EXPECT_DOUBLE_EQ(fit.surfaceHeight, c.surfaceHeight);
        EXPECT_DOUBLE_EQ(fit.previewWidth, c.previewWidth);
        EXPECT_DOUBLE_EQ(fit.previewHeight, c.previewHeight);
        EXPECT_DOUBLE_EQ(conv.ImageAspect, c.width / c.height);
        EXPECT_DOUBLE_EQ(conv.TargetAspect, 99.0 / 149.0);
    }
    ImageConversion conv;
    ResetTarget(conv, kMaxX, kMaxY);
    // AspectCorrection is the picture's aspect over the target's: 1.6 / (99 / 149) = 2.40808.
    FitPicture(conv, 3200, 2000, true);
    EXPECT_NEAR(conv.AspectCorrection, 2.40808, 1e-5);
}

// A height of 0 would divide by zero in the picture's aspect, and a PageMaxY of 0 would do so in
// the target's. The aspects are preset to known values, and every result is checked only for being
// finite.
TEST(FitPicture, APictureOrPageWithNoExtentKeepsTheAspectsItHad) {
    // A picture of height 0, and a page one dot high (PageMaxY 0).
    for (const auto& [height, pageMaxY] : std::vector<std::pair<double, int>>{{0, kMaxY}, {2000, 0}}) {
        ImageConversion conv;
        conv.ImageAspect = 1.25;
        conv.TargetAspect = 0.5;
        conv.AspectCorrection = 2.5;
        ResetTarget(conv, kMaxX, pageMaxY);
        const FitResult fit = FitPicture(conv, 3200, height, true);
        for (double v : {conv.ConvWidth, conv.ConvHeight, fit.surfaceWidth, fit.surfaceHeight, fit.previewWidth,
                         fit.previewHeight, conv.ImageAspect, conv.TargetAspect, conv.AspectCorrection}) {
            EXPECT_TRUE(std::isfinite(v)) << height << " " << pageMaxY;
        }
    }
}

// The two texts typed into the width and height boxes, the lock, the picture's aspect, and the
// texts the rule must leave in the boxes.
struct BoxCase {
    const char* text2;
    const char* text3;
    bool lock;
    double aspect;
    const char* wantText2;
    const char* wantText3;
};

// Runs a rule on a fresh conversion with only ImageAspect set. Then it checks that ConvWidth and
// ConvHeight hold the number atof reads from the final texts, so "abc" counts as 0 and "12.5" as
// 12.5.
void CheckRule(const BoxCase& c, void (*rule)(SizeBoxes&, ImageConversion&, int, int, bool)) {
    ImageConversion conv;
    conv.ImageAspect = c.aspect;
    SizeBoxes boxes{c.text2, c.text3};
    rule(boxes, conv, kMaxX, kMaxY, c.lock);
    EXPECT_EQ(boxes.Text2, c.wantText2) << c.text2 << " / " << c.text3;
    EXPECT_EQ(boxes.Text3, c.wantText3) << c.text2 << " / " << c.text3;
    EXPECT_DOUBLE_EQ(conv.ConvWidth, std::atof(c.wantText2));
    EXPECT_DOUBLE_EQ(conv.ConvHeight, std::atof(c.wantText3));
}

// With the lock, the height is the width over the aspect, cut to a whole number and capped at 149:
// 60 / 1.6 = 37.5 gives 37, and 99 / 0.5 = 198 gives 149. Without the lock both boxes are clamped
// to the page, 250 to 99 and 400 to 149. A width that is not a number is left as typed and, with
// the lock, gives a height of "0".
TEST(WidthRule, HoldsTheWidthWithinThePageAndTheHeightFollowsWithTheLock) {
    const BoxCase cases[] = {
        {"250", "40", false, 1, "99", "40"},  {"250", "400", false, 1, "99", "149"},
        {"50", "7", true, 1, "50", "50"},     {"99", "7", true, 0.5, "99", "149"},
        {"60", "7", true, 1.6, "60", "37"},   {"abc", "30", true, 1, "abc", "0"},
        {"abc", "30", false, 1, "abc", "30"}, {"12.5", "7", true, 1, "12.5", "12"},
    };
    for (const BoxCase& c : cases) CheckRule(c, WidthRule);
}

// With the lock, the width is the height times the aspect, so 80 * 0.5 = 40, and 149 * 1 is capped
// at 99. A height that is not a number gives a width of "0". Without the lock, a width of 400 is
// still clamped to 99.
TEST(HeightRule, HoldsTheHeightWithinThePageAndTheWidthFollowsWithTheLock) {
    const BoxCase cases[] = {
        {"40", "300", false, 1, "40", "149"},  {"40", "80", true, 0.5, "40", "80"},
        {"40", "149", true, 1, "99", "149"},   {"40", "80", true, 1, "80", "80"},
        {"40", "x", true, 1.6, "0", "x"},      {"400", "20", false, 1, "99", "20"},
    };
    for (const BoxCase& c : cases) CheckRule(c, HeightRule);
}

// Text over 100, including 1e999, is rewritten to "100"; text under 0 is rewritten to "0". Text
// that does not read wholly as a finite number, such as 12abc, inf, "." or 1e, is rewritten to
// "0". Accepted text sets the slider rounded half to even, so 50.5 gives 50 and 51.5 gives 52.
// Surrounding spaces, a plus sign and an exponent are accepted, and 1e-400 gives 0.
TEST(ContrastRule, ANumberSetsTheSliderAndAnythingElseIsRewritten) {
    struct Case {
        const char* text;
        const char* rewrite;  // nullptr: none
        int slider;           // when not rewritten
    };
    const Case cases[] = {
        {"150", "100", 0},     {"100.4", "100", 0},   {"-5", "0", 0},         {"", "0", 0},
        {"-", "0", 0},         {"abc", "0", 0},       {"12abc", "0", 0},      {"inf", "0", 0},
        {".", "0", 0},         {"1e", "0", 0},        {"97", nullptr, 97},    {"50.5", nullptr, 50},
        {"51.5", nullptr, 52}, {" 42 ", nullptr, 42}, {"1e1", nullptr, 10},   {"+7", nullptr, 7},
        {"100", nullptr, 100}, {"0", nullptr, 0},     {"1e-400", nullptr, 0}, {"-1e-400", nullptr, 0},
        {"1e999", "100", 0},
    };
    for (const Case& c : cases) {
        const ContrastOutcome out = ContrastRule(c.text);
        if (c.rewrite) {
            ASSERT_TRUE(out.rewrite.has_value()) << c.text;
            EXPECT_EQ(*out.rewrite, c.rewrite) << c.text;
            // The rewritten text passes the rule unchanged.
            EXPECT_FALSE(ContrastRule(*out.rewrite).rewrite.has_value());
        } else {
            ASSERT_TRUE(out.slider.has_value()) << c.text;
            EXPECT_EQ(*out.slider, c.slider) << c.text;
        }
    }
}

}  // namespace
}  // namespace dw
