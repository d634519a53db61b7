// Facts of the desktop the program runs on: its screen resolution.
#pragma once

namespace dw {

// Twips per pixel across and down, from the primary screen's logical dots
// per inch (15 at 96 dpi).
double ScreenTwipsPerPixelX();
double ScreenTwipsPerPixelY();

}  // namespace dw
