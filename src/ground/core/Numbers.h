// Number helpers shared by every part of the program: whole parts, rounding,
// the number a text box holds, 16-bit range checks and twips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// The largest whole number not above v (so Int(-1.5) is -2).
double Int(double v);

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
double Nearest(double v);

// The nearest whole number (halves to even) when it fits 16 signed bits;
// nothing when it does not, or when v is not a finite number.
std::optional<int16_t> ToInt16(double v);

// The number a text begins with: leading blanks, an optional sign, digits, a
// decimal point, digits and an exponent ("e" or "E", optional sign, digits).
// 0 when the text does not begin with a number. Never depends on the locale.
double LeadingNumber(std::string_view text);

// True when the text begins with a number in the sense of LeadingNumber.
bool HasLeadingNumber(std::string_view text);

// What WholeTextNumber makes of a number too large for a double ("1e999"):
// nothing, as for any other text that is no number, or infinity with the
// number's sign. A number too small for one ("1e-400") is 0 either way.
enum class OutOfRangeNumber { Nothing, Infinity };

// The number a whole text stands for: blanks around it allowed, an optional
// sign, digits with a decimal point, an exponent. Nothing when the text is
// anything else (empty, "-", ".", "12abc", "inf", "0x10", "1,5"). Never
// depends on the locale.
std::optional<double> WholeTextNumber(std::string_view text,
                                      OutOfRangeNumber outOfRange = OutOfRangeNumber::Nothing);

// The number of a text box: its leading number rounded to a whole number,
// halves to even.
double TextNumber(std::string_view text);

// A whole number as the status bar writes it: a space standing for the sign
// of a number that is not negative (" 40"), the minus sign otherwise ("-3").
std::string SignedText(long long v);

// A time limit as a message says it: "10 seconds", "1.5 seconds".
std::string SecondsText(long long milliseconds);

// Twips, the unit of window geometry: 1440 to the inch.
constexpr double kTwipsPerInch = 1440.0;

// Twips per pixel for a screen of the given logical dots per inch (15 at 96).
double TwipsPerPixel(double logicalDpi);

double TwipsToPixels(double twips, double twipsPerPixel);
// The nearest whole pixel to the twips, halves away from zero: window
// geometry in twips placed on the screen.
int TwipsToWholePixels(double twips, double twipsPerPixel);
double PixelsToTwips(double pixels, double twipsPerPixel);

}  // namespace dw
