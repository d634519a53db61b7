// The application folder: brlkey.tbl, the tactile fonts and Embossers/.
#pragma once

#include <string>

namespace dw {

// DOTWRIGHT_APPDIR when it is set; otherwise <folder of the program>/../share/
// dotwright, which is both the build tree's copy and an installed one.
std::string ApplicationFolder();

}  // namespace dw
