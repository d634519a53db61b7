// The platform the windows run through: X11 where a Wayland session also
// offers it, unless the user chose a platform.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/SessionPlatform.h"

namespace dw::test {
namespace {

// The rows expect X11 only when WAYLAND_DISPLAY and a non-empty DISPLAY are both set,
// QT_QPA_PLATFORM is unset or empty, and neither -platform nor --platform appears anywhere among
// the arguments, even after a file name.
TEST(SessionPlatformTest, AWaylandSessionThatOffersX11RunsThroughItUnlessTheUserChoseAPlatform) {
    const struct {
        const char* what;
        std::map<std::string, std::string> environment;
        std::vector<const char*> arguments;
        bool x11;
    } rows[] = {
        {"Wayland with XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {}, true},
        {"a file to open as well", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {"page.dwg"}, true},
        {"Wayland without X11", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
        {"an empty DISPLAY", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}}, {}, false},
        {"X11 alone", {{"DISPLAY", ":0"}}, {}, false},
        {"no desktop", {}, {}, false},
        {"the user's QT_QPA_PLATFORM",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, {}, false},
        {"an empty QT_QPA_PLATFORM",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}}, {}, true},
        {"-platform", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {"-platform", "wayland"}, false},
        {"--platform after a file",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {"page.dwg", "--platform", "wayland"}, false},
    };
    for (const auto& row : rows) {
        // Failures name the row they came from.
        SCOPED_TRACE(row.what);
        // Reads the row's map the way getenv reads the environment: an absent name gives nullptr,
        // but an empty value gives "", and the empty DISPLAY and empty QT_QPA_PLATFORM rows rely
        // on that difference.
        const auto read = [&row](const char* name) -> const char* {
            const auto found = row.environment.find(name);
            return found == row.environment.end() ? nullptr : found->second.c_str();
        };
        // The program name comes first, as in a real argv, so argc counts it too; for the last row
        // argc is 4.
        std::vector<const char*> argv{"dotwright"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        EXPECT_EQ(RunsThroughX11(read, static_cast<int>(argv.size()), argv.data()), row.x11);
    }
}

}  // namespace
}  // namespace dw::test
