/*
 * Tests pin down the numeric helpers by example. Int floors, Nearest rounds halves to even, and
 * ToInt16 gives an empty optional once the rounded value leaves the signed 16-bit range or the
 * input is NaN or infinite. LeadingNumber reads the longest number at the start of a text and
 * gives 0 when there is none. WholeTextNumber accepts only a text that is one number, with blanks
 * allowed around it, and lets the caller choose what an overflowing value gives. The last tests
 * cover the sign-blank text form and the twip/pixel conversions.
 */
#include "ground/core/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace dw {
namespace {

TEST(Numbers, IntTakesTheFloorNotTheTruncation) {
    EXPECT_EQ(Int(2.7), 2);
    // Floor and truncation differ only below zero: -1.5 floors to -2, while truncation would give
    // -1.
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Int(-0.1), -1);
    EXPECT_EQ(Int(3.0), 3);
}

TEST(Numbers, NearestRoundsHalvesToEven) {
    EXPECT_EQ(Nearest(2.5), 2);
    EXPECT_EQ(Nearest(3.5), 4);
    EXPECT_EQ(Nearest(-2.5), -2);
    EXPECT_EQ(Nearest(0.5), 0);
    // Only an exact half goes to the even neighbour; 2.51 is past the half and goes up.
    EXPECT_EQ(Nearest(2.51), 3);
}

TEST(Numbers, SixteenBitOverflowIsAFailureNotAWrap) {
    EXPECT_EQ(ToInt16(32767.0), 32767);
    EXPECT_EQ(ToInt16(-32768.0), -32768);
    EXPECT_FALSE(ToInt16(32768.0).has_value());
    EXPECT_FALSE(ToInt16(-32769.0).has_value());
    EXPECT_EQ(ToInt16(32767.4), 32767);
    // The range check applies to the rounded value, so an input below 32768 can still fail.
    EXPECT_FALSE(ToInt16(32767.5).has_value());  // rounds to 32768
    EXPECT_FALSE(ToInt16(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE(ToInt16(std::numeric_limits<double>::infinity()).has_value());
}

TEST(Numbers, LeadingNumberReadsTheStartOfTheText) {
    EXPECT_EQ(LeadingNumber("40"), 40);
    EXPECT_EQ(LeadingNumber("  12abc"), 12);
    EXPECT_EQ(LeadingNumber("-3.25x"), -3.25);
    EXPECT_EQ(LeadingNumber("+7"), 7);
    EXPECT_EQ(LeadingNumber(".5"), 0.5);
    // A point with no digits after it still ends a valid number, but a second point ends it (1.2.3
    // reads 1.2).
    EXPECT_EQ(LeadingNumber("5."), 5);
    EXPECT_EQ(LeadingNumber("1.5e2"), 150);
    EXPECT_EQ(LeadingNumber("2E-1"), 0.2);
    EXPECT_EQ(LeadingNumber("1.2.3"), 1.2);
}

TEST(Numbers, LeadingNumberIsZeroWithoutANumber) {
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber("-"), 0);
    EXPECT_EQ(LeadingNumber("."), 0);
    EXPECT_EQ(LeadingNumber("x12"), 0);
}

TEST(Numbers, AnExponentWithoutDigitsIsNotPartOfTheNumber) {
    // The number stops before an 'e' that has no exponent digits after it, rather than making the
    // whole text invalid.
    EXPECT_EQ(LeadingNumber("3e"), 3);
    EXPECT_EQ(LeadingNumber("3e+"), 3);
    EXPECT_EQ(LeadingNumber("3ex"), 3);
}

TEST(Numbers, NumbersBeyondADoubleOverflowToInfinityAndUnderflowToZero) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1e400", kInf},       {"-1e400", -kInf},  {"0.5e309", kInf},   {"99999e99999999999999", kInf},
        {"1e-400", 0},         {"-1e-400", 0},     {"123456e-330", 0},  {"0.0001e-99999999999999", 0},
        {"1e-310", 1e-310},    {"0e99999", 0},     {"000.000e-999", 0}, {"  2e-400x", 0},
    };
    // Exponents with more digits than any int holds still give infinity or zero, and a zero
    // mantissa stays 0 even with a huge exponent.
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(Numbers, LeadingNumberIgnoresTheLocale) {
    // A German locale uses a comma as its decimal separator; LeadingNumber still reads only '.',
    // so "2,5" stops at the comma. If the locale is not installed, setlocale fails and the test
    // runs under "C".
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(LeadingNumber("2.5"), 2.5);
    EXPECT_EQ(LeadingNumber("2,5"), 2);
    // Restores the "C" locale so later tests are not affected; EXPECT failures do not skip this
    // line.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(Numbers, AWholeTextIsOneNumberAndOutOfRangeFollowsTheCallersRule) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        std::optional<double> nothing, infinity;  // the value under either rule
    } cases[] = {
        {"80", 80, 80},   {" 79.2\t", 79.2, 79.2}, {"+.5", 0.5, 0.5},     {"-3", -3, -3},
        {"", {}, {}},     {"-", {}, {}},           {"12abc", {}, {}},     {"inf", {}, {}},
        {"1e", {}, {}},   {"1e999", {}, kInf},     {"-1e999", {}, -kInf}, {"1e999x", {}, {}},
        {"1e-400", 0, 0}, {"-1e-400", 0, 0},       {" 5e-999 ", 0, 0},    {"1e-400x", {}, {}},
    };
    // Underflow gives 0 under both rules and trailing text gives nothing under both; only overflow
    // depends on the rule, and the default rule gives nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(WholeTextNumber(c.text), c.nothing) << c.text;
        EXPECT_EQ(WholeTextNumber(c.text, OutOfRangeNumber::Infinity), c.infinity) << c.text;
    }
}

TEST(Numbers, WholeNumberTexts) {
    // Non-negative values get a leading blank where a negative one has its minus sign, so both
    // kinds take the same width.
    EXPECT_EQ(SignedText(40), " 40");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-3), "-3");
}

TEST(Numbers, TwipsFollowTheScreenResolution) {
    // At 96 pixels per inch, 1440 twips per inch divided by 96 gives 15 twips per pixel; at 120 it
    // gives 12.
    EXPECT_EQ(TwipsPerPixel(96), 15);
    EXPECT_EQ(TwipsPerPixel(120), 12);
    EXPECT_EQ(TwipsToPixels(1440, 15), 96);
    // 1447/15 is about 96.47 and becomes 96; 1448/15 is about 96.53 and becomes 97; 22.5/15 is 1.5
    // and becomes 2.
    EXPECT_EQ(TwipsToWholePixels(1447, 15), 96);
    EXPECT_EQ(TwipsToWholePixels(1448, 15), 97);
    EXPECT_EQ(TwipsToWholePixels(22.5, 15), 2);
    EXPECT_EQ(PixelsToTwips(12, 15), 180);
}

}  // namespace
}  // namespace dw
