#include "ground/core/AsciiText.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(AsciiText, CaseFoldsOnlyTheAsciiLetters) {
    EXPECT_EQ(AsciiUpper("Lpt1: \xc3\xa9z"), "LPT1: \xc3\xa9Z");
    EXPECT_EQ(AsciiLower("EMBOSSER\xc3\x89"), "embosser\xc3\x89");
    EXPECT_TRUE(SameIgnoringCase("Settings", "sETTINGS"));
    EXPECT_FALSE(SameIgnoringCase("\xc3\xa9", "\xc3\x89"));
}

TEST(QuotedValue, AValueReadsWholeAndPrintableInAMessage) {
    const struct {
        std::string value;
        size_t most;
        const char* quoted;
    } cases[] = {
        {"", 20, "\"\""},
        {"40000", 20, "\"40000\""},
        {std::string("1\0002", 3), 20, "\"1\\02\""},
        {"\t\r\n\x1b[2J\x7f", 20, "\"\\t\\r\\n\\x1B[2J\\x7F\""},
        {"C:\\DOTS", 20, "\"C:\\\\DOTS\""},
        // UTF-8 characters show as they are; a byte that is no part of one
        // and the C1 controls and line separators do not.
        {"Pr\xc3\xa4ger \xe2\x82\xac", 20, "\"Pr\xc3\xa4ger \xe2\x82\xac\""},
        {"\xe9t\xc3", 20, "\"\\xE9t\\xC3\""},
        {"a\xc2\x85\x62\xe2\x80\xa8", 20, "\"a\\xC2\\x85b\\xE2\\x80\\xA8\""},
        {"\xc0\xaf\xed\xa0\x80", 20, "\"\\xC0\\xAF\\xED\\xA0\\x80\""},
        // At most `most` characters, an escape or a UTF-8 character counting one.
        {std::string(25, 'A'), 20, "\"AAAAAAAAAAAAAAAAAAAA...\""},
        {std::string(20, 'A'), 20, "\"AAAAAAAAAAAAAAAAAAAA\""},
        {std::string(5, '\0'), 3, "\"\\0\\0\\0...\""},
        {"\xc3\xa4\xc3\xa4\xc3\xa4", 2, "\"\xc3\xa4\xc3\xa4...\""},
    };
    for (const auto& c : cases) {
        const std::string quoted = QuotedValue(c.value, c.most);
        EXPECT_EQ(quoted, c.quoted);
        for (const char ch : quoted) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << quoted;
    }
    EXPECT_EQ(QuotedValue(std::string(30, 'x')), "\"" + std::string(kQuotedValueMost, 'x') + "...\"");
}

}  // namespace
}  // namespace dw
