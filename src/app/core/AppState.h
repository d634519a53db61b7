// The program's long-lived state, one object that the main window owns and
// hands by reference to whatever needs it.
#pragma once

#include <string>

#include "app/core/PageOfDots.h"
#include "app/core/UndoHistory.h"

namespace dw {

struct AppState {
    PageOfDots page;
    RecoveryState recovery;
    // The page or a cut-out as braille-ASCII text, for the command that is
    // building it.
    std::string BrailleText;
    // The checked item of the export-version menu: "11.1", "10.6", "10.5",
    // "10.4", or "" when none is checked. Only "10.6" changes what is written.
    std::string ExportVersion;

    bool Version106Checked() const { return ExportVersion == "10.6"; }
};

}  // namespace dw
