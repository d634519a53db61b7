/*
 * Checks that PrintBrailleText, given the empty name or one naming no printer, fails with ok false
 * and the unrecognized-name message.
 */
#include <gtest/gtest.h>

#include "platform/BraillePrinter.h"

namespace dw {
namespace {

TEST(PrintBrailleText, APrinterNameThatNamesNoPrinterIsNotRecognized) {
    for (const char* name : {"", "Dotwright No Such Embosser"}) {
        const EmbossStatus status = PrintBrailleText(name, "A\r\n", "1");
        EXPECT_FALSE(status.ok) << name;
        EXPECT_EQ(status.message, "The Printer Name wasn't recognized.") << name;
    }
}

}  // namespace
}  // namespace dw
