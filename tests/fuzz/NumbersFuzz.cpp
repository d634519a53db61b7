// The number readers: the number a text begins with is the value the C
// library reads from the same characters (0 where it reads a number too
// small for a double), a whole text that is one number has that value,
// whole numbers round half to even, and a page size is a whole number from 1
// to 1000 or nothing.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "ground/core/Numbers.h"
#include "page/core/PageOfDots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    const std::string_view text = fuzz::Bytes(data, size);
    const double value = LeadingNumber(text);
    DW_FUZZ_CHECK(!std::isnan(value));
    DW_FUZZ_CHECK(HasLeadingNumber(text) || value == 0);

    // The characters strtod may take: the leading blanks and tabs, then only
    // signs, digits, points and exponent letters (so no hexadecimal, no
    // "inf", no other white space).
    size_t cut = 0;
    while (cut < text.size() && (text[cut] == ' ' || text[cut] == '\t')) ++cut;
    while (cut < text.size() && std::string_view("0123456789+-.eE").find(text[cut]) != std::string_view::npos)
        ++cut;
    const std::string prefix(text.substr(0, cut));
    const double expected = std::strtod(prefix.c_str(), nullptr);
    if (std::fpclassify(expected) == FP_SUBNORMAL || expected == 0) {
        DW_FUZZ_CHECK(value == 0 || value == expected);
    } else {
        DW_FUZZ_CHECK(value == expected);
    }

    // A whole text that is one number has the value of its leading number
    // under either rule for a number too large for a double; only the
    // default rule refuses such a number.
    const auto whole = WholeTextNumber(text, OutOfRangeNumber::Infinity);
    if (whole) DW_FUZZ_CHECK(*whole == value);
    const auto finite = WholeTextNumber(text);
    DW_FUZZ_CHECK(finite.has_value() == (whole && std::isfinite(*whole)));

    DW_FUZZ_CHECK(TextNumber(text) == std::nearbyint(value));
    if (const auto small = ToInt16(value)) DW_FUZZ_CHECK(*small == std::nearbyint(value));
    if (const auto dots = PageSizeFromText(text)) DW_FUZZ_CHECK(*dots >= 1 && *dots <= kMaxPageDots);
    return 0;
}
