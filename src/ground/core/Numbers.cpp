#include "ground/core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace dw {

double Int(double v) { return std::floor(v); }

double Nearest(double v) { return std::nearbyint(v); }

std::optional<int16_t> ToInt16(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = Nearest(v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int16_t>(r);
}

namespace {

// The length of the number a text begins with (blanks included), 0 for none.
size_t LeadingNumberLength(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < n && text[j] >= '0' && text[j] <= '9') ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i;
}

// For a number text without sign (digits, point, exponent) whose value is not
// 0: the power of ten of its first significant digit plus one, so that values
// of 1 and more give a positive result and values below 1 zero or less. The
// exponent is clamped far beyond the range of a double.
long long DecimalMagnitude(std::string_view number) {
    long long digitsBeforePoint = 0;
    long long firstSignificant = -1;  // its place among all mantissa digits
    long long place = 0;
    size_t i = 0;
    bool afterPoint = false;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (!afterPoint) ++digitsBeforePoint;
        if (c != '0' && firstSignificant < 0) firstSignificant = place;
        ++place;
    }
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        constexpr long long kClamp = 1'000'000'000;
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
            exponent = std::min(kClamp, exponent * 10 + (number[i] - '0'));
        if (negative) exponent = -exponent;
    }
    if (firstSignificant < 0) return 0;
    return digitsBeforePoint - firstSignificant + exponent;
}

// A number without sign (digits, point, exponent) read from the start of the
// text without the locale: its value, how many characters it took, and
// whether it was too large for a double (then infinity). A value too small
// for a double is 0. Nothing when the text does not begin with a number.
struct UnsignedNumber {
    double value = 0.0;
    size_t length = 0;
    bool overflow = false;
};

std::optional<UnsignedNumber> ReadUnsignedNumber(std::string_view text) {
    UnsignedNumber n;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n.value);
    if (ec != std::errc() && ec != std::errc::result_out_of_range) return std::nullopt;
    n.length = static_cast<size_t>(end - text.data());
    if (ec == std::errc::result_out_of_range) {
        n.overflow = DecimalMagnitude(text.substr(0, n.length)) > 0;
        n.value = n.overflow ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return n;
}

}  // namespace

bool HasLeadingNumber(std::string_view text) { return LeadingNumberLength(text) > 0; }

double TextNumber(std::string_view text) { return Nearest(LeadingNumber(text)); }

double LeadingNumber(std::string_view text) {
    const size_t end = LeadingNumberLength(text);
    if (end == 0) return 0.0;
    size_t from = 0;
    while (text[from] == ' ' || text[from] == '\t') ++from;
    // from_chars takes no leading '+'.
    bool negative = false;
    if (text[from] == '+' || text[from] == '-') {
        negative = text[from] == '-';
        ++from;
    }
    const auto number = ReadUnsignedNumber(text.substr(from, end - from));
    if (!number) return 0.0;
    return negative ? -number->value : number->value;
}

std::optional<double> WholeTextNumber(std::string_view text, OutOfRangeNumber outOfRange) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and hexadecimal digits: a
    // number starts with a digit or a point.
    if (text.empty() || !(text.front() == '.' || (text.front() >= '0' && text.front() <= '9'))) {
        return std::nullopt;
    }
    const auto number = ReadUnsignedNumber(text);
    if (!number || number->length != text.size()) return std::nullopt;
    if (number->overflow && outOfRange == OutOfRangeNumber::Nothing) return std::nullopt;
    return negative ? -number->value : number->value;
}

std::string SignedText(long long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

std::string SecondsText(long long milliseconds) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<double>(milliseconds) / 1000).ptr;
    return std::string(digits, end) + " seconds";
}

double TwipsPerPixel(double logicalDpi) { return logicalDpi > 0 ? kTwipsPerInch / logicalDpi : 15.0; }

double TwipsToPixels(double twips, double twipsPerPixel) { return twips / twipsPerPixel; }

int TwipsToWholePixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, twipsPerPixel)));
}

double PixelsToTwips(double pixels, double twipsPerPixel) { return pixels * twipsPerPixel; }

}  // namespace dw
