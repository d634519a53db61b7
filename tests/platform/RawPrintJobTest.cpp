/*
 * Checks that SubmitRawJob refuses an empty or unknown printer name with its fixed message, and
 * that RawPrinterInstalled calls neither name installed.
 */
#include <gtest/gtest.h>

#include "platform/RawPrintJob.h"

namespace dw {
namespace {

TEST(SubmitRawJob, APrinterNameThatNamesNoPrinterIsNotRecognized) {
    for (const char* name : {"", "Dotwright No Such Embosser"}) {
        const EmbossStatus status = SubmitRawJob(name, "A\r\n");
        EXPECT_FALSE(status.ok) << name;
        EXPECT_EQ(status.message, "The Printer Name wasn't recognized.") << name;
        EXPECT_FALSE(RawPrinterInstalled(name)) << name;
    }
}

}  // namespace
}  // namespace dw
