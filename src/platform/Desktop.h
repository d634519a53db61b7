// Facts of the desktop the program runs on: screen resolution and the
// per-user folders.
#pragma once

#include <string>
#include <vector>

namespace dw {

// Twips per pixel across and down, from the primary screen's logical dots
// per inch (15 at 96 dpi).
double ScreenTwipsPerPixelX();
double ScreenTwipsPerPixelY();

// The per-user folder for state that outlives a run:
// $XDG_STATE_HOME/Dotwright (~/.local/state/Dotwright), created when needed.
std::string UserStateFolder();

}  // namespace dw
