// What the file and emboss commands keep between commands: the export
// version chosen, the page as braille-ASCII text for the command building it,
// and the recovery file that a cut-out load reads without asking.
#pragma once

#include <string>

namespace dw {

struct DocumentState {
    // The page or a cut-out as braille-ASCII text, for the command that is
    // building it.
    std::string BrailleText;
    // The checked item of the export-version menu: "11.1", "10.6", "10.5",
    // "10.4", or "" when none is checked. Only "10.6" changes what is written.
    std::string ExportVersion;
    // The file a cut-out load reads without asking; "" except while the
    // recovery file is being restored.
    std::string RecoveryLoadPath;

    bool Version106Checked() const { return ExportVersion == "10.6"; }
};

}  // namespace dw
