// What the program uses of the desktop: the settings store, the prompts,
// the installed printers, its own folder and the screen's resolution. main()
// wires the real ones and tests their fakes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

namespace dw {

struct Services {
    SettingsStore& settings;
    Prompts& prompts;
    std::function<std::vector<std::string>()> printers;
    // The application folder: brlkey.tbl, the fonts, Embossers/.
    std::string appFolder;
    // The backup folder when the settings hold none (created when needed).
    std::function<std::string()> defaultBackupFolder;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};

}  // namespace dw
