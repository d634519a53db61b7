/*
 * Tests SharedLibrary against libc: a library that loads and a function it has give a usable,
 * callable pointer, while a missing function or library makes Usable false and names the library,
 * and any missing function, in Error. The second test shows that after one failed lookup later
 * lookups still work, but Usable stays false and Error keeps naming the first missing function.
 */
#include <gtest/gtest.h>

#include "platform/SharedLibrary.h"

namespace dw {
namespace {

using Length = size_t (*)(const char*);

TEST(SharedLibrary, OpensWhatIsThereAndSaysWhatIsNot) {
    struct Case {
        const char* file;
        const char* function;
        bool usable;
        const char* errorNames;  // a part of the error text
    };
    // An empty errorNames matches any error text, since finding "" gives 0, so the first row
    // checks nothing of Error.
    const Case cases[] = {
        {"libc.so.6", "strlen", true, ""},
        {"libc.so.6", "dotwrightNoSuchFunction", false, "libc.so.6: has no function dotwrightNoSuchFunction"},
        {"libdotwright-no-such-library.so.1", "strlen", false, "libdotwright-no-such-library.so.1"},
    };
    for (const Case& c : cases) {
        SharedLibrary library(c.file);
        // Function returns the symbol cast to the given pointer type, or nullptr when it cannot be
        // found; strlen("dots") must give 4.
        const Length length = library.Function<Length>(c.function);
        EXPECT_EQ(library.Usable(), c.usable) << c.file << " " << c.function;
        EXPECT_EQ(length != nullptr, c.usable) << c.file << " " << c.function;
        EXPECT_NE(library.Error().find(c.errorNames), std::string::npos) << library.Error();
        if (length) {
            EXPECT_EQ(length("dots"), 4u);
        }
    }
}

TEST(SharedLibrary, TheFirstMissingFunctionIsTheOneReported) {
    SharedLibrary library("libc.so.6");
    EXPECT_EQ(library.Function<Length>("dotwrightFirstMissing"), nullptr);
    EXPECT_NE(library.Function<Length>("strlen"), nullptr);
    EXPECT_EQ(library.Function<Length>("dotwrightSecondMissing"), nullptr);
    EXPECT_FALSE(library.Usable());
    EXPECT_EQ(library.Error(), "libc.so.6: has no function dotwrightFirstMissing");
}

}  // namespace
}  // namespace dw
