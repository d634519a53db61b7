#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <filesystem>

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
    const Case cases[] = {
        {"libc.so.6", "strlen", true, ""},
        {"libc.so.6", "dotwrightNoSuchFunction", false, "libc.so.6: has no function dotwrightNoSuchFunction"},
        {"libdotwright-no-such-library.so.1", "strlen", false, "libdotwright-no-such-library.so.1"},
    };
    for (const Case& c : cases) {
        SharedLibrary library(c.file);
        const Length length = library.Function<Length>(c.function);
        EXPECT_EQ(library.Usable(), c.usable) << c.file << " " << c.function;
        EXPECT_EQ(length != nullptr, c.usable) << c.file << " " << c.function;
        EXPECT_NE(library.Error().find(c.errorNames), std::string::npos) << library.Error();
        if (length) EXPECT_EQ(length("dots"), 4u);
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

// A library file of SANE's backend folder, "" when there is none.
std::string SaneBackend(const std::string& file) {
    std::error_code error;
    for (const auto& folder : std::filesystem::directory_iterator("/usr/lib", error)) {
        const std::filesystem::path path = folder.path() / "sane" / file;
        if (std::filesystem::exists(path, error)) return path.string();
    }
    return "";
}

TEST(SharedLibrary, ALibraryKeptLoadedStaysWhenItsOpenerClosesIt) {
    // Two of SANE's backends, which nothing else here loads: one kept, one not.
    const std::string kept = SaneBackend("libsane-test.so.1");
    const std::string other = SaneBackend("libsane-abaton.so.1");
    ASSERT_NE(kept, "");
    ASSERT_NE(other, "");
    void* keptHandle = dlopen(kept.c_str(), RTLD_LAZY);
    void* otherHandle = dlopen(other.c_str(), RTLD_LAZY);
    ASSERT_TRUE(keptHandle && otherHandle);
    EXPECT_EQ(KeepLoaded("/sane/libsane-test."), 1);
    dlclose(keptHandle);
    dlclose(otherHandle);
    void* stillThere = dlopen(kept.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_NE(stillThere, nullptr);
    if (stillThere) dlclose(stillThere);
    EXPECT_EQ(dlopen(other.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(KeepLoaded("/dotwright-no-such-library"), 0);
}

}  // namespace
}  // namespace dw
