// Chooses the desktop platform the windows run through, before the
// application object is made.
#pragma once

#include <functional>

namespace dw {

// Reads one environment variable: its value, or nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// True when the program should run through X11 although the session is a
// Wayland one: the session also offers X11 (WAYLAND_DISPLAY and DISPLAY both
// set and not empty), and the user chose no platform (no QT_QPA_PLATFORM, no
// -platform argument). Under X11 the window manager places the palettes
// beside the main window where the program puts them.
bool RunsThroughX11(const EnvironmentReader& environment, int argc, const char* const* argv);

// Sets QT_QPA_PLATFORM to xcb when RunsThroughX11 says so for this process.
void PreferX11UnderXWayland(int argc, const char* const* argv);

}  // namespace dw
