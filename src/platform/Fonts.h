// Makes the tactile fonts of the application folder available to the program.
#pragma once

#include <string>
#include <thread>

namespace dw {

// Registers a font file for this run. The family it provides, or "" when the
// file is missing or holds no font.
std::string RegisterFontFile(const std::string& path);

// True when text drawn in the family gets that family, not a substitute.
bool FontFamilyAvailable(const std::string& family);

// Reads the desktop's font configuration (the font folders and their cache)
// on a thread of its own while the program starts, so the first window does
// not wait for it when it lays out its first text. Joined when it goes.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

private:
    std::thread thread_;
};

}  // namespace dw
