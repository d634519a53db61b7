/*
 * Decides from the environment and the arguments whether to force Qt's xcb platform, and sets
 * QT_QPA_PLATFORM before anything reads it.
 */
#include "platform/SessionPlatform.h"

#include <cstdlib>
#include <cstring>

namespace dw {

namespace {

bool IsSet(const char* value) { return value && *value; }

}  // namespace

bool RunsThroughX11(const EnvironmentReader& environment, int argc, const char* const* argv) {
    if (IsSet(environment("QT_QPA_PLATFORM"))) return false;
    for (int i = 1; i < argc; ++i) {
        // Qt takes "-platform NAME" and "--platform NAME" alike.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return false;
    }
    // Both variables must be set, because WAYLAND_DISPLAY alone leaves no X server to run through.
    return IsSet(environment("WAYLAND_DISPLAY")) && IsSet(environment("DISPLAY"));
}

void PreferX11UnderXWayland(int argc, const char* const* argv) {
    if (RunsThroughX11([](const char* name) { return std::getenv(name); }, argc, argv)) {
        // Overwriting is harmless here: this line runs only when QT_QPA_PLATFORM was unset or
        // empty.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
}

}  // namespace dw
